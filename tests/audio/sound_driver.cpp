// Plays the desktop sounds on a schedule, for the real-sound test to record.
//
//   sound_driver SOUNDS_DIR SCHEDULE
//
// SCHEDULE has one action per line, "<seconds> <sound> <action> [args]":
//   play LOOPS VOLUME   plays the sound; its handle becomes the sound's latest
//   stop                stops the latest handle
//   volume VOLUME       sets the latest handle's volume
//   stop-replaced       stops the handle that the latest play replaced
// For each action it prints "<line> <CLOCK_MONOTONIC seconds>" once it has run,
// so that the recording can be lined up with what was played. At the end it
// prints "effects <n>", the sound effects still alive half a second after the
// last action: the ready ones, since every played effect is deleted once it
// stops.
#include "platform/Services.h"
#include "shell/SoundOutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

class PrintLog final : public ember::DebugLog {
public:
    void write(const QString& line) override {
        std::fprintf(stderr, "sound_driver: %s\n", qPrintable(line));
    }
};

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Handles {
    std::shared_ptr<ember::Sound> sound;
    std::shared_ptr<ember::Playback> latest, replaced;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_driver SOUNDS_DIR SCHEDULE\n");
        return 2;
    }
    // The test must hear these sounds; a missing server is a failure here,
    // not the app's quiet fallback.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        std::fprintf(stderr, "sound_driver: no audio output device is visible\n");
        return 3;
    }
    QFile schedule(QString::fromLocal8Bit(argv[2]));
    if (!schedule.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "sound_driver: cannot read %s\n", argv[2]);
        return 2;
    }
    PrintLog log;
    QObject effects;
    std::unique_ptr<ember::AudioOutput> audio =
        ember::makeDesktopAudio(QString::fromLocal8Bit(argv[1]), log, &effects);
    std::map<QString, Handles> sounds;

    // Once every action has run, the effects are counted and the program ends.
    int pending = 0;
    const auto finish = [&] {
        QTimer::singleShot(std::chrono::milliseconds(500), Qt::PreciseTimer, &app, [&] {
            std::printf("effects %lld\n", qint64(effects.findChildren<QSoundEffect*>().size()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    };
    int line = 0;
    while (!schedule.atEnd()) {
        const QStringList f =
            QString::fromUtf8(schedule.readLine()).split(u' ', Qt::SkipEmptyParts);
        ++line;
        if (f.size() < 3)
            continue;
        const double at = f[0].toDouble();
        ++pending;
        Handles& h = sounds[f[1].trimmed()];
        if (!h.sound)
            h.sound = audio->load(f[1].trimmed());
        const QString action = f[2].trimmed();
        const QStringList args = f.mid(3);
        QTimer::singleShot(std::chrono::milliseconds(qint64(at * 1000)), Qt::PreciseTimer, &app,
                           [&h, &pending, &finish, action, args, line] {
                               if (action == u"play") {
                                   h.replaced = h.latest;
                                   h.latest = h.sound->play(args.value(0).toInt(),
                                                            args.value(1).toDouble());
                               } else if (action == u"stop" && h.latest) {
                                   h.latest->stop();
                               } else if (action == u"volume" && h.latest) {
                                   h.latest->setVolume(args.value(0).toDouble());
                               } else if (action == u"stop-replaced" && h.replaced) {
                                   h.replaced->stop();
                               }
                               std::printf("%d %.6f\n", line, monotonicSeconds());
                               std::fflush(stdout);
                               if (--pending == 0)
                                   finish();
                           });
    }
    if (pending == 0)
        finish();
    const int rc = app.exec();
    sounds.clear();
    audio.reset();
    qDeleteAll(effects.children());
    std::fflush(stdout);
    // Qt 6.4 tears its PulseAudio connection down in a static destructor that
    // races with the connection's own thread and aborts or crashes a few times
    // in a hundred exits, with this sound layer or any other. That is not what
    // this program is here to test, so it leaves without running those.
    std::_Exit(rc);
}
