/*
 * Keeps one playback for each of the two sounds, so a repeated alert stops the earlier playback
 * and starts afresh instead of overlapping it. Until warmUp() has loaded the sounds, the play and
 * stop calls do nothing.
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
        // The volume goes up on the silent warm-up playback too, just before it stops.
        myChannel1->setVolume(myTransform1);
        myChannel1->stop();
    }
    if (myChannel3) {
        myChannel3->setVolume(myTransform3);
        myChannel3->stop();
    }
}

void Alerts::playAlarm() {
    stopAlarm();
    if (alarmSound)
        myChannel1 = alarmSound->play(999, 1.0);
}

void Alerts::stopAlarm() {
    if (myChannel1)
        myChannel1->stop();
}

void Alerts::playDone() {
    stopDone();
    if (doneSound)
        myChannel3 = doneSound->play(0, 1.0);
}

void Alerts::stopDone() {
    if (myChannel3)
        myChannel3->stop();
}

} // namespace ember
