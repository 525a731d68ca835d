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

    // Until the title is next left, alerts wait instead of ringing: a cook
    // that comes back under the title rings what is due once the user sees
    // the board. Then the alarm, if one is due, or else the done sound.
    void holdUntilTitleLeft() { m_held = true; }
    bool alarmDue() const { return m_held && m_alarmDue; }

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
    bool m_held = false;
    bool m_alarmDue = false;
    bool m_doneDue = false;
};

} // namespace ember
