#include "photos/PhotosScreen.h"

#include "engine/Renderer.h"
#include "engine/Tween.h"

#include <QPainter>

namespace ember {

namespace {

constexpr double kStageWidth = 1136;
constexpr double kStageHeight = 640;
constexpr double kCameraWait = 0.5;   // seconds before the camera opens
constexpr double kPhotoScale = 0.2;   // the photo is shown at a fifth of its size
constexpr double kPressedAlpha = 0.6; // a pressed button
constexpr int kServerSide = 378;
constexpr int kSocialSide = 600;
constexpr double kSocialPhotoScale = 1.01;
const QPointF kSocialPhotoAt(111, 80);
const QPointF kFinalImageAt(380.6, 128);

} // namespace

const QString& PhotosScreen::consentQuestion() {
    static const QString kText =
        QStringLiteral("Would you like your photo posted on the Emberlord wall of fame?");
    return kText;
}

const QString& PhotosScreen::uploadingText() {
    static const QString kText =
        QStringLiteral("Uploading photo. Hold tight this wont take long...");
    return kText;
}

QString PhotosScreen::uploadFailedText(UploadOutcome outcome) {
    switch (outcome) {
    case UploadOutcome::Posted:
        break;
    case UploadOutcome::NoWall:
        return QStringLiteral("Your photo cannot be posted: no photo wall is set up here.");
    case UploadOutcome::NotEncoded:
        return QStringLiteral("Your photo could not be made ready for the wall. Try again?");
    case UploadOutcome::Unreachable:
        return QStringLiteral(
            "Your photo was not posted: the wall could not be reached. Try again?");
    case UploadOutcome::NoAnswer:
        return QStringLiteral("Your photo was not posted: the wall did not answer. Try again?");
    case UploadOutcome::ErrorAnswer:
        return QStringLiteral(
            "Your photo was not posted: the wall answered with an error. Try again?");
    }
    return {};
}

QString PhotosScreen::shareMessageFor(const Settings& settings) {
    return QStringLiteral("Get #EmberlordApp to start sharing and competing from your grill. ") +
           settings.appWebAddress;
}

template <typename F> auto PhotosScreen::guarded(F fn) {
    return [life = std::weak_ptr<char>(m_life), fn = std::move(fn)](auto&&... args) {
        if (!life.expired())
            fn(std::forward<decltype(args)>(args)...);
    };
}

PhotosScreen::PhotosScreen(Node& node, Node& transitionPanel, Tweener& tweener,
                           Scheduler& scheduler, ArtLibrary& art, AppActions& app,
                           Platform& platform, const Settings& settings)
    : Overlay(node), m_transitionPanel(transitionPanel), m_tweener(tweener), m_scheduler(scheduler),
      m_art(art), m_app(app), m_platform(platform), m_settings(settings),
      m_holder(element(u"mcHolder")), m_layer(element(u"mcHolder/mcImg")),
      m_mask(element(u"mcHolder/mcMask")), m_imageMc(element(u"image_mc")),
      m_consent(element(u"consentDialog_mc")),
      m_consentText(element(u"consentDialog_mc/consentText")), m_info(element(u"infoText")),
      m_takePhoto(element(u"takePhotoBTN")), m_crop(element(u"cropBTN")),
      m_upload(scheduler, platform.http, settings) {
    // The whole app stays in landscape: the stage is always wider than tall.
    m_platform.orientation.setLandscape();
    m_platform.orientation.onChanging([] { return kStageWidth > kStageHeight; });

    for (const char16_t* name :
         {u"socialIcons_mc", u"donePhotoBTN", u"photoBox_mc", u"cameraBlackBar_mc", u"saveBTN"})
        element(name).setVisible(false);
    element(u"editInstructions_mc").setVisible(true);

    button(m_takePhoto, true, [this] { initCamera(); });
    button(m_crop, true, [this] {
        if (m_readyToGo)
            toCrop();
    });
    button(element(u"backBTN"), false, [this] { leave(); });
    button(element(u"saveBTN"), false, [this] {
        postToSocial();
        m_app.sendEvent(QStringLiteral("Posted to Social"));
    });
    button(element(u"socialIcons_mc/facebookBTN"), true, [this] {
        socialComposerFacebook();
        m_info.setText({});
        m_app.sendEvent(QStringLiteral("Photo Shared on Facebook"));
    });
    button(element(u"socialIcons_mc/twitterBTN"), true, [this] {
        socialComposerTwitter();
        m_info.setText({});
        m_app.sendEvent(QStringLiteral("Photo Shared on Twitter"));
    });
    button(element(u"socialIcons_mc/instagramBTN"), true, [this] {
        m_app.sendEvent(QStringLiteral("Photo Shared on Instagram"));
        m_info.setText({});
        shareToInstagram();
    });
    button(element(u"donePhotoBTN"), false, [this] {
        resetPhotos();
        m_app.removeScreen(Screen::Photos);
        m_info.setText({});
        resetPhotos();
        m_state = PhotoState::Idle;
    });

    // The dialog's answers act on the press itself.
    element(u"consentDialog_mc/noBTN")
        .attach(PointerEventType::Press, QStringLiteral("fl_noBTN"),
                [this](const PointerEvent&) { closeConsentDialog(); });
    element(u"consentDialog_mc/yesBTN")
        .attach(PointerEventType::Press, QStringLiteral("fl_yesBTN"), [this](const PointerEvent&) {
            // One photo is sent once: a press while it is on its way, or
            // after the wall took it, does nothing.
            if (m_uploading || m_uploaded)
                return;
            sendImage();
        });

    recordStart();
    if (!m_platform.share.isSupported())
        m_platform.log.write(QStringLiteral("photos: no social sharing is offered here"));
}

PhotosScreen::~PhotosScreen() = default;

void PhotosScreen::button(Node& target, bool dims, std::function<void()> action) {
    const QString id = QStringLiteral("fl_") + target.name();
    target.attach(PointerEventType::Press, id + u'1', [this, &target, dims](const PointerEvent& e) {
        m_touch.press(e.posIn(m_node));
        if (dims)
            target.setAlpha(kPressedAlpha);
    });
    target.attach(PointerEventType::Out, id + u'3',
                  [&target](const PointerEvent&) { target.setAlpha(1); });
    target.attach(PointerEventType::Release, id + u'2',
                  [this, &target, action = std::move(action)](const PointerEvent& e) {
                      // A release that is no tap still lets go of the button.
                      target.setAlpha(1);
                      if (m_touch.release(e.posIn(m_node), kPhotoTapTolerance))
                          action();
                  });
}

QTransform PhotosScreen::startTransform() const {
    QTransform t;
    t.translate(m_start.x, m_start.y);
    t.rotate(m_start.rotation);
    t.scale(m_start.scaleX, m_start.scaleY);
    return t;
}

void PhotosScreen::recordStart() {
    m_start = {m_layer.x(), m_layer.y(), m_layer.scaleX(), m_layer.scaleY(), m_layer.rotation()};
}

// --- the camera ----------------------------------------------------------------

void PhotosScreen::startCamera() {
    m_cameraCall = m_scheduler.callLater(kCameraWait, [this] { initiateCamera(); });
}

void PhotosScreen::pictureOffered() {
    if (m_state == PhotoState::Idle && !m_cameraCall.active())
        startCamera();
}

void PhotosScreen::initiateCamera() {
    // The take-photo button is pressed and released where it is, so the
    // tap rule passes and the camera opens.
    const QPointF at = m_takePhoto.stageBounds().center();
    m_takePhoto.dispatch({PointerEventType::Press, at, &m_takePhoto, &m_takePhoto});
    m_takePhoto.dispatch({PointerEventType::Release, at, &m_takePhoto, &m_takePhoto});
}

void PhotosScreen::initCamera() {
    m_takePhoto.setAlpha(1);
    if (!m_platform.camera.isSupported()) {
        m_platform.log.write(QStringLiteral("photos: this device has no camera"));
        return;
    }
    m_state = PhotoState::Camera;
    m_platform.camera.launch({
        guarded([this](const MediaPromise& p) { imageSelected(p); }),
        guarded([this] {
            m_state = PhotoState::Idle;
            removeTransitionPanel();
        }),
        guarded([this](const QString& why) {
            m_state = PhotoState::Idle;
            m_platform.log.write(QStringLiteral("photos: the camera failed: ") + why);
        }),
    });
}

void PhotosScreen::removeTransitionPanel() {
    m_tweener.to(m_transitionPanel, {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0.2, {}});
}

void PhotosScreen::imageSelected(const MediaPromise& promise) {
    // A picture at hand at once is shown the same way as one still to come.
    addToStage(promise);
}

void PhotosScreen::addToStage(const MediaPromise& promise) {
    m_app.sendEvent(QStringLiteral("Photo Taken"));
    m_app.showScreen(Screen::Photos);
    m_state = PhotoState::Loading;
    m_load = m_platform.pictures.read(
        promise, guarded([this](QImage picture) {
            m_load.reset();
            drawBitmap(std::move(picture));
        }),
        guarded([this](const QString& why) {
            m_load.reset();
            m_platform.log.write(QStringLiteral("photos: the picture cannot be read: ") + why);
        }));
    m_readyToGo = true;
    element(u"editInstructions_mc").setVisible(true);
}

// --- showing and editing the photo ---------------------------------------------

void PhotosScreen::drawBitmap(QImage picture) {
    m_layer.clearChildren();
    m_image = std::move(picture);
    auto photo = std::make_unique<Node>(QStringLiteral("photo"));
    photo->setImage(m_image, true);
    photo->setScaleX(kPhotoScale);
    photo->setScaleY(kPhotoScale);
    removeTransitionPanel();
    m_layer.addChild(std::move(photo));
    recordStart();
    const QRectF size = m_layer.localTransform().mapRect(m_layer.bounds());
    m_layer.setPos(kStageWidth / 2 - size.width() / 2 - 260,
                   kStageHeight / 2 - (size.height() - 90));
    m_takePhoto.setVisible(false);
    m_crop.setVisible(true);
    createGesture();
    element(u"photoBox_mc").setVisible(true);
    element(u"cameraBlackBar_mc").setVisible(true);
    m_state = PhotoState::Editing;
}

void PhotosScreen::createGesture() {
    m_gesture = m_platform.gestures.attach(
        m_layer, [this](const GestureReport& report) { onGesture(report); });
}

void PhotosScreen::onGesture(const GestureReport& report) {
    QTransform m =
        m_layer.localTransform() * QTransform::fromTranslate(report.offset.x(), report.offset.y());
    m_layer.setMatrix(m);
    if (report.scale == 1 && report.rotation == 0)
        return;
    // The point between the fingers, in the holder's coordinates, stays
    // where it is while the photo turns and grows about it.
    const QPointF p = m.map(m_layer.mapFromStage(report.centre));
    QTransform turn;
    turn.rotateRadians(report.rotation);
    m = m * QTransform::fromTranslate(-p.x(), -p.y()) * turn *
        QTransform::fromScale(report.scale, report.scale) * QTransform::fromTranslate(p.x(), p.y());
    m_layer.setMatrix(m);
}

void PhotosScreen::resetGesture() {
    if (m_gesture)
        m_gesture->reset();
}

void PhotosScreen::removeGesture() {
    resetGesture();
    m_gesture.reset();
    m_layer.setPos(m_start.x, m_start.y);
    m_layer.setScaleX(m_start.scaleX);
    m_layer.setScaleY(m_start.scaleY);
    m_layer.setRotation(m_start.rotation);
}

// --- the crop ------------------------------------------------------------------

void PhotosScreen::toCrop() {
    // A picture still on its way is not wanted once the square is cut.
    m_load.reset();
    showConsentDialog();
    element(u"editInstructions_mc").setVisible(false);

    Renderer renderer(m_art);
    const QRectF maskRect = m_mask.localTransform().mapRect(m_mask.bounds());
    const QSize maskSize = maskRect.size().toSize();
    m_croppedImage = renderer.renderNode(m_layer, m_layer.localTransform(), maskSize, maskRect,
                                         RenderQuality::Best, Qt::white);
    m_imageMc.clearChildren();
    auto cropped = std::make_unique<Node>(QStringLiteral("myCroppedImage"));
    cropped->setImage(m_croppedImage, true);
    m_imageMc.addChild(std::move(cropped));

    const QSize square(kServerSide, kServerSide);
    m_finalImage = renderer.renderNode(m_holder, QTransform(), square, std::nullopt,
                                       RenderQuality::Best, Qt::white);
    m_serverImage = renderer.renderNode(m_holder, QTransform(), square, std::nullopt,
                                        RenderQuality::Best, Qt::white);
    if (Node* old = m_node.child(u"finalImage"))
        m_node.removeChild(*old);
    auto final = std::make_unique<Node>(QStringLiteral("finalImage"));
    final->setImage(m_finalImage, true);
    final->setPos(kFinalImageAt.x(), kFinalImageAt.y());
    final->setHitEnabled(false);
    m_node.addChild(std::move(final));

    m_layer.clearChildren();

    m_socialImage = renderer.renderNode(element(u"socialCardBG_mc"), QTransform(),
                                        QSize(kSocialSide, kSocialSide), std::nullopt,
                                        RenderQuality::Best, Qt::white);
    {
        QPainter p(&m_socialImage);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.translate(kSocialPhotoAt);
        p.scale(kSocialPhotoScale, kSocialPhotoScale);
        p.drawImage(QPointF(0, 0), m_serverImage);
    }

    m_holder.setVisible(false);
    m_crop.setVisible(false);
    resetGesture();
    removeGesture();
    m_state = PhotoState::Consent;
}

// --- the wall of fame ----------------------------------------------------------

void PhotosScreen::showConsentDialog() {
    m_consent.setVisible(true);
    m_tweener.to(m_consent, {{{Prop::Y, 530}}, 0.4, Ease::OutExpo, 0, {}});
}

void PhotosScreen::closeConsentDialog() {
    for (const char16_t* name : {u"donePhotoBTN", u"saveBTN", u"socialIcons_mc"})
        element(name).setVisible(true);
    m_tweener.to(m_consent, {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0, {}});
    m_state = PhotoState::Share;
}

void PhotosScreen::sendImage() {
    m_uploading = true;
    // Without a wall the dialog says so at once, not after a wait.
    if (m_upload.configured())
        m_consentText.setText(uploadingText());
    // The photo goes even if the screen is left before it does: what it
    // earns then still counts, and the next photo's dialog is left alone.
    m_upload.post(m_serverImage, guarded([this, photo = m_photo](const UploadResult& result) {
                      uploadEnded(result, photo);
                  }));
}

void PhotosScreen::uploadEnded(const UploadResult& result, int photo) {
    const bool current = photo == m_photo;
    if (result.outcome != UploadOutcome::Posted) {
        m_platform.log.write((current
                                  ? QStringLiteral("photos: the photo was not posted: ")
                                  : QStringLiteral("photos: an earlier photo was not posted: ")) +
                             result.why);
        if (!current)
            return;
        // Nothing is earned; the dialog says why, yes tries again and no
        // leads on to the share buttons.
        m_uploading = false;
        m_consentText.setText(uploadFailedText(result.outcome));
        return;
    }
    m_imagePath = result.imagePath;
    m_platform.log.write(QStringLiteral("photos: posted on the wall at ") + m_imagePath);
    m_app.earnPoints(kUploadPoints);
    m_app.sendEvent(QStringLiteral("Photo Shared to Vedir Udov"));
    if (!current)
        return;
    m_uploading = false;
    m_uploaded = true;
    m_consentText.setText(consentQuestion());
    closeConsentDialog();
}

// --- sharing -------------------------------------------------------------------

void PhotosScreen::postToSocial() {
    SocialShare& share = m_platform.share;
    if (!share.isSupported() || !share.isShareSheetAvailable())
        return;
    const QString said =
        share.shareSheet({QStringLiteral("Emberlord Points"), shareMessageFor(m_settings), false,
                          m_socialImage, QPointF(800, 800)});
    if (!said.isEmpty())
        m_app.showMessage(said);
}

void PhotosScreen::socialComposerFacebook() {
    SocialShare& share = m_platform.share;
    if (!share.isNetworkAvailable(SocialShare::Network::Facebook)) {
        m_platform.log.write(QStringLiteral("photos: Facebook is not available here"));
        return;
    }
    share.compose(SocialShare::Network::Facebook, {shareMessageFor(m_settings), m_socialImage, {}},
                  guarded([this](bool posted) {
                      m_platform.log.write(posted ? QStringLiteral("photos: posted on Facebook")
                                                  : QStringLiteral("photos: Facebook cancelled"));
                  }));
}

void PhotosScreen::socialComposerTwitter() {
    SocialShare& share = m_platform.share;
    if (!share.isNetworkAvailable(SocialShare::Network::Twitter)) {
        m_platform.log.write(QStringLiteral("photos: Twitter is not available here"));
        return;
    }
    share.compose(SocialShare::Network::Twitter,
                  {shareMessageFor(m_settings), m_socialImage, m_settings.appWebAddress},
                  guarded([this](bool posted) {
                      m_platform.log.write(posted ? QStringLiteral("photos: posted on Twitter")
                                                  : QStringLiteral("photos: Twitter cancelled"));
                  }));
}

void PhotosScreen::shareToInstagram() {
    const QString message = shareMessageFor(m_settings);
    if (!m_platform.share.shareToInstagram(m_image, message, message, QString()))
        m_platform.log.write(QStringLiteral("photos: Instagram is not available here"));
}

// --- leaving -------------------------------------------------------------------

void PhotosScreen::leave() {
    m_app.removeScreen(Screen::Photos);
    m_info.setText({});
    resetPhotos();
    m_state = PhotoState::Idle;
}

void PhotosScreen::resetPhotos() {
    m_consentText.setText(consentQuestion());
    for (const char16_t* name : {u"socialIcons_mc", u"donePhotoBTN", u"photoBox_mc",
                                 u"cameraBlackBar_mc", u"saveBTN", u"consentDialog_mc"})
        element(name).setVisible(false);
    for (const char16_t* name : {u"editInstructions_mc", u"cropBTN", u"mcHolder"})
        element(name).setVisible(true);
    m_layer.clearChildren();
    m_imageMc.clearChildren();
    if (Node* old = m_node.child(u"finalImage"))
        m_node.removeChild(*old);
    m_imageMc.setVisible(true);
    removeGesture();
    // What belonged to the photo that is left: its read, its upload's claim
    // on this dialog.
    m_load.reset();
    ++m_photo;
    m_uploading = false;
    m_uploaded = false;
}

} // namespace ember
