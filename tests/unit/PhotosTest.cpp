// The photo screen on fakes and virtual time: the camera's paths, the photo's
// place, the edit gesture, the crop's pictures, the wall upload and the share
// buttons.

#include "Harness.h"

#include "engine/Renderer.h"
#include "engine/Text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace ember::test {
namespace {

// Walks the photo screen from the camera button to the share buttons, its state going from Idle
// through Camera, Loading, Editing, Consent and Share back to Idle. The fakes in f keep what the
// screen asks for until a test answers it: f.camera.deliver() gives a picture's file,
// f.pictures.finish() the decoded image, f.http.answer() the wall's reply. The fixtures build on
// each other: PhotosTest brings a photo to editing, UploadTest crops it and reaches the dialog,
// ShareTest declines the upload to reach the share buttons. Delays and slides need the virtual
// time to be advanced or settled.
constexpr double kPi = std::numbers::pi;

// A picture of four flat quarters: red, green, blue and yellow, clockwise
// from the top left.
QImage quarters(int width, int height) {
    // A QImage made from a size starts with undefined pixels, so the four rectangles have to cover
    // it all. The right and lower ones take what the halving leaves: a width of 5 gives 2 and 3.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::blue);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::yellow);
    return image;
}

// Compares the three colour channels one by one and ignores alpha. The tolerance leaves room for
// resampling and JPEG loss: 231 passes for 255, 230 does not.
bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

::testing::AssertionResult pixelIs(const QImage& image, int x, int y, QColor expected) {
    const QColor got = image.pixelColor(x, y);
    if (near(got, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << qPrintable(got.name()) << ", not "
           << qPrintable(expected.name());
}

class PhotosTest : public BoardTest {
protected:
    PhotosScreen& photos() const { return board->screens().photos(); }
    // The layer is what a gesture moves, turns and scales; the photo is its first child and keeps
    // its own scale of a fifth. Between photos the layer has no children, so a test must have a
    // photo in editing before it takes children().front().
    Node& layer() const { return el(u"photos_mc/mcHolder/mcImg"); }
    const QStringList& events() const { return f.tracker.pages; }
    double storedTotal() { return f.records.record("HighScoreData").stored["totalpoints"]; }

    // The title's photo button, half a second, and a picture from the camera.
    void takePhotoFromTitle() {
        tap(u"titleScreen_mc/photoBTN");
        time.advanceSeconds(0.5);
        ASSERT_TRUE(f.camera.open());
        f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
        time.settle();
    }
    // A whole photo: taken from the title, read, on screen for editing.
    void editPhoto(const QImage& picture) {
        takePhotoFromTitle();
        ASSERT_TRUE(f.pictures.finish(picture));
        time.settle();
        ASSERT_EQ(photos().state(), PhotoState::Editing);
    }
    // A drag of the photo by the mouse, from the middle of what shows of it.
    void drag(QPointF by) {
        // A photo can reach past the stage's edges: at 4000 x 3000 it shows as 800 x 600. Clipping
        // to the band from y 80 to 550 puts the press on a part of it that can be hit.
        const QPointF from = layer().stageBounds().intersected(QRectF(0, 80, 1136, 470)).center();
        f.gestures.press(from, pointer->hitTest(from));
        f.gestures.move(from + by);
        f.gestures.release();
    }
    // Moves the photo so that its top-left corner is the square's.
    void alignWithSquare() {
        // Both origins are mapped to the stage, and their difference is the way to drag. This
        // works because a drag moves the layer by exactly the pointer's way.
        const QPointF at = layer().stageTransform().map(QPointF(0, 0));
        drag(el(u"photos_mc/mcHolder").stageTransform().map(QPointF(0, 0)) - at);
    }
    void crop() {
        tap(u"photos_mc/cropBTN");
        time.settle();
    }
    // Started on the title, with the start-up's events and calls forgotten.
    void begin() {
        start();
        time.settle();
        // Cleared only after the settle, so that events sent late in the start-up are gone as
        // well.
        f.tracker.pages.clear();
        f.journal.entries.clear();
    }
};

// --- the camera ----------------------------------------------------------------

TEST_F(PhotosTest, TheCameraOpensHalfASecondAfterThePhotoButtonAndThePhotoScreenOnlyWithAPhoto) {
    begin();
    tap(u"titleScreen_mc/photoBTN");
    // 0.45 and then 0.1 seconds put one look on each side of the half second.
    time.advanceSeconds(0.45);
    EXPECT_EQ(f.camera.launches, 0);
    time.advanceSeconds(0.1);
    EXPECT_EQ(f.camera.launches, 1);
    EXPECT_EQ(photos().state(), PhotoState::Camera);
    EXPECT_EQ(el(u"photos_mc/takePhotoBTN").alpha(), 1) << "pressed and released as a tap";
    time.settle();
    // The screen is parked at y -760, above the stage, and slides to 0 when it is shown; the tests
    // read this value to tell whether it is open.
    EXPECT_EQ(el(u"photos_mc").y(), -760) << "the calling screen stays until a photo comes";
    EXPECT_EQ(events(), QStringList{"Camera Viewed from Home Screen"});

    f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
    time.settle();
    EXPECT_EQ(el(u"photos_mc").y(), 0);
    EXPECT_EQ(events(), (QStringList{"Camera Viewed from Home Screen", "Photo Taken"}));
    // The read has been asked for but not answered, so the screen is already in place and ready
    // while its state is still Loading.
    ASSERT_EQ(f.pictures.reads.size(), 1u);
    EXPECT_EQ(f.pictures.reads[0].promise.file, "/pictures/meal.jpg");
    EXPECT_TRUE(photos().readyToGo());
    EXPECT_EQ(photos().state(), PhotoState::Loading);
    EXPECT_TRUE(el(u"photos_mc/editInstructions_mc").isVisible());
}

TEST_F(PhotosTest, ACancelledOrFailedCameraLeavesTheCallingScreenExactlyAsItWas) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        board.reset();
        begin();
        const QByteArray before = dumpSceneForTest();
        tap(u"titleScreen_mc/photoBTN");
        time.advanceSeconds(0.5);
        if (cancel)
            f.camera.cancel();
        else
            f.camera.fail(QStringLiteral("no device"));
        time.settle();
        EXPECT_EQ(dumpSceneForTest(), before);
        EXPECT_EQ(events(), QStringList{"Camera Viewed from Home Screen"});
        EXPECT_EQ(photos().state(), PhotoState::Idle);
    }
}

TEST_F(PhotosTest, WithoutACameraThePhotoButtonOnlyWritesADebugLine) {
    f.camera.supported = false;
    begin();
    tap(u"titleScreen_mc/photoBTN");
    time.advanceSeconds(1);
    EXPECT_EQ(f.camera.launches, 0);
    EXPECT_TRUE(f.log.lines.filter("no camera").size() == 1) << qPrintable(f.log.lines.join('\n'));
    EXPECT_EQ(el(u"photos_mc").y(), -760);
}

TEST_F(PhotosTest, TheCompletionCardsPhotoButtonOpensTheCameraToo) {
    startOnBoard();
    board->showCompleteCard();
    time.settle();
    tap(u"completeCard_mc/photoBTN");
    time.advanceSeconds(0.5);
    EXPECT_EQ(f.camera.launches, 1);
    EXPECT_EQ(events().last(), "Camera viewed from Complete Card");
}

struct PictureSize {
    int width, height;
};

class PhotoPlaceTest : public PhotosTest, public ::testing::WithParamInterface<PictureSize> {};

TEST_P(PhotoPlaceTest, APhotoOfAnySizeShowsAtAFifthPlacedByTheLayoutRule) {
    const auto [w, h] = GetParam();
    start();
    editPhoto(quarters(w, h));
    const Node& photo = *layer().children().front();
    EXPECT_EQ(photo.scaleX(), 0.2);
    EXPECT_EQ(photo.scaleY(), 0.2);
    EXPECT_EQ(photo.image().size(), QSize(w, h)) << "kept at full size";
    // For 4000 x 3000 this is 568 - 400 - 260 = -92 across and 320 - (600 - 90) = -190 down: the
    // photo is centred by its width and then shifted left by 260, while a greater height moves it
    // further up.
    EXPECT_DOUBLE_EQ(layer().x(), 1136 / 2.0 - w * 0.2 / 2 - 260);
    EXPECT_DOUBLE_EQ(layer().y(), 640 / 2.0 - (h * 0.2 - 90));
    EXPECT_FALSE(el(u"photos_mc/takePhotoBTN").isVisible());
    for (const char16_t* shown : {u"photos_mc/cropBTN", u"photos_mc/photoBox_mc",
                                  u"photos_mc/cameraBlackBar_mc", u"photos_mc/editInstructions_mc"})
        EXPECT_TRUE(el(shown).isVisible()) << qPrintable(QString::fromUtf16(shown));
}

// 1890 wide is 378 at a fifth, the side of the crop square. The last two are less than 90 high on
// screen, which turns the bracket in the layout rule negative: a height of 400 gives 320 - (80 -
// 90) = 330.
INSTANTIATE_TEST_SUITE_P(Sizes, PhotoPlaceTest,
                         ::testing::Values(PictureSize{4000, 3000}, PictureSize{1890, 1890},
                                           PictureSize{200, 150}, PictureSize{120, 400}));

TEST_F(PhotosTest, AnUnreadablePictureStaysInLoadingAndBackLeavesTheNextPhotoNormal) {
    start();
    takePhotoFromTitle();
    // An empty image with a message stands for a failed decode. The screen does not leave by
    // itself, so back is the way out, and it must bring the state to Idle without moving the
    // layer.
    ASSERT_TRUE(f.pictures.finish({}, QStringLiteral("meal.jpg is not a picture")));
    time.settle();
    EXPECT_EQ(photos().state(), PhotoState::Loading);
    EXPECT_EQ(f.log.lines.filter("meal.jpg is not a picture").size(), 1);
    EXPECT_TRUE(layer().children().empty());
    const QTransform laidOut = layer().localTransform();

    tap(u"photos_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"photos_mc").y(), -760);
    EXPECT_EQ(photos().state(), PhotoState::Idle);
    EXPECT_EQ(layer().localTransform(), laidOut);

    tap(u"titleScreen_mc/photoBTN");
    time.advanceSeconds(0.5);
    f.camera.deliver({QStringLiteral("/pictures/second.jpg"), {}, true});
    time.settle();
    ASSERT_TRUE(f.pictures.finish(quarters(1000, 800)));
    EXPECT_EQ(photos().state(), PhotoState::Editing);
    EXPECT_DOUBLE_EQ(layer().x(), 568 - 100 - 260);
}

TEST_F(PhotosTest, APictureThatArrivesAfterTheScreenWasLeftIsNotShown) {
    start();
    takePhotoFromTitle();
    tap(u"photos_mc/backBTN");
    time.settle();
    // Leaving does not take the read back, so it still finishes; its picture has to be dropped, or
    // a photo would lie in an idle screen.
    EXPECT_TRUE(f.pictures.finish(quarters(400, 300))) << "the read was under way";
    EXPECT_TRUE(layer().children().empty());
    EXPECT_EQ(photos().state(), PhotoState::Idle);
}

TEST_F(PhotosTest, ABoardDestroyedWhileTheCameraOrTheReadIsOpenIsNotCalledBack) {
    start();
    tap(u"titleScreen_mc/photoBTN");
    time.advanceSeconds(0.5);
    // The camera and then the read outlive the board that asked for them. There is nothing to
    // compare afterwards: the test passes if a late answer does not reach into the destroyed
    // board.
    board.reset();
    f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true}); // must not crash
    build();
    start();
    takePhotoFromTitle();
    board.reset();
    f.pictures.finish(quarters(40, 40)); // nor this
}

