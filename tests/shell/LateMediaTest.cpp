// The sounds and the camera before and after the media module is loaded:
// what is asked of them early is done once it is, as it would have been at
// once, and a module that cannot be loaded leaves silence, a camera that
// answers with an error and one log line.

#include "shell/LateMedia.h"
#include "fake/Fakes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

namespace ember::test {
namespace {

// What the module's fakes were asked, one line each, in order.
QStringList g_heard;

// Puts recording fakes behind LateMedia and compares what was asked before loading with what
// reaches them afterwards. The opener gives LateMedia the kHeard factories or a reason for
// failure; the audio fake makes sounds, these make playbacks, and all write to g_heard in the
// order they are called. A test holds LateMedia's own sounds and playbacks, not the fakes, and
// these must keep working across the load. SetUp() clears g_heard because the tests share it.
class HeardPlayback final : public Playback {
public:
    explicit HeardPlayback(QString name) : m_name(std::move(name)) {}
    void stop() override {
        m_playing = false;
        g_heard << QStringLiteral("stop ") + m_name;
    }
    void setVolume(double volume) override {
        g_heard << QStringLiteral("volume %1 %2").arg(m_name).arg(volume);
    }
    bool isPlaying() const override { return m_playing; }

private:
    QString m_name;
    // A fake playback counts as playing from its creation until stop(), since no sound runs out
    // here.
    bool m_playing = true;
};

class HeardSound final : public Sound {
public:
    explicit HeardSound(QString name) : m_name(std::move(name)) {}
    std::shared_ptr<Playback> play(int loops, double volume) override {
        g_heard << QStringLiteral("play %1 loops %2 volume %3").arg(m_name).arg(loops).arg(volume);
        return std::make_shared<HeardPlayback>(m_name);
    }

private:
    QString m_name;
};

class HeardAudio final : public AudioOutput {
public:
    std::shared_ptr<Sound> load(const QString& name) override {
        g_heard << QStringLiteral("load ") + name;
        return std::make_shared<HeardSound>(name);
    }
};

class HeardCamera final : public DroppableCamera {
public:
    bool isSupported() override { return true; }
    void launch(Handlers handlers) override {
        g_heard << QStringLiteral("launch");
        // Answers inside launch(), so a test sees the result without running the event loop; the
        // handler must therefore be set.
        handlers.onCancelled();
    }
    void deliverNext(const QString& file) override { g_heard << QStringLiteral("drop ") + file; }
};

// The arguments are written down with each call, so a test can see that the sounds directory and
// the fixed picture are handed on.
const MediaFactories kHeard{
    [](const QString& soundsDir, DebugLog&) -> std::unique_ptr<AudioOutput> {
        g_heard << QStringLiteral("audio from ") + soundsDir;
        return std::make_unique<HeardAudio>();
    },
    [](DebugLog&, const QString& fixedPicture) -> std::unique_ptr<DroppableCamera> {
        g_heard << QStringLiteral("camera with ") + fixedPicture;
        return std::make_unique<HeardCamera>();
    }};

class LateMediaTest : public ::testing::Test {
protected:
    void SetUp() override { g_heard.clear(); }
    LateMedia::Opener opener(bool works) {
        return [this, works](QString& why) -> const MediaFactories* {
            // Counts attempts whether or not they succeed.
            ++opened;
            if (works)
                return &kHeard;
            why = QStringLiteral("no such file");
            return nullptr;
        };
    }
    fake::FakeLog log;
    int opened = 0;
};

TEST_F(LateMediaTest, PlaysAskedForBeforeTheModuleStartOnceItIsLoadedAsTheyStandThen) {
    LateMedia media(opener(true), QStringLiteral("/sounds"), QStringLiteral("fixed.jpg"), log);
    const std::shared_ptr<Sound> alarm = media.audio().load(QStringLiteral("Alarm"));
    const std::shared_ptr<Sound> done = media.audio().load(QStringLiteral("Done"));
    // A warm-up at volume 0 turned up meanwhile, and one stopped before it
    // could start.
    const std::shared_ptr<Playback> warm = alarm->play(2, 0);
    // Changes the waiting play itself: the module later gets one "play" at volume 1, with no play
    // at 0 and no separate volume line.
    warm->setVolume(1);
    const std::shared_ptr<Playback> stopped = done->play(0, 1);
    // A play stopped while waiting is dropped. Its sound is still loaded, so "load Done" appears
    // below without a play after it.
    stopped->stop();
    // A waiting play already reports itself as playing, though nothing can be heard yet.
    EXPECT_TRUE(warm->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(g_heard.isEmpty()) << g_heard.join(u'\n').toStdString();

    media.load();
    // The second call changes nothing: the module is opened once and no line is repeated.
    media.load();
    EXPECT_EQ(opened, 1);
    // Both factories run first, then the sounds in the order they were asked for, with the waiting
    // play directly after its own sound.
    EXPECT_EQ(
        g_heard,
        QStringList({QStringLiteral("audio from /sounds"), QStringLiteral("camera with fixed.jpg"),
                     QStringLiteral("load Alarm"), QStringLiteral("play Alarm loops 2 volume 1"),
                     QStringLiteral("load Done")}));

    // From then on every call goes straight through.
    g_heard.clear();
    // This handle was given out before the load and now reaches the real playback behind it.
    warm->stop();
    EXPECT_FALSE(warm->isPlaying());
    done->play(0, 0.5);
    media.audio().load(QStringLiteral("Alarm"))->play(0, 1);
    EXPECT_EQ(
        g_heard,
        QStringList({QStringLiteral("stop Alarm"), QStringLiteral("play Done loops 0 volume 0.5"),
                     QStringLiteral("load Alarm"), QStringLiteral("play Alarm loops 0 volume 1")}));
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(LateMediaTest, ACameraLaunchOrADropBeforeTheModuleLoadsItAtOnce) {
    LateMedia media(opener(true), QStringLiteral("/sounds"), QString(), log);
    // Unlike a sound, a drop does not wait for load(): the module is open by the time the call
    // returns.
    media.camera().deliverNext(QStringLiteral("dropped.png"));
    EXPECT_EQ(opened, 1);
    bool cancelled = false;
    // The handlers stand in order, with the cancel one second and the error one third.
    media.camera().launch({{}, [&] { cancelled = true; }, {}});
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(opened, 1);
    // Skips the two lines the factories wrote, for the audio and the camera.
    EXPECT_EQ(g_heard.mid(2),
              QStringList({QStringLiteral("drop dropped.png"), QStringLiteral("launch")}));
}

TEST_F(LateMediaTest, WithoutTheModuleSoundsAreSilentAndTheCameraAnswersWithAnErrorLater) {
    LateMedia media(opener(false), QStringLiteral("/sounds"), QString(), log);
    const std::shared_ptr<Sound> alarm = media.audio().load(QStringLiteral("Alarm"));
    const std::shared_ptr<Playback> early = alarm->play(0, 1);
    media.load();
    // The failed load ends the waiting play, so code that watches isPlaying() does not wait for a
    // sound that cannot come.
    EXPECT_FALSE(early->isPlaying());
    EXPECT_FALSE(alarm->play(0, 1)->isPlaying());
    // Sounds and playbacks are still objects without the module, so callers can chain these calls
    // without checking for null.
    EXPECT_FALSE(media.audio().load(QStringLiteral("Done"))->play(0, 1)->isPlaying());

    QString error;
    media.camera().launch({{}, {}, [&](const QString& why) { error = why; }});
    // The error arrives on a later turn, so the caller is not called back while still inside
    // launch().
    EXPECT_TRUE(error.isEmpty()) << "answered inside launch()";
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(error.toStdString(), "no camera");
    // With no camera to take it, the drop must pass without effect; the checks below would show a
    // second attempt or another log line.
    media.camera().deliverNext(QStringLiteral("dropped.png"));

    // The load, the later sounds, the launch and the drop together make one attempt and one log
    // line.
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("no such file")))
        << log.lines[0].toStdString();
    EXPECT_TRUE(g_heard.isEmpty());
}

} // namespace
} // namespace ember::test
