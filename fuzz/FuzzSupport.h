#pragma once

// What the fuzz targets share: a way to stop on a broken promise so that
// libFuzzer keeps the input, a log that keeps its lines, a folder of the
// run's own, and a Qt application for the targets that draw.

#include "platform/Services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ember::fuzz {

// A crash to libFuzzer: it saves the input that led here.
[[noreturn]] inline void fail(const char* promise, const QString& detail = QString()) {
    std::fprintf(stderr, "broken: %s\n%s\n", promise, qPrintable(detail));
    std::abort();
}

inline void check(bool kept, const char* promise, const QString& detail = QString()) {
    if (!kept)
        fail(promise, detail);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

class Log final : public DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines.push_back(line); }
};

// An empty folder for one input; the folder is the same for every input of
// a run and is removed when the run ends.
inline QString emptyFolder() {
    static QTemporaryDir dir;
    QDir d(dir.path());
    for (const QString& name :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!d.remove(name))
            QDir(d.filePath(name)).removeRecursively();
    }
    return dir.path();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written", path);
    check(f.write(bytes) == bytes.size(), "the input is written whole", path);
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The offscreen platform and the app's fonts, so that text is laid out and
// drawn as in the app. Called from LLVMFuzzerInitialize.
inline void startGui() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: libFuzzer ends the process with exit(), after Qt's own
    // globals, which the application's destructor still uses, are gone.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                          "DejaVuSansCondensed-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                          QLatin1String(f));
}

} // namespace ember::fuzz
