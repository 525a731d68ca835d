#pragma once

#include "platform/Photos.h"
#include "platform/Services.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ember {

class WebcamWindow;

// Where the desktop camera finds its pictures besides a fixed picture or a
// dropped file; the tests put their own in place of the real ones.
struct CameraSources {
    // Asks for a picture file and returns it; an empty name means the user
    // cancelled. Empty: the chooser program below.
    std::function<QString()> chooseFile;
    // Whether a webcam is connected. Empty: Qt Multimedia's list of inputs.
    std::function<bool()> hasWebcam;
    // How long the webcam window waits for its first frame.
    int firstFrameTimeoutMs = 5000;
    // The file chooser program (emberlord-chooser, shell/ChooserMain.cpp),
    // started for each choice while the app runs on. Empty: the one that
    // ships beside the program.
    QString chooserProgram = QString();
};

// The camera on a desktop. A launch is answered, in this order, by the fixed
// picture (the --camera-image option) every time; by a picture dropped on the
// app's window; by a webcam, through a window of its own with a live preview
// and a shutter; or by a file chooser, a program of its own whose dialog
// stands above the app's window while the app runs on. Every answer comes on
// a later turn of the event loop, never inside launch().
class DesktopCamera final : public Camera {
public:
    DesktopCamera(DebugLog& log, QString fixedPicture = {}, CameraSources sources = {});
    ~DesktopCamera() override;
    DesktopCamera(const DesktopCamera&) = delete;
    DesktopCamera& operator=(const DesktopCamera&) = delete;

    // A fixed picture, a webcam or a file chooser is always there.
    bool isSupported() override { return true; }
    void launch(Handlers handlers) override;

    // A picture dropped on the app's window: it answers the launch that is
    // open (the chooser or the webcam window is up), and otherwise the next
    // launch, at once.
    void deliverNext(const QString& file);

private:
    void resolve(int generation);
    void choose();
    void startChooser();
    void stopChooser();
    void openWebcam();
    // Closes whatever is up and calls one of the open launch's handlers.
    void answer(const std::function<void(const Handlers&)>& call);
    void select(const QString& file);
    void cancel();
    void fail(const QString& why);

    DebugLog& m_log;
    QString m_fixed;
    CameraSources m_sources;
    std::optional<Handlers> m_open; // the launch waiting for its answer
    int m_generation = 0;
    QString m_dropped; // a dropped picture that answers the next launch
    bool m_choosing = false;
    QPointer<QProcess> m_chooser; // the chooser program, while it runs
    QPointer<WebcamWindow> m_webcam;
    QStringList m_captures; // the webcam's pictures, removed with the camera
    // Gone with the camera, so that a chooser returning from its own event
    // loop after the camera has gone finds that out.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QObject m_context; // the later turns are queued here and go with it
};

} // namespace ember
