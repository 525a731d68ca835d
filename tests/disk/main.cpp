// Runs the full-disk tests in a mount namespace of their own, so that a tmpfs
// a test mounts is seen by no other process and goes away with this one
// however it ends (the tests unmount it themselves as well).

#include "MountNamespace.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace ember::test {

QString g_noMountNamespace;

} // namespace ember::test

int main(int argc, char** argv) {
    // This must happen while the process has one thread: a namespace entered
    // later would hold only the thread that entered it.
    if (::unshare(CLONE_NEWNS) != 0)
        ember::test::g_noMountNamespace =
            QStringLiteral("cannot enter a mount namespace of its own (%1); mounting a tmpfs "
                           "needs root or CAP_SYS_ADMIN")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Mounts below this point must not propagate back to the host's namespace.
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        ember::test::g_noMountNamespace =
            QStringLiteral("cannot make the mounts of its namespace private (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
