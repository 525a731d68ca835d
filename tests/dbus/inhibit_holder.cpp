// Keeps the screen awake as the app does, for the test that kills it: the
// desktop's cook notices on the session bus, told that a cook is on, then
// nothing but the event loop until the process is killed.

#include "shell/DesktopNotices.h"
#include "shell/DesktopPlatform.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ember::StderrLog log;
    ember::DesktopNotices notices(
        log, [] { return true; }, [](const QString&) {}, [] {});
    notices.cookingChanged(true);
    std::puts("inhibited");
    std::fflush(stdout);
    return app.exec();
}
