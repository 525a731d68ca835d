#include "shell/DesktopCamera.h"

#include "shell/ShippedModule.h"

#include <QCamera>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWindow>

namespace ember {

namespace {

const QColor kCharcoal(0x2B, 0x24, 0x20);
const QColor kCream(0xF6, 0xEA, 0xD4);
const QColor kEmber(0xFF, 0x7A, 0x1A);

constexpr int kBarHeight = 96;
constexpr int kShutterRadius = 32;

// What the chooser program is told: the dialog's title, folder and filter,
// and on X11 the app's window, above which the window manager keeps it.
QStringList chooserArguments() {
    QStringList args{QStringLiteral("--dialog-title"),
                     QCoreApplication::translate("DesktopCamera", "Choose a photo of your meal"),
                     QStringLiteral("--folder"),
                     QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                     QStringLiteral("--filter"),
                     QCoreApplication::translate("DesktopCamera", "Pictures (%1)")
                         .arg(QStringLiteral("*.jpg *.jpeg *.png *.webp *.bmp *.gif"))};
    if (QGuiApplication::platformName() != u"xcb")
        return args;
    QWindow* app = QGuiApplication::focusWindow();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.begin(); !app && it != windows.end(); ++it)
        if ((*it)->isVisible() && !(*it)->transientParent())
            app = *it;
    if (app)
        args << QStringLiteral("--transient-for") << QString::number(app->winId());
    return args;
}

// The file the chooser program wrote (empty when the user cancelled): its
// output up to the newline that ends it.
QString chosenFile(const QByteArray& output) {
    QByteArray line = output;
    if (line.endsWith('\n'))
        line.chop(1);
    return QFile::decodeName(line);
}

} // namespace

// The webcam's live picture in a window in the app's look, with a shutter
// and a way out. It reports once: a picture, a cancel or an error.
//
// The shutter keeps the frame on screen: the photo is cropped to 378 × 378,
// far below any webcam's video size, and QImageCapture on Qt 6.4's GStreamer
// backend needs encoder plugins the video does not, and without them gives
// null pictures and no error.
class WebcamWindow final : public QRasterWindow {
public:
    struct Outcome {
        QImage picture; // taken, when not null
        QString error;  // failed, when not empty
    };                  // neither: cancelled

    WebcamWindow(int firstFrameTimeoutMs, std::function<void(const Outcome&)> finished)
        : m_finished(std::move(finished)) {
        setTitle(QCoreApplication::translate("DesktopCamera", "Emberlord camera"));
        resize(800, 600);
        m_noFrames.setSingleShot(true);
        m_noFrames.setInterval(firstFrameTimeoutMs);
        QObject::connect(&m_noFrames, &QTimer::timeout, this, [this] {
            finish({{}, QStringLiteral("the camera sends no picture")});
        });
    }

