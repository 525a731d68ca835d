// Runs the unit tests inside a QGuiApplication on the offscreen platform, with
// the app's fonts loaded, so that text measures and renders as in the app.

#include "Fonts.h"

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ember::test::loadAppFonts();
    // The app's own default when no language is asked for, whatever the
    // host's locale: dates and temperatures as the English texts give them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
