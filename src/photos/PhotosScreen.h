#pragma once

#include "engine/Scheduler.h"
#include "photos/WallUpload.h"
#include "platform/Platform.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

#include <QImage>
#include <QTransform>

#include <memory>

namespace ember {

class ArtLibrary;
class Tweener;

enum class PhotoState { Idle, Camera, Loading, Editing, Consent, Share };

// The photo screen: takes a photo of the meal, lets the fingers frame it in
// a square, crops it, offers it to the photo wall and shares it.
class PhotosScreen final : public Overlay {
public:
    static constexpr double kUploadPoints = 250;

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
    const QImage& image() const { return m_image; }
    const QImage& croppedImage() const { return m_croppedImage; }
    const QImage& finalImage() const { return m_finalImage; }
    const QImage& serverImage() const { return m_serverImage; }
    const QImage& socialImage() const { return m_socialImage; }
    // The address of the last photo the wall took, as its reply gave it.
    const QString& imagePath() const { return m_imagePath; }
    // The transform the image layer starts every photo from.
    QTransform startTransform() const;

    static const QString& consentQuestion();
    static const QString& uploadingText();
    // What the dialog says when the photo was not posted, and why.
    static QString uploadFailedText(UploadOutcome outcome);
    static QString shareMessageFor(const Settings& settings);

private:
    struct Start {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    };
    // A button of this screen: the tap rule at 35 units, dimmed while
    // pressed when dims is set.
    void button(Node& target, bool dims, std::function<void()> action);
    void initiateCamera();
    void initCamera();
    void imageSelected(const MediaPromise& promise);
    void addToStage(const MediaPromise& promise);
    void drawBitmap(QImage picture);
    void createGesture();
    void onGesture(const GestureReport& report);
    void resetGesture();
    void removeGesture();
    void recordStart();
    void toCrop();
    // Yes on the dialog: the square goes to the wall a second later.
    void sendImage();
    void uploadEnded(const UploadResult& result, int photo);
    void leave();
    // Runs fn later only while this screen exists.
    template <typename F> auto guarded(F fn);

    Node& m_transitionPanel;
    Tweener& m_tweener;
    Scheduler& m_scheduler;
    ArtLibrary& m_art;
    AppActions& m_app;
    Platform& m_platform;
    const Settings& m_settings;

    Node& m_holder;
    Node& m_layer;
    Node& m_mask;
    Node& m_imageMc;
    Node& m_consent;
    Node& m_consentText;
    Node& m_info;
    Node& m_takePhoto;
    Node& m_crop;

    PhotoState m_state = PhotoState::Idle;
    bool m_readyToGo = false;
    Start m_start;
    QImage m_image, m_croppedImage, m_finalImage, m_serverImage, m_socialImage;
    QString m_imagePath;
    std::unique_ptr<PictureLoad> m_load;
    std::unique_ptr<GestureAttachment> m_gesture;
    CallHandle m_cameraCall;
    WallUpload m_upload;
    // Each photo is numbered: a reply that comes back after its photo was
    // left still earns its points but leaves the next photo's dialog alone.
    int m_photo = 0;
    bool m_uploading = false; // for the photo on screen
    bool m_uploaded = false;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

} // namespace ember