    void start() {
        show();
        m_noFrames.start();
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) {
            // Reported on the next turn, as every other outcome is.
            QTimer::singleShot(0, this, [this] {
                finish({{}, QStringLiteral("no camera is connected")});
            });
            return;
        }
        // Built only for a camera that is there: the GStreamer backend sets
        // up its pipeline as these are made.
        m_camera = std::make_unique<QCamera>(device);
        m_sink = std::make_unique<QVideoSink>();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
                         [this](const QVideoFrame& frame) {
                             m_noFrames.stop();
                             m_frame = frame;
                             update();
                         });
        QObject::connect(m_camera.get(), &QCamera::errorOccurred, this,
                         [this](QCamera::Error, const QString& why) {
                             finish({{}, QStringLiteral("the camera failed: %1").arg(why)});
                         });
        m_camera->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(0, 0, width(), height()), kCharcoal);
        QFont font = p.font();
        font.setPixelSize(20);
        p.setFont(font);
        const QRect view(0, 0, width(), height() - kBarHeight);
        const QImage picture = m_frame.isValid() ? m_frame.toImage() : QImage();
        if (!picture.isNull()) {
            QRect target(QPoint(), picture.size().scaled(view.size(), Qt::KeepAspectRatio));
            target.moveCenter(view.center());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, picture);
        } else {
            p.setPen(kCream);
            p.drawText(view, Qt::AlignCenter,
                       QCoreApplication::translate("DesktopCamera", "Waiting for the camera…"));
        }
        // The shutter: an ember-orange disc in a cream ring.
        const QPointF centre = shutterCentre();
        p.setPen(QPen(kCream, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, kShutterRadius, kShutterRadius);
        p.setPen(Qt::NoPen);
        p.setBrush(kEmber);
        p.drawEllipse(centre, kShutterRadius - 7, kShutterRadius - 7);
        p.setPen(kCream);
        p.drawText(cancelArea(), Qt::AlignCenter, QStringLiteral("Cancel"));
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            shoot();
            break;
        case Qt::Key_Escape:
            finish({});
            break;
        default:
            QRasterWindow::keyPressEvent(event);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPointF at = event->position();
        if (QLineF(at, shutterCentre()).length() <= kShutterRadius)
            shoot();
        else if (cancelArea().contains(at.toPoint()))
            finish({});
    }

    void closeEvent(QCloseEvent* event) override {
        finish({});
        QRasterWindow::closeEvent(event);
    }

private:
    QPointF shutterCentre() const { return {width() / 2.0, height() - kBarHeight / 2.0}; }
    QRect cancelArea() const { return {24, height() - kBarHeight, 120, kBarHeight}; }

    // Before the first frame the shutter does nothing: there is nothing to take.
    void shoot() {
        const QImage picture = m_frame.isValid() ? m_frame.toImage() : QImage();
        if (!picture.isNull())
            finish({picture, {}});
    }

    void finish(const Outcome& outcome) {
        if (!m_finished)
            return;
        const auto finished = std::move(m_finished);
        m_finished = nullptr;
        m_noFrames.stop();
        if (m_camera)
            m_camera->stop();
        finished(outcome);
    }

    std::function<void(const Outcome&)> m_finished; // empty once reported
    QTimer m_noFrames;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    // Last, so that it lets go of the camera and the sink before they go.
    std::unique_ptr<QMediaCaptureSession> m_session;
    QVideoFrame m_frame;
};

DesktopCamera::DesktopCamera(DebugLog& log, QString fixedPicture, CameraSources sources)
    : m_log(log), m_fixed(std::move(fixedPicture)), m_sources(std::move(sources)) {
    if (!m_sources.hasWebcam)
        m_sources.hasWebcam = [] { return !QMediaDevices::videoInputs().isEmpty(); };
}

DesktopCamera::~DesktopCamera() {
    stopChooser();
    delete m_webcam.data();
    for (const QString& file : std::as_const(m_captures))
        QFile::remove(file);
}

void DesktopCamera::launch(Handlers handlers) {
    m_open = std::move(handlers);
    // The source is picked on the next turn; a launch made before then
    // replaces this one, and its own turn picks instead.
    QMetaObject::invokeMethod(
        &m_context, [this, generation = ++m_generation] { resolve(generation); },
        Qt::QueuedConnection);
}

void DesktopCamera::deliverNext(const QString& file) {
    if (m_open)
        select(file);
    else
        m_dropped = file;
}

void DesktopCamera::resolve(int generation) {
    if (generation != m_generation || !m_open)
        return;
    if (!m_fixed.isEmpty())
        return select(m_fixed);
    if (!m_dropped.isEmpty())
        return select(std::exchange(m_dropped, QString()));
    // The chooser or the webcam window already up answers this launch too.
    if (m_choosing || m_webcam)
        return;
    if (m_sources.hasWebcam())
        return openWebcam();
    choose();
}

void DesktopCamera::choose() {
    if (!m_sources.chooseFile)
        return startChooser();
    m_choosing = true;
    const std::weak_ptr<bool> alive = m_alive;
    // A chooser that runs an event loop of its own: a drop on the window can
    // answer the launch meanwhile, and the camera can even be destroyed, its
    // sources with it: the chooser called is a copy of its own.
    const std::function<QString()> chooseFile = m_sources.chooseFile;
    const QString file = chooseFile();
    if (alive.expired())
        return;
    m_choosing = false;
    if (file.isEmpty())
        cancel();
    else
        select(file);
}

