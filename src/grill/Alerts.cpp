/*
 * Plays the alarm and the done sound through one stored playback each, so a new alert first stops
 * the earlier one of its kind. While alerts are held, a play call only sets a due flag; titleLeft
 * lifts the hold and then rings the alarm, or else the done sound.
 */
#include "grill/Alerts.h"

#include <QString>

namespace ember {

void Alerts::warmUp() {
    myTransform1 = 0;
    myTransform3 = 0;
    alarmSound = m_audio.load(QStringLiteral("Alarm"));
    doneSound = m_audio.load(QStringLiteral("Done"));
    myChannel1 = alarmSound->play(0, myTransform1);
    myChannel3 = doneSound->play(0, myTransform3);
}

void Alerts::titleLeft() {
    myTransform1 = 1;
    myTransform3 = 1;
    if (myChannel1) {
        myChannel1->setVolume(myTransform1);
        myChannel1->stop();
    }
    if (myChannel3) {
        myChannel3->setVolume(myTransform3);
        myChannel3->stop();
    }
    if (!m_held)
        return;
    // Cleared before the play calls below, which would otherwise only set their due flags again.
    m_held = false;
    if (m_alarmDue)
        playAlarm();
    else if (m_doneDue)
        playDone();
    m_alarmDue = m_doneDue = false;
}

void Alerts::playAlarm() {
    if (m_held) {
        m_alarmDue = true;
        return;
    }
    stopAlarm();
    if (alarmSound)
        myChannel1 = alarmSound->play(999, 1.0);
}

void Alerts::stopAlarm() {
    m_alarmDue = false;
    if (myChannel1)
        myChannel1->stop();
}

void Alerts::playDone() {
    if (m_held) {
        m_doneDue = true;
        return;
    }
    stopDone();
    if (doneSound)
        myChannel3 = doneSound->play(0, 1.0);
}

void Alerts::stopDone() {
    if (myChannel3)
        myChannel3->stop();
}

} // namespace ember