// --- the edit gesture --------------------------------------------------------

struct Turn {
    const char* name;
    double scale;
    // In radians, growing clockwise because y runs downwards on the stage; Node::rotation() gives
    // degrees instead.
    double rotation;
    QPointF pivot; // in stage units, off the square's centre
};

void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.name;
}

class GestureTest : public PhotosTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(GestureTest, APinchAndATurnLeaveThePixelUnderTheirCentreWhereItWas) {
    const Turn t = GetParam();
    start();
    editPhoto(quarters(3000, 2000));
    drag(QPointF(37, -21)); // moved first, so the pivot is not the layer's origin
    const Node& photo = *layer().children().front();
    // Remembered in the photo's own units, which the gesture does not change. Mapping the same
    // pixel to the stage afterwards shows where it went.
    const QPointF pixel = photo.mapFromStage(t.pivot);
    const QPointF elsewhere = photo.mapFromStage(t.pivot + QPointF(50, 30));

    f.gestures.pad(t.pivot, &photo, t.scale, t.rotation);

    const QPointF back = photo.stageTransform().map(pixel);
    EXPECT_NEAR(back.x(), t.pivot.x(), 1e-6);
    EXPECT_NEAR(back.y(), t.pivot.y(), 1e-6);
    // Everything else turned and grew about it.
    const QPointF moved = photo.stageTransform().map(elsewhere) - t.pivot;
    // The second point starts 50 right of and 30 below the pivot; its angle gains the turn and its
    // length the scale. With pinchOut, 1.7 and no turn, it must end at (85, 51).
    const double angle = std::atan2(30, 50) + t.rotation;
    const double length = std::hypot(50, 30) * t.scale;
    EXPECT_NEAR(moved.x(), length * std::cos(angle), 1e-6);
    EXPECT_NEAR(moved.y(), length * std::sin(angle), 1e-6);
    EXPECT_NEAR(layer().scaleX(), t.scale, 1e-9);
    EXPECT_NEAR(layer().scaleY(), t.scale, 1e-9);
}