void DesktopCamera::startChooser() {
    const QString program = m_sources.chooserProgram.isEmpty()
                                ? shippedBeside(QCoreApplication::applicationDirPath(),
                                                QStringLiteral("emberlord-chooser"))
                                : m_sources.chooserProgram;
    const auto unavailable = [this](const QString& why) {
        m_log.write(QStringLiteral("the camera has no file chooser: %1").arg(why));
        fail(QStringLiteral("no file chooser"));
    };
    if (!QFileInfo(program).isExecutable())
        return unavailable(QStringLiteral("%1 is missing").arg(program));
    auto* process = new QProcess(&m_context);
    m_chooser = process;
    m_choosing = true;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(
        process, &QProcess::finished, &m_context,
        [this, process, unavailable](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            m_chooser = nullptr;
            m_choosing = false;
            if (status != QProcess::NormalExit || code != 0)
                return unavailable(
                    QStringLiteral("%1 failed (%2)")
                        .arg(process->program(), status == QProcess::NormalExit
                                                     ? QStringLiteral("exit status %1").arg(code)
                                                     : QStringLiteral("it crashed")));
            const QString file = chosenFile(process->readAllStandardOutput());
            if (file.isEmpty())
                cancel();
            else
                select(file);
        });
    QObject::connect(process, &QProcess::errorOccurred, &m_context,
                     [this, process, unavailable](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         m_chooser = nullptr;
                         m_choosing = false;
                         unavailable(QStringLiteral("%1 cannot be started (%2)")
                                         .arg(process->program(), process->errorString()));
                     });
    process->start(program, chooserArguments());
}

// The chooser's answer is no longer wanted: its dialog goes away.
void DesktopCamera::stopChooser() {
    QProcess* process = m_chooser.data();
    if (!process)
        return;
    m_chooser = nullptr;
    m_choosing = false;
    QObject::disconnect(process, nullptr, &m_context, nullptr);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void DesktopCamera::openWebcam() {
    m_webcam =
        new WebcamWindow(m_sources.firstFrameTimeoutMs, [this](const WebcamWindow::Outcome& o) {
            if (!o.error.isEmpty()) {
                m_log.write(QStringLiteral("webcam: %1").arg(o.error));
                return fail(o.error);
            }
            if (o.picture.isNull())
                return cancel();
            QTemporaryFile file(QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                QStringLiteral("/emberlord-camera-XXXXXX.png"));
            file.setAutoRemove(false);
            if (!file.open() || !o.picture.save(&file, "PNG")) {
                const QString why = QStringLiteral("the camera's picture cannot be saved to %1: %2")
                                        .arg(file.fileName(), file.errorString());
                file.remove();
                m_log.write(why);
                return fail(why);
            }
            m_captures.push_back(file.fileName());
            select(file.fileName());
        });
    m_webcam->start();
}

void DesktopCamera::select(const QString& file) {
    answer([file](const Handlers& h) {
        if (h.onSelected)
            h.onSelected(MediaPromise{file, {}, true});
    });
}

void DesktopCamera::cancel() {
    answer([](const Handlers& h) {
        if (h.onCancelled)
            h.onCancelled();
    });
}

void DesktopCamera::fail(const QString& why) {
    answer([why](const Handlers& h) {
        if (h.onError)
            h.onError(why);
    });
}

void DesktopCamera::answer(const std::function<void(const Handlers&)>& call) {
    if (!m_open)
        return;
    const Handlers handlers = std::move(*m_open);
    m_open.reset();
    stopChooser();
    // Later: this may run inside one of the window's own events.
    if (WebcamWindow* webcam = m_webcam.data()) {
        m_webcam = nullptr;
        webcam->hide();
        webcam->deleteLater();
    }
    call(handlers);
}

} // namespace ember
