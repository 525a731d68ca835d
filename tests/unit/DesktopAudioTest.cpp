// The desktop sound output: real playbacks where there is an audio device,
// silence and one log line where there is none.

#include "Harness.h"

#include "shell/SoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace ember::test {
namespace {

TEST(DesktopAudio, ServesEverySoundWithOrWithoutADevice) {
    fake::FakeLog log;
    auto audio = makeDesktopAudio(assetsDir() + "/sounds", log);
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
}

} // namespace
} // namespace ember::test