// The last case turns by two and a half turns and a bit more. It is compared through cosine and
// sine, so whole turns cancel out and only where the photo ends up counts.
INSTANTIATE_TEST_SUITE_P(Pivots, GestureTest,
                         ::testing::Values(Turn{"pinchOut", 1.7, 0, QPointF(460, 200)},
                                           Turn{"turnClockwise", 1, 0.6, QPointF(700, 470)},
                                           Turn{"shrinkAndTurnBack", 0.35, -2.0, QPointF(450, 150)},
                                           Turn{"severalTurns", 3.0, 5 * kPi + 0.3,
                                                QPointF(600, 300)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhotosTest, ADragMovesThePhotoByExactlyTheFingersWayAndTwoFingersTurnAboutTheirMiddle) {
    start();
    editPhoto(quarters(2000, 1500));
    const QPointF before(layer().x(), layer().y());
    drag(QPointF(-42.5, 17));
    EXPECT_DOUBLE_EQ(layer().x(), before.x() - 42.5);
    EXPECT_DOUBLE_EQ(layer().y(), before.y() + 17);

    // Two fingers 100 apart turn a quarter and spread to 200.
    const Node& photo = *layer().children().front();
    const QPointF mid(560, 300);
    const QPointF pixel = photo.mapFromStage(mid);
    // Three calls make the gesture: fingers down side by side, moved to one above the other,
    // lifted. The distance grows from 100 to 200, hence a scale of 2, and the line between them
    // swings from level to upright, hence 90 degrees.
    f.gestures.touch({mid - QPointF(50, 0), mid + QPointF(50, 0)}, &photo);
    f.gestures.touch({mid - QPointF(0, 100), mid + QPointF(0, 100)}, &photo);
    f.gestures.touch({}, nullptr);
    const QPointF back = photo.stageTransform().map(pixel);
    EXPECT_NEAR(back.x(), mid.x(), 1e-6);
    EXPECT_NEAR(back.y(), mid.y(), 1e-6);
    EXPECT_NEAR(layer().scaleX(), 2, 1e-9);
    EXPECT_NEAR(layer().rotation(), 90, 1e-6);
}

TEST_F(PhotosTest, AButtonOverThePhotoKeepsItsPressAndTheWheelScalesAboutThePointer) {
    start();
    editPhoto(quarters(4000, 3000)); // 800 x 600 on screen
    drag(QPointF(0, 100));           // now under the crop button too
    const QTransform before = layer().localTransform();
    const QPointF onCrop = centreOf(u"photos_mc/cropBTN");
    ASSERT_TRUE(layer().stageBounds().contains(onCrop));
    // The photo lies under the button here, as the check above makes sure, so a drag that took the
    // press would move it by 80.
    f.gestures.press(onCrop, pointer->hitTest(onCrop));
    f.gestures.move(onCrop + QPointF(80, 0));
    f.gestures.release();
    EXPECT_EQ(layer().localTransform(), before) << "the press belongs to the button";

    const Node& photo = *layer().children().front();
    const QPointF at(500, 250);
    const QPointF pixel = photo.mapFromStage(at);
    // Two steps of the wheel scale by 1.1 each, 1.21 in all; with the last argument true, a step
    // of -1 turns by -15 degrees. The pixel was noted before both, so it has to hold through the
    // pair.
    f.gestures.wheel(at, pointer->hitTest(at), 2, false);
    EXPECT_NEAR(layer().scaleX(), 1.21, 1e-9);
    f.gestures.wheel(at, pointer->hitTest(at), -1, true);
    EXPECT_NEAR(layer().rotation(), -15, 1e-6);
    const QPointF back = photo.stageTransform().map(pixel);
    EXPECT_NEAR(back.x(), at.x(), 1e-6);
    EXPECT_NEAR(back.y(), at.y(), 1e-6);
}

// --- the crop ------------------------------------------------------------------

TEST_F(PhotosTest, TheCropCutsTheSquareAsTheUserLeftItIntoEveryPicture) {
    start();
    // 1890 wide at a fifth is 378: aligned, the photo fills the square.
    editPhoto(quarters(1890, 1890));
    alignWithSquare();
    // A quarter turn clockwise about the square's middle: red moves to the
    // top right.
    const QPointF middle = el(u"photos_mc/mcHolder").stageTransform().map(QPointF(189, 189));
    // 378 / 2 = 189 is the square's middle in the holder's units, so the photo still covers the
    // whole square after the turn and no background shows in the corners.
    f.gestures.pad(middle, layer().children().front().get(), 1, kPi / 2);
    crop();

    EXPECT_EQ(photos().state(), PhotoState::Consent);
    const QImage& cut = photos().croppedImage();
    ASSERT_EQ(cut.size(), QSize(378, 378));
    // The samples lie 40 pixels inside the corners, far from the joins at 189 where resampling
    // mixes two colours.
    EXPECT_TRUE(pixelIs(cut, 40, 40, Qt::yellow));
    EXPECT_TRUE(pixelIs(cut, 338, 40, Qt::red));
    EXPECT_TRUE(pixelIs(cut, 338, 338, Qt::green));
    EXPECT_TRUE(pixelIs(cut, 40, 338, Qt::blue));
    // Both are held against the cut's own pixels. The point (200, 5) lies just right of the join
    // at the top edge, where a picture shifted right by a dozen pixels would show yellow in place
    // of red.
    for (const QImage* square : {&photos().finalImage(), &photos().serverImage()}) {
        ASSERT_EQ(square->size(), QSize(378, 378));
        for (const QPoint p : {QPoint(40, 40), QPoint(338, 40), QPoint(338, 338), QPoint(200, 5)})
            EXPECT_TRUE(pixelIs(*square, p.x(), p.y(), cut.pixelColor(p)));
    }
    // The card: its own background, the photo 1.01 times as large at (111, 80).
    const QImage& card = photos().socialImage();
    ASSERT_EQ(card.size(), QSize(600, 600));
    // 1.01 x 378 is 381.78, so the photo covers 111 to 492.78 across and 80 to 461.78 down. Each
    // sample lies about 3 pixels inside a corner and fails if the place or the scale is slightly
    // off.
    EXPECT_TRUE(pixelIs(card, 114, 83, Qt::yellow));
    EXPECT_TRUE(pixelIs(card, 489, 83, Qt::red));
    EXPECT_TRUE(pixelIs(card, 489, 458, Qt::green));
    EXPECT_TRUE(pixelIs(card, 114, 458, Qt::blue));
    // The background is drawn alone, with no photo, and the four points lie outside the photo's
    // area. They are compared exactly, so size, quality and fill colour here must stay in step
    // with how the card is drawn.
    const QImage background =
        Renderer(art).renderNode(el(u"photos_mc/socialCardBG_mc"), QTransform(), QSize(600, 600),
                                 std::nullopt, RenderQuality::Best, Qt::white);
    for (const QPoint p : {QPoint(30, 30), QPoint(300, 40), QPoint(300, 560), QPoint(560, 300)})
        EXPECT_EQ(card.pixel(p), background.pixel(p)) << p.x() << "," << p.y();

    // On the screen: the cut photo and the final picture where the square
    // was, the holder and crop button gone, the layer back at its start.
    EXPECT_FALSE(el(u"photos_mc/mcHolder").isVisible());
    EXPECT_FALSE(el(u"photos_mc/cropBTN").isVisible());
    EXPECT_FALSE(el(u"photos_mc/editInstructions_mc").isVisible());
    EXPECT_TRUE(layer().children().empty());
    EXPECT_EQ(layer().localTransform(), photos().startTransform());
    const Node& final = el(u"photos_mc/finalImage");
    EXPECT_EQ(QPointF(final.x(), final.y()), QPointF(380.6, 128));
    EXPECT_EQ(&final, el(u"photos_mc").children().back().get()) << "above everything";
    EXPECT_EQ(el(u"photos_mc/image_mc").children().size(), 1u);
    // The dialog is up at y 530 and away at 642, just below the 640 units of the stage; later
    // tests read the two values to tell a question still open from an answered one.
    EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 530);
}

TEST_F(PhotosTest, AfterTheCropTheGestureMovesNothingAndASecondPhotoStartsFromTheStart) {
    start();
    editPhoto(quarters(3000, 2000));
    const QTransform start = photos().startTransform();
    drag(QPointF(60, 60));
    // Moved, turned and scaled before the crop, so that anything the screen failed to reset would
    // show in the second photo's place, scale or rotation.
    f.gestures.pad(QPointF(500, 300), layer().children().front().get(), 2.5, 1.0);
    crop();
    const QPointF where = el(u"photos_mc/mcHolder").stageBounds().center();
    f.gestures.press(where, pointer->hitTest(where));
    f.gestures.move(where + QPointF(40, 40));
    f.gestures.release();
    EXPECT_EQ(layer().localTransform(), start);

    tap(u"photos_mc/consentDialog_mc/noBTN");
    time.settle();
    tap(u"photos_mc/donePhotoBTN");
    time.settle();
    EXPECT_EQ(el(u"photos_mc").y(), -760);
    EXPECT_EQ(photos().state(), PhotoState::Idle);

    board->showTitleScreen();
    time.settle();
    tap(u"titleScreen_mc/photoBTN");
    time.advanceSeconds(0.5);
    f.camera.deliver({QStringLiteral("/pictures/again.jpg"), {}, true});
    time.settle();
    ASSERT_TRUE(f.pictures.finish(quarters(3000, 2000)));
    EXPECT_EQ(layer().scaleX(), 1);
    EXPECT_EQ(layer().rotation(), 0);
    EXPECT_DOUBLE_EQ(layer().x(), 568 - 300 - 260);
    EXPECT_DOUBLE_EQ(layer().y(), 320 - (400 - 90));
    EXPECT_TRUE(el(u"photos_mc/cropBTN").isVisible());
    EXPECT_EQ(el(u"photos_mc").child(u"finalImage"), nullptr);
}

// --- the wall of fame ----------------------------------------------------------

class UploadTest : public PhotosTest {
protected:
    void SetUp() override { settings.photoWallHost = QStringLiteral("wall.test:8080"); }
    void croppedPhoto() {
        // Stored before the board starts, so the score begins at 1000 and one reward of 250 shows
        // as 1250 in the running score, the record and the board's text alike.
        f.records.preload("HighScoreData", "totalpoints", 1000);
        begin();
        editPhoto(quarters(1890, 1890));
        alignWithSquare();
        crop();
    }
    // The dialog's buttons act on the press, so nothing is released here. It presses the place
    // where yes is laid out, whether or not the button can still act.
    void pressYes() { pointer->press(centreOf(u"photos_mc/consentDialog_mc/yesBTN")); }
    const QString& consentText() const {
        return el(u"photos_mc/consentDialog_mc/consentText").text();
    }
};

TEST_F(UploadTest, YesSendsTheSquareAsAJpegOneSecondLaterAndTheWallsReplyEarns250) {
    croppedPhoto();
    pressYes(); // on the press, without a release
    EXPECT_EQ(consentText(), PhotosScreen::uploadingText());
    time.advanceSeconds(0.95);
    EXPECT_TRUE(f.http.sent.empty());
    time.advanceSeconds(0.1);
    ASSERT_EQ(f.http.sent.size(), 1u);
    const HttpRequest& r = f.http.sent[0].request;
    EXPECT_EQ(r.url, "http://wall.test:8080/gallery/saveimg.php");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.headers,
              (QList<QPair<QByteArray, QByteArray>>{{"Content-type", "application/octet-stream"}}));
    // QBuffer takes a non-const pointer even for reading, hence the cast; the reader only reads
    // the body.
    QBuffer body(const_cast<QByteArray*>(&r.body));
    QImageReader reader(&body, "jpeg");
    const QImage sent = reader.read();
    ASSERT_EQ(sent.size(), QSize(378, 378)) << qPrintable(reader.errorString());
    EXPECT_TRUE(pixelIs(sent, 40, 40, Qt::red));
    EXPECT_TRUE(pixelIs(sent, 338, 338, Qt::blue));

    const int before = int(events().size());
    // The values are percent-encoded: %3A becomes a colon and %2F a slash. The address is made of
    // the scheme, the base, a slash and the filename, and the line break at the reply's end must
    // not get into it.
    f.http.answer(fake::FakeHttp::ok("base=wall.test%3A8080%2Fphotos&filename=ab12.jpg\n"));
    time.settle();
    EXPECT_EQ(photos().imagePath(), "http://wall.test:8080/photos/ab12.jpg");
    EXPECT_EQ(f.log.lines.filter("http://wall.test:8080/photos/ab12.jpg").size(), 1);
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(storedTotal(), 1250);
    EXPECT_EQ(el(u"myPoints").text(), "1250");
    EXPECT_EQ(events().mid(before), QStringList{"Photo Shared to Vedir Udov"});
    EXPECT_EQ(consentText(), PhotosScreen::consentQuestion());
    EXPECT_EQ(photos().state(), PhotoState::Share);
    EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 642);
    for (const char16_t* b :
         {u"photos_mc/donePhotoBTN", u"photos_mc/saveBTN", u"photos_mc/socialIcons_mc"})
        EXPECT_TRUE(el(b).isVisible());
}

