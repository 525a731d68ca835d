// Runs the bus tests inside a QCoreApplication, and only on a bus of their
// own: the tests take well-known desktop names (the notification server, the
// screen saver), which on a user's session bus would stand in for the real
// ones or fail to be taken.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing && qEnvironmentVariableIsEmpty("EMBER_PRIVATE_BUS")) {
        std::fprintf(stderr,
                     "%s: run through on_private_bus.sh, which starts a D-Bus daemon "
                     "of its own for the tests\n",
                     argv[0]);
        return 1;
    }
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
