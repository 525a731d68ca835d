/*
 * Runs one photo from the camera to the share buttons by showing and hiding named elements and
 * moving m_state along. A picture from the camera enters at addToStage(), is read, and reaches the
 * editor in drawBitmap(); the crop button then leads to toCrop(), which fills m_pictures and opens
 * the consent dialog. When the dialog calls back, closeConsentDialog() brings up the share
 * buttons, which send pictures from m_pictures, or the editor's image for Instagram. resetPhotos()
 * puts the elements back for the next photo, but leaves m_state to its callers.
 */
#include "photos/PhotosScreen.h"

#include "engine/Tween.h"

namespace ember {

namespace {

constexpr double kStageWidth = 1136;
constexpr double kStageHeight = 640;
constexpr double kPressedAlpha = 0.6; // a pressed button
const QPointF kFinalImageAt(380.6, 128);

} // namespace

// Members are built in the order the header declares them, not the order written here. m_takePhoto
// has to stay declared before m_camera, whose constructor receives it. The callbacks capture this,
// so the parts must not call them while the screen is still being built.
PhotosScreen::PhotosScreen(Node& node, Node& transitionPanel, Tweener& tweener,
                           Scheduler& scheduler, ArtLibrary& art, AppActions& app,
                           Platform& platform, const Settings& settings)
    : Overlay(node), m_transitionPanel(transitionPanel), m_tweener(tweener), m_art(art), m_app(app),
      m_platform(platform), m_holder(element(u"mcHolder")), m_imageMc(element(u"image_mc")),
      m_info(element(u"infoText")), m_takePhoto(element(u"takePhotoBTN")),
      m_crop(element(u"cropBTN")),
      m_camera(scheduler, m_takePhoto, platform,
               {[this](const MediaPromise& p) {
                    // A picture at hand at once is shown the same way as one
                    // still to come.
                    addToStage(p);
                },
                [this] {
                    m_state = PhotoState::Idle;
                    removeTransitionPanel();
                },
                [this](const QString&) { m_state = PhotoState::Idle; }}),
      m_editor(element(u"mcHolder/mcImg"), platform.gestures),
      m_consent(element(u"consentDialog_mc"), tweener, scheduler, platform, app, settings,
                [this] { closeConsentDialog(); }),
      m_shares(platform, app, settings) {
    // The whole app stays in landscape: the stage is always wider than tall.
    m_platform.orientation.setLandscape();
    // 1136 is greater than 640, so the handler gives the same answer, true, at every change of
    // orientation.
    m_platform.orientation.onChanging([] { return kStageWidth > kStageHeight; });

    // These elements belong to later steps: the photo box and the black bar appear in
    // drawBitmap(), the other three in closeConsentDialog(). resetPhotos() hides the same five
    // again, so a new element for a later step has to be added in both places.
    for (const char16_t* name :
         {u"socialIcons_mc", u"donePhotoBTN", u"photoBox_mc", u"cameraBlackBar_mc", u"saveBTN"})
        element(name).setVisible(false);
    element(u"editInstructions_mc").setVisible(true);

    button(m_takePhoto, true, [this] { initCamera(); });
    // The crop button does nothing until addToStage() has set m_readyToGo.
    button(m_crop, true, [this] {
        if (m_readyToGo)
            toCrop();
    });
    button(element(u"backBTN"), false, [this] { leave(); });
    // The event records the tap, not a finished post: postToSocial() returns no result, so the
    // event is sent even when no share sheet is offered.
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

    if (!m_platform.share.isSupported())
        m_platform.log.write(QStringLiteral("photos: no social sharing is offered here"));
}

PhotosScreen::~PhotosScreen() = default;

// Attaches three listeners to the target, with ids made from its name plus 1, 2 or 3. They capture
// the target by reference, so it has to live as long as they can fire. Press and release positions
// are both taken in the coordinates of m_node, so m_touch compares like with like even if the
// button itself moves in between.
void PhotosScreen::button(Node& target, bool dims, std::function<void()> action) {
    const QString id = QStringLiteral("fl_") + target.name();
    target.attach(PointerEventType::Press, id + u'1', [this, &target, dims](const PointerEvent& e) {
        m_touch.press(e.posIn(m_node));
        if (dims)
            target.setAlpha(kPressedAlpha);
    });
    // Sliding off the button ends the dimming, since the release may then never reach this target.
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

// --- the camera ----------------------------------------------------------------

void PhotosScreen::startCamera() {
    m_camera.start();
}

// startCamera() does not change m_state, which stays Idle until the camera opens. The second test
// therefore keeps a picture offered during that wait from starting the camera twice.
void PhotosScreen::pictureOffered() {
    if (m_state == PhotoState::Idle && !m_camera.starting())
        startCamera();
}

void PhotosScreen::initCamera() {
    m_takePhoto.setAlpha(1);
    // If the camera does not open, the state stays as it was; from Idle, a later pictureOffered()
    // can still start it.
    if (m_camera.open())
        m_state = PhotoState::Camera;
}

void PhotosScreen::removeTransitionPanel() {
    // 642 is two units more than the stage height of 640, so a panel positioned from the top of
    // the stage ends up just below its lower edge.
    m_tweener.to(m_transitionPanel, {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0.2, {}});
}

void PhotosScreen::addToStage(const MediaPromise& promise) {
    m_app.sendEvent(QStringLiteral("Photo Taken"));
    m_app.showScreen(Screen::Photos);
    // Loading is set before the read is asked for. Were it set afterwards, a read that finished
    // inside the call would have its Editing state from drawBitmap() overwritten.
    m_state = PhotoState::Loading;
    m_camera.read(promise, [this](QImage picture) { drawBitmap(std::move(picture)); });
    m_readyToGo = true;
    element(u"editInstructions_mc").setVisible(true);
}

// --- showing and editing the photo ---------------------------------------------

void PhotosScreen::drawBitmap(QImage picture) {
    // The panel goes away only now that the picture is decoded and can be shown, not when the
    // camera returns it.
    removeTransitionPanel();
    m_editor.show(std::move(picture));
    m_takePhoto.setVisible(false);
    m_crop.setVisible(true);
    m_editor.createGesture();
    element(u"photoBox_mc").setVisible(true);
    element(u"cameraBlackBar_mc").setVisible(true);
    m_state = PhotoState::Editing;
}

// --- the crop ------------------------------------------------------------------

void PhotosScreen::toCrop() {
    // A picture still on its way is not wanted once the square is cut.
    m_camera.dropRead();
    showConsentDialog();
    element(u"editInstructions_mc").setVisible(false);

    // The crop works on the elements the user has just framed, so it must come before the editor
    // is cleared and the holder hidden below. One call yields all the pictures needed later:
    // server for the dialog, cropped and final for the screen, social for sharing.
    m_pictures = cropPhoto(m_art, m_holder, element(u"mcHolder/mcImg"), element(u"mcHolder/mcMask"),
                           element(u"socialCardBG_mc"));
    m_consent.setSquare(m_pictures.server);
    m_imageMc.clearChildren();
    auto cropped = std::make_unique<Node>(QStringLiteral("myCroppedImage"));
    cropped->setImage(m_pictures.cropped, true);
    m_imageMc.addChild(std::move(cropped));

    // The node is found by name, so the old one is removed first; otherwise a second crop would
    // leave two children called finalImage and resetPhotos() would remove just one.
    if (Node* old = m_node.child(u"finalImage"))
        m_node.removeChild(*old);
    auto final = std::make_unique<Node>(QStringLiteral("finalImage"));
    final->setImage(m_pictures.final, true);
    final->setPos(kFinalImageAt.x(), kFinalImageAt.y());
    // The picture is added on top of the screen's other children; without this it could catch
    // presses meant for buttons beneath it.
    final->setHitEnabled(false);
    m_node.addChild(std::move(final));

    m_editor.clear();
    m_holder.setVisible(false);
    m_crop.setVisible(false);
    m_editor.resetGesture();
    m_editor.removeGesture();
    m_state = PhotoState::Consent;
}

// --- the wall of fame ----------------------------------------------------------

void PhotosScreen::showConsentDialog() {
    m_consent.show();
}

// Runs as the callback given to m_consent in the constructor. The share buttons stay hidden until
// this point, by which time toCrop() has filled m_pictures, so a tap on them has a picture to
// send.
void PhotosScreen::closeConsentDialog() {
    for (const char16_t* name : {u"donePhotoBTN", u"saveBTN", u"socialIcons_mc"})
        element(name).setVisible(true);
    m_consent.slideOut();
    m_state = PhotoState::Share;
}

// --- sharing -------------------------------------------------------------------

void PhotosScreen::postToSocial() {
    m_shares.shareSheet(m_pictures.social);
}

void PhotosScreen::socialComposerFacebook() {
    m_shares.facebook(m_pictures.social);
}

void PhotosScreen::socialComposerTwitter() {
    m_shares.twitter(m_pictures.social);
}

void PhotosScreen::shareToInstagram() {
    m_shares.instagram(m_editor.image());
}

// --- leaving -------------------------------------------------------------------

void PhotosScreen::leave() {
    m_app.removeScreen(Screen::Photos);
    m_info.setText({});
    resetPhotos();
    m_state = PhotoState::Idle;
}

// m_pictures is not emptied here: the picture getters go on returning the last crop until the next
// toCrop() replaces it. The caller sets m_state to Idle itself, as leave() and the done button do.
void PhotosScreen::resetPhotos() {
    for (const char16_t* name : {u"socialIcons_mc", u"donePhotoBTN", u"photoBox_mc",
                                 u"cameraBlackBar_mc", u"saveBTN", u"consentDialog_mc"})
        element(name).setVisible(false);
    for (const char16_t* name : {u"editInstructions_mc", u"cropBTN", u"mcHolder"})
        element(name).setVisible(true);
    m_editor.clear();
    m_imageMc.clearChildren();
    if (Node* old = m_node.child(u"finalImage"))
        m_node.removeChild(*old);
    m_imageMc.setVisible(true);
    m_editor.removeGesture();
    // What belonged to the photo that is left: its read, its question and
    // its upload's claim on the dialog (the upload itself goes on).
    m_camera.dropRead();
    m_consent.newPhoto();
}

} // namespace ember