// One answer of the wall and what has to follow. Of path and outcome the test reads only the one
// that earns selects, so Posted in the earning rows is never compared.
struct Reply {
    const char* name;
    HttpReply reply;
    bool earns;
    const char* path;      // logged when it earns
    UploadOutcome outcome; // said on the dialog when it does not
};

void PrintTo(const Reply& r, std::ostream* os) {
    *os << r.name;
}

class ReplyTest : public UploadTest, public ::testing::WithParamInterface<Reply> {};

TEST_P(ReplyTest, OnlyACompletedReplyOfNameValuePairsEarnsAndClosesTheDialog) {
    const Reply c = GetParam();
    croppedPhoto();
    pressYes();
    time.advanceSeconds(1);
    ASSERT_EQ(f.http.sent.size(), 1u);
    const QStringList eventsBefore = events();
    f.http.answer(c.reply);
    time.settle();
    if (c.earns) {
        EXPECT_EQ(board->scoring().currentPoints, 1250);
        EXPECT_EQ(events().last(), "Photo Shared to Vedir Udov");
        EXPECT_EQ(photos().imagePath(), c.path);
        EXPECT_EQ(photos().state(), PhotoState::Share);
    } else {
        EXPECT_EQ(board->scoring().currentPoints, 1000);
        EXPECT_EQ(storedTotal(), 1000);
        EXPECT_EQ(events(), eventsBefore);
        EXPECT_EQ(consentText(), PhotosScreen::uploadFailedText(c.outcome))
            << "the dialog says why";
        EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 530);
        for (const char16_t* b :
             {u"photos_mc/consentDialog_mc/yesBTN", u"photos_mc/consentDialog_mc/noBTN"})
            EXPECT_TRUE(el(b).isVisible()) << "yes tries again, no leads on";
        EXPECT_EQ(photos().state(), PhotoState::Consent);
        EXPECT_EQ(f.log.lines.filter("not posted").size(), 1);
    }
}

