/*
 * Asks whether the cropped photo may go on the photo wall, and carries out the answer. Yes runs
 * sendImage(), whose reply comes back to uploadEnded() with the number of the photo it was sent
 * for; no calls m_onAnswered directly. The text and the two upload flags belong to the photo on
 * screen, so newPhoto() has to run for each new photo, and setSquare() before yes can post it.
 */
#include "photos/ConsentDialog.h"

#include "engine/Tween.h"

#include <QCoreApplication>

namespace ember {

namespace {

constexpr double kShownY = 530;
constexpr double kParkedY = 642;
constexpr double kSlideSeconds = 0.4;

} // namespace

QString ConsentDialog::question() {
    return QCoreApplication::translate(
        "ConsentDialog", "Would you like your photo posted on the Emberlord wall of fame?");
}

QString ConsentDialog::uploadingText() {
    return QCoreApplication::translate("ConsentDialog",
                                       "Uploading photo. Hold tight this wont take long...");
}

QString ConsentDialog::failedText(UploadOutcome outcome) {
    // There is no default case, so a compiler that checks enum switches can point out an outcome
    // added later. Posted is no failure and falls out to the empty text.
    switch (outcome) {
    case UploadOutcome::Posted:
        break;
    case UploadOutcome::NoWall:
        return QCoreApplication::translate(
            "ConsentDialog", "Your photo cannot be posted: no photo wall is set up here.");
    case UploadOutcome::NotEncoded:
        return QCoreApplication::translate(
            "ConsentDialog", "Your photo could not be made ready for the wall. Try again?");
    case UploadOutcome::Unreachable:
        return QCoreApplication::translate(
            "ConsentDialog",
            "Your photo was not posted: the wall could not be reached. Try again?");
    case UploadOutcome::NoAnswer:
        return QCoreApplication::translate(
            "ConsentDialog", "Your photo was not posted: the wall did not answer. Try again?");
    case UploadOutcome::ErrorAnswer:
        return QCoreApplication::translate(
            "ConsentDialog",
            "Your photo was not posted: the wall answered with an error. Try again?");
    }
    return {};
}

// onAnswered must hold a function: it is called unchecked, and an empty std::function throws.
ConsentDialog::ConsentDialog(Node& dialog, Tweener& tweener, Scheduler& scheduler,
                             Platform& platform, AppActions& app, const Settings& settings,
                             std::function<void()> onAnswered)
    : m_dialog(dialog), m_text(dialog.at(u"consentText")), m_tweener(tweener), m_platform(platform),
      m_app(app), m_onAnswered(std::move(onAnswered)),
      m_upload(scheduler, platform.http, settings) {
    // No answers the question at once and leaves an upload under way to finish.
    m_dialog.at(u"noBTN").attach(PointerEventType::Press, QStringLiteral("fl_noBTN"),
                                 [this](const PointerEvent&) { m_onAnswered(); });
    m_dialog.at(u"yesBTN").attach(PointerEventType::Press, QStringLiteral("fl_yesBTN"),
                                  [this](const PointerEvent&) {
                                      // One photo is sent once: a press while it is on its way, or
                                      // after the wall took it, does nothing.
                                      if (m_uploading || m_uploaded)
                                          return;
                                      sendImage();
                                  });
}

ConsentDialog::~ConsentDialog() = default;

void ConsentDialog::show() {
    m_dialog.setVisible(true);
    m_tweener.to(m_dialog, {{{Prop::Y, kShownY}}, kSlideSeconds, Ease::OutExpo, 0, {}});
}

void ConsentDialog::slideOut() {
    m_tweener.to(m_dialog, {{{Prop::Y, kParkedY}}, kSlideSeconds, Ease::OutExpo, 0, {}});
}

void ConsentDialog::newPhoto() {
    m_text.setText(question());
    // Replies are matched by this number. If photo 1 is still uploading when this makes it 2, its
    // reply carries 1 and no longer counts as current.
    ++m_photo;
    m_uploading = false;
    m_uploaded = false;
}

void ConsentDialog::sendImage() {
    // Set before post(), so that an outcome delivered within that call can clear it again; set
    // afterwards, it would stay on and yes would do nothing.
    m_uploading = true;
    // Without a wall the dialog says so at once, not after a wait.
    if (m_upload.configured())
        m_text.setText(uploadingText());
    // The photo goes even if the screen is left before it does: what it
    // earns then still counts, and the next photo's dialog is left alone.
    m_upload.post(m_square, [this, photo = m_photo](const UploadResult& result) {
        uploadEnded(result, photo);
    });
}

void ConsentDialog::uploadEnded(const UploadResult& result, int photo) {
    const bool current = photo == m_photo;
    if (result.outcome != UploadOutcome::Posted) {
        m_platform.log.write((current
                                  ? QStringLiteral("photos: the photo was not posted: ")
                                  : QStringLiteral("photos: an earlier photo was not posted: ")) +
                             result.why);
        // The flags and the text already belong to a newer photo, so a late failure is just
        // logged.
        if (!current)
            return;
        // Nothing is earned; the dialog says why, yes tries again and no
        // leads on to the share buttons.
        m_uploading = false;
        m_text.setText(failedText(result.outcome));
        return;
    }
    // Also set by a late reply, so the path need not be that of the photo on screen.
    m_imagePath = result.imagePath;
    m_platform.log.write(QStringLiteral("photos: posted on the wall at ") + m_imagePath);
    m_app.earnPoints(kUploadPoints);
    m_app.sendEvent(QStringLiteral("Photo Shared to Vedir Udov"));
    if (!current)
        return;
    // The state is settled before m_onAnswered runs, so a newPhoto() called from there is not
    // overwritten here.
    m_uploading = false;
    m_uploaded = true;
    m_text.setText(question());
    m_onAnswered();
}

} // namespace ember
