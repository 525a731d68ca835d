#pragma once

#include <QString>

namespace ember::test {

// Why the tests cannot mount anything, or empty when they run in a mount
// namespace of their own.
extern QString g_noMountNamespace;

} // namespace ember::test
