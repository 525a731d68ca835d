#pragma once

#include "platform/Sound.h"

#include <memory>

namespace ember {

// The board's two alerts: one alarm playback and one done playback for all
// six positions.
class Alerts {
public:
    explicit Alerts(AudioOutput& audio) : m_audio(audio) {}

    // Loads both sounds and plays each once at volume 0, so that the first
    // real alert starts at once.
    void warmUp();
    // Leaving the title screen with its start button: full volume from now
    // on, and both playbacks stop.
    void titleLeft();

    void playAlarm();
    void stopAlarm();
    void playDone();
    void stopDone();
    void playSizzle() {}
    void stopSizzle() {}

    std::shared_ptr<Sound> alarmSound, doneSound;
    std::shared_ptr<Playback> myChannel1, myChannel3;
    double myTransform1 = 0, myTransform3 = 0; // volumes of the two playbacks

private:
    AudioOutput& m_audio;
};

} // namespace ember