// A reply earns when it completed and its body reads as name=value pairs, whatever the names: a
// missing base or filename is taken as empty, so without a base the address has nothing between
// its slashes. The page of HTML has equals signs and an ampersand inside and must still be
// refused, and the server error carries a good body but did not succeed. The binary body gives its
// length of 4, as it begins with a zero byte that would end a C string.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTest,
    ::testing::Values(
        Reply{"baseAndFilename",
              {true, 200, "filename=x.jpg&base=h%2Fw&extra=1", {}},
              true,
              "http://h/w/x.jpg",
              UploadOutcome::Posted},
        Reply{"noBase",
              {true, 200, "filename=x.jpg", {}},
              true,
              "http:///x.jpg",
              UploadOutcome::Posted},
        Reply{"neither", {true, 200, "status=ok", {}}, true, "http:///", UploadOutcome::Posted},
        Reply{"bareWord", {true, 200, "garbage", {}}, false, "", UploadOutcome::ErrorAnswer},
        Reply{"htmlPage",
              {true, 200, "<html>\n<body>base=a&filename=b</body>\n</html>\n", {}},
              false,
              "",
              UploadOutcome::ErrorAnswer},
        Reply{"empty", {true, 200, "", {}}, false, "", UploadOutcome::ErrorAnswer},
        Reply{"binary",
              {true, 200, QByteArray("\x00\xff=\x01", 4), {}},
              false,
              "",
              UploadOutcome::ErrorAnswer},
        Reply{"serverError",
              {false, 500, "base=h&filename=x.jpg", {}},
              false,
              "",
              UploadOutcome::ErrorAnswer},
        Reply{
            "refused", {false, 0, {}, "Connection refused"}, false, "", UploadOutcome::Unreachable},
        Reply{"timedOut",
              {false, 0, {}, "no complete answer within 60000 ms", true},
              false,
              "",
              UploadOutcome::NoAnswer}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UploadTest, APhotoIsSentOnceWhileUnderWayAndAfterAFailureYesTriesAgainAndEarnsOnce) {
    croppedPhoto();
    pressYes();
    // The second yes falls into the second of waiting, before anything is sent; the third comes
    // after the sending, while the reply is outstanding. Neither may start another upload.
    time.advanceSeconds(0.5);
    pressYes();
    time.advanceSeconds(2);
    EXPECT_EQ(f.http.sent.size(), 1u) << "the second yes came while the first was under way";
    pressYes();
    time.advanceSeconds(2);
    EXPECT_EQ(f.http.sent.size(), 1u);

    // No settle before the next yes: the failure alone has to free the photo for another try.
    f.http.answer({false, 0, {}, QStringLiteral("Connection refused")});
    pressYes();
    time.advanceSeconds(1);
    ASSERT_EQ(f.http.sent.size(), 2u) << "after the failure yes sends again";
    f.http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    time.settle();
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(events().filter("Vedir Udov").size(), 1);
}

