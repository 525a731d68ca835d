#pragma once

#include "photos/WallUpload.h"
#include "platform/Platform.h"
#include "screens/AppActions.h"

#include <QImage>
#include <QString>

#include <functional>

namespace ember {

class Node;
class Tweener;

// The wall-of-fame question under the cropped photo. Yes posts the square
// to the photo wall and earns its points once the wall has taken it; no,
// or the wall's yes, answers the question. Both buttons act on the press.
// While an upload is on its way the dialog says so and yes does nothing;
// after a failure it says why, and yes tries again. Each photo is
// numbered: a reply that comes after its photo was left still earns but
// leaves the next photo's question alone.
class ConsentDialog {
public:
    static constexpr double kUploadPoints = 250;

    ConsentDialog(Node& dialog, Tweener& tweener, Scheduler& scheduler, Platform& platform,
                  AppActions& app, const Settings& settings, std::function<void()> onAnswered);
    ~ConsentDialog();
    ConsentDialog(const ConsentDialog&) = delete;
    ConsentDialog& operator=(const ConsentDialog&) = delete;

    static QString question();
    static QString uploadingText();
    // What the dialog says when the photo was not posted, and why.
    static QString failedText(UploadOutcome outcome);

    // The square that yes posts.
    void setSquare(QImage square) { m_square = std::move(square); }
    // Makes the dialog visible and slides it up into its band.
    void show();
    // Slides it down out of its band; it stays visible until hidden.
    void slideOut();
    // A new photo: the question is back and the last photo's upload no
    // longer speaks to this dialog.
    void newPhoto();
    // The address of the last photo the wall took, as its reply gave it.
    const QString& imagePath() const { return m_imagePath; }

private:
    // Yes: the square goes to the wall a second later.
    void sendImage();
    void uploadEnded(const UploadResult& result, int photo);

    Node& m_dialog;
    Node& m_text;
    Tweener& m_tweener;
    Platform& m_platform;
    AppActions& m_app;
    std::function<void()> m_onAnswered;
    WallUpload m_upload;
    QImage m_square;
    QString m_imagePath;
    int m_photo = 0;
    bool m_uploading = false; // for the photo on screen
    bool m_uploaded = false;
};

} // namespace ember
