// Runs the unit tests inside a QGuiApplication on the offscreen platform, with
// the app's fonts loaded, so that text measures and renders as in the app.

#include "Fonts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ember::test::loadAppFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
