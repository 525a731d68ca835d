#pragma once

// The app's fonts for programs that measure or draw its text off screen (the
// tests and the benchmarks), so that text renders as in the app.

#include <QFontDatabase>
#include <QString>

namespace ember::test {

inline void loadAppFonts() {
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                          QLatin1String(f));
}

} // namespace ember::test
