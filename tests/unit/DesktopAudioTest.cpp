// The desktop sound output: real playbacks where there is an audio device,
// silence and one log line where there is none. The playback rules (a fresh
// stream per play, generations, releasing streams) run on a recording stream
// factory, so they are tested whether or not this machine has a device; the
// QSoundEffect streams are checked for being deleted, which needs no device.

#include "Harness.h"

#include "shell/SoundOutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>

#include <random>

namespace ember::test {
namespace {

// Qt 6.4 decodes a sound file on a thread of its own, and a program that exits
// while it does hangs in Qt's clean-up. Each test here runs in a process of its
// own, so a test that makes effects waits until they have loaded.
bool effectsLoaded(const QObject& parent) {
    const QDeadlineTimer deadline(10000);
    for (;;) {
        const QList<QSoundEffect*> effects = parent.findChildren<QSoundEffect*>();
        if (std::none_of(effects.begin(), effects.end(),
                         [](auto* e) { return e->status() == QSoundEffect::Loading; }))
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

TEST(DesktopAudio, ServesEverySoundWithOrWithoutADevice) {
    fake::FakeLog log;
    QObject effects;
    auto audio = makeDesktopAudio(assetsDir() + "/sounds", log, &effects);
    auto alarm = audio->load("Alarm");
    auto missing = audio->load("NoSuchSound");
    ASSERT_TRUE(alarm && missing);
    auto playback = alarm->play(999, 0);
    ASSERT_TRUE(playback);
    playback->setVolume(1);
    playback->stop();
    EXPECT_FALSE(playback->isPlaying());
    missing->play(0, 1)->stop(); // a missing asset is silent, never an error
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_EQ(log.lines, QStringList({"no audio output device; sounds are off"}));
    } else {
        EXPECT_EQ(log.lines.size(), 1) << "only the missing sound is reported";
    }
    EXPECT_TRUE(effectsLoaded(effects));
}

// What happened to one stream the sound output opened.
struct StreamRecord {
    QString file;
    int starts = 0;
    int loops = -1;
    double volume = -1;
    bool playing = false;
    bool released = false;
    std::function<void()> ended;

    // The stream plays to its end, and the event loop reports it.
    void finish() {
        playing = false;
        ended();
    }
};

class RecordingStreams final : public SoundStreamFactory {
public:
    std::vector<std::shared_ptr<StreamRecord>> opened;

    std::unique_ptr<SoundStream> open(const QString& file, std::function<void()> ended) override {
        auto r = std::make_shared<StreamRecord>();
        r->file = file;
        r->ended = std::move(ended);
        opened.push_back(r);
        return std::make_unique<Stream>(r);
    }

    // The stream started by the most recent play.
    std::shared_ptr<StreamRecord> lastStarted() const {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if ((*it)->starts > 0)
                return *it;
        return nullptr;
    }
    int alive() const {
        return int(std::count_if(opened.begin(), opened.end(),
                                 [](const auto& r) { return !r->released; }));
    }
    int playing() const {
        return int(std::count_if(opened.begin(), opened.end(),
                                 [](const auto& r) { return !r->released && r->playing; }));
    }

private:
    class Stream final : public SoundStream {
    public:
        explicit Stream(std::shared_ptr<StreamRecord> r) : m_r(std::move(r)) {}
        ~Stream() override { m_r->released = true; }
        void start(int loops, double volume) override {
            ++m_r->starts;
            m_r->loops = loops;
            m_r->volume = volume;
            m_r->playing = true;
        }
        void stop() override { m_r->playing = false; }
        void setVolume(double volume) override { m_r->volume = volume; }
        bool isPlaying() const override { return m_r->playing; }

    private:
        std::shared_ptr<StreamRecord> m_r;
    };
};

struct StreamAudioTest : ::testing::Test {
    fake::FakeLog log;
    std::shared_ptr<RecordingStreams> streams = std::make_shared<RecordingStreams>();
    std::unique_ptr<AudioOutput> audio = makeStreamAudio(assetsDir() + "/sounds", log, streams);
    std::shared_ptr<Sound> alarm = audio->load("Alarm");
    std::shared_ptr<Sound> done = audio->load("Done");
};

TEST_F(StreamAudioTest, EveryPlayStartsAStreamOfItsOwnAndReleasesThePreviousOne) {
    struct Play {
        int loops;
        double volume;
    };
    // The app's warm-up, then alarms and a silent replay among them.
    const Play plays[] = {{0, 0.0}, {999, 1.0}, {999, 1.0}, {0, 0.5}, {999, 1.0}, {999, 0.0}};
    std::shared_ptr<StreamRecord> previous;
    for (const Play& p : plays) {
        SCOPED_TRACE(testing::Message() << "play " << p.loops << " at " << p.volume);
        auto handle = alarm->play(p.loops, p.volume);
        auto started = streams->lastStarted();
        ASSERT_TRUE(started);
        EXPECT_NE(started, previous) << "a stream is never replayed";
        EXPECT_EQ(started->starts, 1);
        EXPECT_EQ(started->file, assetsDir() + "/sounds/Alarm.wav");
        EXPECT_EQ(started->loops, p.loops);
        EXPECT_EQ(started->volume, p.volume);
        EXPECT_TRUE(handle->isPlaying());
        if (previous) {
            EXPECT_FALSE(previous->playing) << "the replaced playback is stopped";
            EXPECT_TRUE(previous->released);
        }
        previous = started;
    }
    // Each sound holds one stream ready to start at once, and only the
    // alarm's current one besides.
    EXPECT_EQ(streams->alive(), 3);
}

TEST_F(StreamAudioTest, AReplacedHandleNeverReachesTheNewerPlayback) {
    // The old handle was stopped before the new play (as the app's playAlarm
    // does), or replaced while it still rang.
    for (const bool stoppedFirst : {true, false}) {
        SCOPED_TRACE(stoppedFirst ? "stopped, then replaced" : "replaced while ringing");
        auto old = alarm->play(999, 1);
        if (stoppedFirst)
            old->stop();
        auto current = alarm->play(999, 1);
        auto stream = streams->lastStarted();

        old->setVolume(0.25);
        old->stop();
        EXPECT_FALSE(old->isPlaying());
        EXPECT_TRUE(current->isPlaying());
        EXPECT_TRUE(stream->playing);
        EXPECT_FALSE(stream->released);
        EXPECT_EQ(stream->volume, 1.0);

        current->setVolume(0.5);
        EXPECT_EQ(stream->volume, 0.5);
        current->stop();
        EXPECT_FALSE(stream->playing);
        EXPECT_TRUE(stream->released) << "a stopped playback gives its stream up";
        EXPECT_FALSE(current->isPlaying());
    }
}

TEST_F(StreamAudioTest, AFinishedPlaybackIsReleasedAndItsHandleGoesQuiet) {
    auto chime = done->play(0, 1);
    auto stream = streams->lastStarted();
    stream->finish();
    EXPECT_TRUE(stream->released);
    EXPECT_FALSE(chime->isPlaying());

    // The app raises and stops the warm-up's handles long after they ended;
    // that must leave the next chime alone.
    auto next = done->play(0, 1);
    chime->setVolume(0);
    chime->stop();
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(streams->lastStarted()->volume, 1.0);
}

TEST_F(StreamAudioTest, TheChimeAndTheAlarmPlayIndependently) {
    auto ringing = alarm->play(999, 1);
    auto alarmStream = streams->lastStarted();
    auto chime = done->play(0, 1);
    auto chimeStream = streams->lastStarted();
    ASSERT_NE(alarmStream, chimeStream);
    EXPECT_EQ(chimeStream->file, assetsDir() + "/sounds/Done.wav");
    EXPECT_EQ(streams->playing(), 2);

    chime->stop();
    done->play(0, 1)->stop();
    EXPECT_TRUE(ringing->isPlaying());
    EXPECT_TRUE(alarmStream->playing);
    ringing->stop();
    EXPECT_FALSE(alarmStream->playing);
}

TEST_F(StreamAudioTest, HoursOfUseKeepAtMostTwoStreamsPerSound) {
    // A long, random mix of what the app does to its two sounds: plays, stops,
    // stale handles, playbacks that end by themselves.
    std::mt19937 random(7);
    std::vector<std::shared_ptr<Playback>> handles;
    std::shared_ptr<Sound> sounds[] = {alarm, done};
    for (int step = 0; step < 3000; ++step) {
        switch (random() % 4) {
        case 0:
        case 1:
            handles.push_back(sounds[random() % 2]->play(int(random() % 2) * 999, 1));
            break;
        case 2:
            if (!handles.empty())
                handles[random() % handles.size()]->stop();
            break;
        case 3:
            if (auto s = streams->lastStarted(); s && s->playing && !s->released)
                s->finish();
            break;
        }
        ASSERT_LE(streams->alive(), 4) << "at step " << step;
        ASSERT_LE(streams->playing(), 2) << "at step " << step;
    }
    for (const auto& r : streams->opened)
        ASSERT_LE(r->starts, 1) << "a stream was started twice";
}

TEST(EffectStreams, StoppedAndReplacedEffectsAreDeleted) {
    // No audio device is needed: an effect that cannot play still has to go.
    fake::FakeLog log;
    QObject parent;
    auto effects = [&] { return parent.findChildren<QSoundEffect*>().size(); };
    {
        auto audio = makeStreamAudio(assetsDir() + "/sounds", log, makeEffectStreams(&parent));
        auto alarm = audio->load("Alarm");
        for (int i = 0; i < 20; ++i) {
            auto playback = alarm->play(999, 0);
            if (i % 2)
                playback->stop();
        }
        ASSERT_TRUE(effectsLoaded(parent));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_LE(effects(), 2) << "the ready effect and the last playback's";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(effects(), 0) << "a released sound leaves no effect behind";
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// A sound file QSoundEffect would play as silence is reported once and stays
// silent; the real assets pass.
TEST(WavFiles, ABrokenSoundIsReportedOnceAndOpensNoStream) {
    QFile real(assetsDir() + QStringLiteral("/sounds/Alarm.wav"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray alarm = real.readAll();
    for (const char* name : {"Alarm", "Done"})
        EXPECT_EQ(wavProblem(assetsDir() + "/sounds/" + name + ".wav"), QString()) << name;
    QByteArray riffx = alarm;
    riffx.replace(0, 4, "RIFX");
    QByteArray noSamples = alarm.left(44);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},   {"truncated", alarm.left(100)},  {"bigEndianHeader", riffx},
        {"headerOnly", noSamples}, {"text", "this is not a sound"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("Alarm.wav")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        fake::FakeLog log;
        auto streams = std::make_shared<RecordingStreams>();
        auto audio = makeStreamAudio(dir.path(), log, streams);
        audio->load(QStringLiteral("Alarm"))->play(999, 1)->stop();
        ASSERT_EQ(log.lines.size(), 1) << c.name;
        EXPECT_TRUE(log.lines[0].contains("not a playable WAV file")) << log.lines[0].toStdString();
        EXPECT_TRUE(streams->opened.empty()) << c.name << ": a broken file opens no stream";
    }
}

} // namespace
} // namespace ember::test
