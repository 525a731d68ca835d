#pragma once

#include "engine/Scheduler.h"
#include "photos/ConsentDialog.h"
#include "photos/PhotoCamera.h"
#include "photos/PhotoCrop.h"
#include "photos/PhotoEditor.h"
#include "photos/PhotoShares.h"
#include "photos/WallUpload.h"
#include "platform/Platform.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

#include <QImage>
#include <QTransform>

namespace ember {

class ArtLibrary;
class Tweener;

enum class PhotoState { Idle, Camera, Loading, Editing, Consent, Share };

// The photo screen: takes a photo of the meal, lets the fingers frame it in
// a square, crops it, offers it to the photo wall and shares it. It wires
// its buttons and states to the parts that do the work: the camera and the
// picture's read, the editor of the image layer, the crop's pictures, the
// wall-of-fame dialog with its upload, and the share targets.
class PhotosScreen final : public Overlay {
public:
    static constexpr double kUploadPoints = ConsentDialog::kUploadPoints;

    PhotosScreen(Node& node, Node& transitionPanel, Tweener& tweener, Scheduler& scheduler,
                 ArtLibrary& art, AppActions& app, Platform& platform, const Settings& settings);
    ~PhotosScreen() override;

    // Opens the camera for a new photo, half a second from now.
    void startCamera();
    // A picture came from outside the camera (a file dropped on the
    // window): with no photo under way the camera opens to take it;
    // otherwise it waits for the next time the camera opens.
    void pictureOffered();
    void resetPhotos();
    void removeTransitionPanel();
    void showConsentDialog();
    void closeConsentDialog();
    void postToSocial();
    void socialComposerFacebook();
    void socialComposerTwitter();
    void shareToInstagram();

    PhotoState state() const { return m_state; }
    bool readyToGo() const { return m_readyToGo; }
    // The photo as loaded, at full size (what Instagram receives).
    const QImage& image() const { return m_editor.image(); }
    const QImage& croppedImage() const { return m_pictures.cropped; }
    const QImage& finalImage() const { return m_pictures.final; }
    const QImage& serverImage() const { return m_pictures.server; }
    const QImage& socialImage() const { return m_pictures.social; }
    // The address of the last photo the wall took, as its reply gave it.
    const QString& imagePath() const { return m_consent.imagePath(); }
    // The transform the image layer starts every photo from.
    QTransform startTransform() const { return m_editor.startTransform(); }

    static QString consentQuestion() { return ConsentDialog::question(); }
    static QString uploadingText() { return ConsentDialog::uploadingText(); }
    // What the dialog says when the photo was not posted, and why.
    static QString uploadFailedText(UploadOutcome outcome) {
        return ConsentDialog::failedText(outcome);
    }
    static QString shareMessageFor(const Settings& settings) {
        return PhotoShares::messageFor(settings);
    }

private:
    // A button of this screen: the tap rule at 35 units, dimmed while
    // pressed when dims is set.
    void button(Node& target, bool dims, std::function<void()> action);
    void initCamera();
    void addToStage(const MediaPromise& promise);
    void drawBitmap(QImage picture);
    void toCrop();
    void leave();

    Node& m_transitionPanel;
    Tweener& m_tweener;
    ArtLibrary& m_art;
    AppActions& m_app;
    Platform& m_platform;

    Node& m_holder;
    Node& m_imageMc;
    Node& m_info;
    Node& m_takePhoto;
    Node& m_crop;

    PhotoState m_state = PhotoState::Idle;
    bool m_readyToGo = false;
    PhotoCamera m_camera;
    PhotoEditor m_editor;
    CroppedPhoto m_pictures;
    ConsentDialog m_consent;
    PhotoShares m_shares;
};

} // namespace ember
