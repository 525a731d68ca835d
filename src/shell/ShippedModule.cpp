/*
 * Resolves paths of shipped files and looks up entry points in dynamically loaded modules.
 */
#include "shell/ShippedModule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace ember {

QString shippedBeside(const QString& appDir, const QString& name) {
    const QString beside = appDir + u'/' + name;
    if (QFileInfo::exists(beside))
        return beside;
    // Returned unchecked, so a missing file shows only on use.
    return appDir + QStringLiteral("/../lib/emberlord/") + name;
}

void* moduleEntry(const QString& file, const char* entry, QString& why) {
    void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    void* found = module ? dlsym(module, entry) : nullptr;
    // Covers both failures: dlsym is skipped when dlopen fails, keeping its error.
    if (!found)
        why = QString::fromLocal8Bit(dlerror());
    return found;
}

} // namespace ember