TEST_F(UploadTest, AYesAfterTheWallTookThePhotoSendsNothingAndTheNextPhotoIsSentAgain) {
    croppedPhoto();
    pressYes();
    time.advanceSeconds(1);
    f.http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    ASSERT_EQ(board->scoring().currentPoints, 1250);
    // The dialog has only begun to slide away, so a second press lands on yes.
    ASSERT_EQ(el(u"photos_mc/consentDialog_mc").y(), 530);
    const Node* hit = pointer->hitTest(centreOf(u"photos_mc/consentDialog_mc/yesBTN"));
    // The hit may be a node inside the button, so the search climbs through the parents until it
    // meets the button or runs out. This shows that the press below reaches yes, so the missing
    // upload is not due to a press that went elsewhere.
    while (hit && hit != &el(u"photos_mc/consentDialog_mc/yesBTN"))
        hit = hit->parent();
    ASSERT_TRUE(hit);
    pressYes();
    time.advanceSeconds(2);
    EXPECT_EQ(f.http.sent.size(), 1u) << "the wall already has this photo";
    f.http.answer(fake::FakeHttp::ok("base=h&filename=b.jpg"));
    time.settle();
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(storedTotal(), 1250);
    EXPECT_EQ(events().filter("Vedir Udov").size(), 1);
    EXPECT_EQ(consentText(), PhotosScreen::consentQuestion());

    tap(u"photos_mc/donePhotoBTN");
    time.settle();
    board->showTitleScreen();
    time.settle();
    editPhoto(quarters(500, 500));
    crop();
    pressYes();
    time.advanceSeconds(1);
    ASSERT_EQ(f.http.sent.size(), 2u) << "a new photo is a new upload";
    f.http.answer(fake::FakeHttp::ok("base=h&filename=c.jpg"));
    time.settle();
    // 1000 and two rewards of 250: what holds back a second upload belongs to the photo, not to
    // the screen.
    EXPECT_EQ(board->scoring().currentPoints, 1500);
}

TEST_F(UploadTest, NoActsOnThePressAndLeadsToTheShareButtonsWithoutAnyUpload) {
    croppedPhoto();
    pointer->press(centreOf(u"photos_mc/consentDialog_mc/noBTN"));
    time.settle();
    EXPECT_EQ(photos().state(), PhotoState::Share);
    EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 642);
    // Longer than the one second a yes waits, so an upload started by mistake would have been sent
    // by now.
    time.advanceSeconds(3);
    EXPECT_TRUE(f.http.sent.empty());
    EXPECT_EQ(board->scoring().currentPoints, 1000);
    EXPECT_EQ(events().last(), "Photo Taken");
}

// No host, or one that makes no address.
class NoWallTest : public UploadTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Replaces UploadTest's SetUp without calling it, so the parameter is the host the board gets.
    void SetUp() override { settings.photoWallHost = QString::fromLatin1(GetParam()); }
};

TEST_P(NoWallTest, NothingIsSentNothingEarnedAndTheDialogSaysSoAtOnce) {
    croppedPhoto();
    pressYes();
    // Far less than the second that an upload waits: a wall that cannot be used is reported at
    // once, not when the sending is due.
    time.advanceSeconds(0.05);
    EXPECT_EQ(consentText(), PhotosScreen::uploadFailedText(UploadOutcome::NoWall));
    time.advanceSeconds(2);
    EXPECT_TRUE(f.http.sent.empty());
    EXPECT_EQ(board->scoring().currentPoints, 1000);
    EXPECT_EQ(f.log.lines.filter(*GetParam() ? "not a host" : "photoWallHost").size(), 1);
    EXPECT_EQ(photos().state(), PhotoState::Consent);
    pointer->press(centreOf(u"photos_mc/consentDialog_mc/noBTN"));
    time.settle();
    EXPECT_EQ(photos().state(), PhotoState::Share) << "no leads on as before";
}

