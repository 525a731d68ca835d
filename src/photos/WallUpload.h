#pragma once

#include "engine/Scheduler.h"
#include "platform/Photos.h"
#include "platform/Settings.h"

#include <QImage>
#include <QString>

#include <functional>
#include <list>
#include <memory>

namespace ember {

// How an upload of a photo to the wall ended.
enum class UploadOutcome {
    Posted,      // the wall took it and said where it keeps it
    NoWall,      // no usable photo wall is configured; nothing was sent
    NotEncoded,  // the picture could not be made into a JPEG; nothing was sent
    Unreachable, // no connection to the wall
    NoAnswer,    // the wall took the request but gave no answer in time
    ErrorAnswer, // the wall answered with an error, or with something else than its reply
};

struct UploadResult {
    UploadOutcome outcome = UploadOutcome::Posted;
    QString imagePath; // posted: the photo's address on the wall, from its reply
    QString why;       // not posted: a line for the debug log
};

// The upload of a square photo to the photo wall: a second after it is
// asked for, the picture goes out as one quality-90 JPEG, the whole body of
// a POST to the wall's upload path with the type application/octet-stream,
// and the wall's reply of URL-encoded name=value pairs (its base and the
// stored file's name) says where the photo now is. A wall may take its time
// with a large photo: the reply is waited for up to a minute.
//
// Every post is an upload of its own and is not dropped by a later one nor
// by the screen that asked for it moving on; each reports once how it ended.
// Destroying the upload drops those not yet ended, and none reports after.
class WallUpload {
public:
    static constexpr const char* kPath = "/gallery/saveimg.php";
    static constexpr int kJpegQuality = 90;
    static constexpr double kDelaySeconds = 1;
    static constexpr int kReplyTimeoutMs = 60000;

    WallUpload(Scheduler& scheduler, HttpClient& http, const Settings& settings);
    ~WallUpload();
    WallUpload(const WallUpload&) = delete;
    WallUpload& operator=(const WallUpload&) = delete;

    // Whether a photo wall is configured that a photo could be sent to.
    bool configured() const;
    // Sends the picture kDelaySeconds from now; done is told how it ended,
    // on the event thread and never inside post(). Without a usable wall
    // nothing is sent and done hears so on the next frame.
    void post(QImage picture, std::function<void(const UploadResult&)> done);
    // Uploads asked for and not yet ended.
    int underWay() const { return m_underWay; }

private:
    void send(const QImage& picture, const std::function<void(const UploadResult&)>& done);
    // Runs fn later only while this upload exists.
    template <typename F> auto guarded(F fn);

    Scheduler& m_scheduler;
    HttpClient& m_http;
    const Settings& m_settings;
    std::list<CallHandle> m_waiting; // the delayed sends; pruned as they run
    int m_underWay = 0;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

// The upload's reply as the wall gives it: the photo's address from its
// base and filename pairs, or why it is not one.
UploadResult readWallReply(const HttpReply& reply);

} // namespace ember
