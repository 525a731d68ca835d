#pragma once

#include <QString>

namespace ember {

// Where a file that ships beside the program (a module, a helper program)
// is for a program in appDir: beside it (the build tree), else in
// ../lib/emberlord (an installed tree).
QString shippedBeside(const QString& appDir, const QString& name);

// The entry named `entry` of the module in `file`, which is loaded into the
// process for good; null, with why, when it cannot be.
void* moduleEntry(const QString& file, const char* entry, QString& why);

} // namespace ember