INSTANTIATE_TEST_SUITE_P(Hosts, NoWallTest, ::testing::Values("", "not a host/"));

TEST_F(UploadTest, YesThenBackWithinTheSecondStillSendsThePhotoAndItsReplyEarns) {
    croppedPhoto();
    const QImage square = photos().serverImage();
    pressYes();
    time.advanceSeconds(0.5);
    // Half of the waiting second has passed here, and the settle runs the rest of it. The upload
    // therefore cannot depend on the screen still being open.
    tap(u"photos_mc/backBTN");
    time.settle();
    ASSERT_EQ(photos().state(), PhotoState::Idle);
    ASSERT_EQ(f.http.sent.size(), 1u) << "sent a second after yes, though the screen was left";
    QBuffer body(const_cast<QByteArray*>(&f.http.sent[0].request.body));
    const QImage sent = QImageReader(&body, "jpeg").read();
    ASSERT_EQ(sent.size(), square.size());
    EXPECT_TRUE(pixelIs(sent, 40, 40, square.pixelColor(40, 40)));
    f.http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    time.settle();
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(storedTotal(), 1250);
    EXPECT_EQ(events().last(), "Photo Shared to Vedir Udov");
}

TEST_F(UploadTest, TheUploadWaitsAMinuteForTheWallAndAFailureLeavesYesToTryAgain) {
    croppedPhoto();
    pressYes();
    time.advanceSeconds(1);
    ASSERT_EQ(f.http.sent.size(), 1u);
    EXPECT_EQ(f.http.sent[0].request.timeoutMs, 60000);
    f.http.answer({false, 0, {}, QStringLiteral("Connection refused")});
    time.settle();
    EXPECT_EQ(consentText(), PhotosScreen::uploadFailedText(UploadOutcome::Unreachable));
    pressYes();
    EXPECT_EQ(consentText(), PhotosScreen::uploadingText());
    time.advanceSeconds(1);
    ASSERT_EQ(f.http.sent.size(), 2u);
    f.http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    time.settle();
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(photos().state(), PhotoState::Share);
    EXPECT_EQ(consentText(), PhotosScreen::consentQuestion());
}

TEST_F(UploadTest, AReplyAfterThePhotoWasLeftStillEarnsButLeavesTheNextPhotosDialogAlone) {
    croppedPhoto();
    pressYes();
    time.advanceSeconds(1);
    tap(u"photos_mc/backBTN");
    time.settle();
    board->showTitleScreen();
    time.settle();
    editPhoto(quarters(500, 500));
    crop();
    ASSERT_EQ(photos().state(), PhotoState::Consent);
    // A second photo's dialog is up when the first one's reply arrives. The reward belongs to the
    // first photo and is paid, but the reply must not close the dialog or change the state.
    f.http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    time.settle();
    EXPECT_EQ(board->scoring().currentPoints, 1250);
    EXPECT_EQ(photos().state(), PhotoState::Consent) << "the new question is still up";
    EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 530);
}

TEST_F(UploadTest, EveryTextOfTheDialogFitsItsBox) {
    start();
    const Node& text = el(u"photos_mc/consentDialog_mc/consentText");
    const QRectF box = text.textBox().adjusted(kTextGutter, 0, -kTextGutter, 0);
    const QFontMetricsF metrics(text.font(true));
    // The list is kept by hand: a new text or outcome has to be added here, or its fit is not
    // checked. Posted is left out, as a success puts no failure text on the dialog.
    QStringList texts{PhotosScreen::consentQuestion(), PhotosScreen::uploadingText()};
    for (UploadOutcome o :
         {UploadOutcome::NoWall, UploadOutcome::NotEncoded, UploadOutcome::Unreachable,
          UploadOutcome::NoAnswer, UploadOutcome::ErrorAnswer})
        texts << PhotosScreen::uploadFailedText(o);
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        ASSERT_FALSE(t.isEmpty());
        // A height of 1000 gives the wrapped text all the room it needs, so the rectangle shows
        // the height really used. The width check catches a single word too long to wrap.
        const QRectF used = metrics.boundingRect(QRectF(0, 0, box.width(), 1000),
                                                 int(text.textStyle().align) | Qt::TextWordWrap, t);
        EXPECT_LE(used.width(), box.width());
        EXPECT_LE(used.height(), box.height());
    }
}

// --- sharing -------------------------------------------------------------------

class ShareTest : public UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        settings.appWebAddress = QStringLiteral("https://example.test");
    }
    void sharing() {
        croppedPhoto();
        pointer->press(centreOf(u"photos_mc/consentDialog_mc/noBTN"));
        time.settle();
        // Cleared last, so the journal and the events hold only what the share buttons cause, and
        // not the photo's own events.
        f.journal.entries.clear();
        f.tracker.pages.clear();
    }
};

TEST_F(ShareTest, EachShareButtonSharesItsPictureWithTheMessageAndSendsItsEventInOrder) {
    sharing();
    const QString message = QStringLiteral(
        "Get #EmberlordApp to start sharing and competing from your grill. https://example.test");
    tap(u"photos_mc/saveBTN");
    tap(u"photos_mc/socialIcons_mc/facebookBTN");
    tap(u"photos_mc/socialIcons_mc/twitterBTN");
    tap(u"photos_mc/socialIcons_mc/instagramBTN");
    tap(u"photos_mc/saveBTN");
    // The filter leaves only the share calls and the events, in the order they came. The event
    // follows the call for the sheet, Facebook and Twitter but comes first for Instagram, and the
    // test fixes that order. Save is tapped twice to show that it works again after the other
    // shares.
    EXPECT_EQ(
        f.journal.entries.filter(QRegularExpression("^(share\\.(sheet|compose|instagram)|event)")),
        (QStringList{"share.sheet Emberlord Points", "event Posted to Social",
                     "share.compose facebook", "event Photo Shared on Facebook",
                     "share.compose twitter", "event Photo Shared on Twitter",
                     "event Photo Shared on Instagram", "share.instagram",
                     "share.sheet Emberlord Points", "event Posted to Social"}));
    ASSERT_EQ(f.share.sheets.size(), 2u);
    const SocialShare::Sheet& sheet = f.share.sheets[0];
    EXPECT_EQ(sheet.message, message);
    EXPECT_FALSE(sheet.html);
    EXPECT_EQ(sheet.anchor, QPointF(800, 800));
    EXPECT_EQ(sheet.image, photos().socialImage());
    EXPECT_EQ(sheet.image.size(), QSize(600, 600));
    ASSERT_EQ(f.share.composed.size(), 2u);
    EXPECT_EQ(f.share.composed[0].post.message, message);
    EXPECT_EQ(f.share.composed[0].post.image, photos().socialImage());
    // Only the Twitter post carries the address as a link; Facebook's has it just in the message.
    EXPECT_TRUE(f.share.composed[0].post.link.isEmpty());
    EXPECT_EQ(f.share.composed[1].post.link, "https://example.test");
    ASSERT_EQ(f.share.instagram.size(), 1u);
    EXPECT_EQ(f.share.instagram[0].image.size(), QSize(1890, 1890)) << "the whole photo";
    EXPECT_EQ(f.share.instagram[0].first, message);
    EXPECT_EQ(f.share.instagram[0].second, message);
    EXPECT_EQ(f.share.instagram[0].third, "");
}

TEST_F(ShareTest, WhereNothingCanShareTheButtonsStillSendTheirEventsAndClearTheInfoLine) {
    f.share.sheetAvailable = false;
    f.share.networks = {{SocialShare::Network::Facebook, false},
                        {SocialShare::Network::Twitter, false}};
    f.share.instagramAvailable = false;
    sharing();
    for (const char16_t* b :
         {u"photos_mc/socialIcons_mc/facebookBTN", u"photos_mc/socialIcons_mc/twitterBTN",
          u"photos_mc/socialIcons_mc/instagramBTN"}) {
        // Filled by hand before each tap, as a line that was already empty would pass without
        // being cleared.
        el(u"photos_mc/infoText").setText(QStringLiteral("something"));
        tap(b);
        EXPECT_EQ(el(u"photos_mc/infoText").text(), "");
    }
    tap(u"photos_mc/saveBTN");
    EXPECT_TRUE(f.share.sheets.empty());
    EXPECT_TRUE(f.share.composed.empty());
    EXPECT_EQ(events(), (QStringList{"Photo Shared on Facebook", "Photo Shared on Twitter",
                                     "Photo Shared on Instagram", "Posted to Social"}));
}

TEST_F(ShareTest, NetworkButtonsDimWhilePressedAndTheShareButtonDoesNot) {
    sharing();
    struct Case {
        const char16_t* button;
        double pressed;
    };
    for (const Case c :
         {Case{u"photos_mc/saveBTN", 1.0}, Case{u"photos_mc/socialIcons_mc/facebookBTN", 0.6},
          Case{u"photos_mc/socialIcons_mc/instagramBTN", 0.6}}) {
        SCOPED_TRACE(QString::fromUtf16(c.button).toStdString());
        pointer->press(centreOf(c.button));
        EXPECT_EQ(el(c.button).alpha(), c.pressed);
        // Leaving the button undoes the dimming while the finger is still down, and the release
        // then falls outside, so it does not count as a tap.
        pointer->move(QPointF(568, 300)); // the touch leaves the button
        EXPECT_EQ(el(c.button).alpha(), 1);
        pointer->release(QPointF(568, 300));
    }
    EXPECT_TRUE(events().isEmpty()) << "no release on a button, no share";
}

TEST_F(ShareTest, DoneLeavesAndResetsTheScreenForTheNextPhoto) {
    sharing();
    el(u"photos_mc/infoText").setText(QStringLiteral("something"));
    tap(u"photos_mc/donePhotoBTN");
    time.settle();
    EXPECT_EQ(el(u"photos_mc").y(), -760);
    EXPECT_EQ(el(u"photos_mc/infoText").text(), "");
    for (const char16_t* hidden :
         {u"photos_mc/socialIcons_mc", u"photos_mc/donePhotoBTN", u"photos_mc/saveBTN",
          u"photos_mc/consentDialog_mc", u"photos_mc/photoBox_mc", u"photos_mc/cameraBlackBar_mc"})
        EXPECT_FALSE(el(hidden).isVisible()) << qPrintable(QString::fromUtf16(hidden));
    // The crop hid the first three, so done has to bring them back for the next photo to be
    // edited. image_mc is visible too, but emptied of the cut photo.
    for (const char16_t* shown : {u"photos_mc/cropBTN", u"photos_mc/mcHolder",
                                  u"photos_mc/editInstructions_mc", u"photos_mc/image_mc"})
        EXPECT_TRUE(el(shown).isVisible()) << qPrintable(QString::fromUtf16(shown));
    EXPECT_TRUE(el(u"photos_mc/image_mc").children().empty());
    EXPECT_EQ(el(u"photos_mc").child(u"finalImage"), nullptr);
    EXPECT_EQ(photos().state(), PhotoState::Idle);
}

TEST_F(PhotosTest, TheAppAsksForLandscapeAndRefusesEveryTurnOfTheDevice) {
    start();
    EXPECT_GE(f.journal.indexOf("orientation.landscape"), 0);
    // An ASSERT, because the next line calls the handler and an unset one cannot be called. Its
    // true answer refuses the turn.
    ASSERT_TRUE(f.orientation.changing);
    EXPECT_TRUE(f.orientation.changing());
}

} // namespace
} // namespace ember::test
