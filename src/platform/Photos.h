#pragma once

// The outside services the photo screen needs: a camera, a reader of the
// pictures it delivers, a transform gesture on the photo, and HTTP.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

namespace ember {

class Node;

// A picture the camera delivered and that is still to be read: a file, or
// bytes at hand.
struct MediaPromise {
    QString file;     // read from here when not empty
    QByteArray bytes; // otherwise these are the encoded picture
    // Whether the data arrive later (a file to read) rather than being at
    // hand already.
    bool asynchronous = true;
};

// The camera, or whatever stands in for it: it takes one still picture.
class Camera {
public:
    struct Handlers {
        std::function<void(const MediaPromise&)> onSelected;
        std::function<void()> onCancelled;
        std::function<void(const QString& why)> onError;
    };
    virtual ~Camera() = default;
    virtual bool isSupported() = 0;
    // Opens the camera for one picture. One of the handlers is called once,
    // later, on the event thread; a second launch while one is open replaces
    // its handlers.
    virtual void launch(Handlers handlers) = 0;
};

// A read of a picture that is under way; dropping it means its result is
// not wanted any more: neither of its callbacks runs after that.
class PictureLoad {
public:
    virtual ~PictureLoad() = default;
};

// Reads pictures off the event thread.
class PictureReader {
public:
    virtual ~PictureReader() = default;
    // Reads the picture; either done or failed is called once, on the event
    // thread, as long as the returned load is kept.
    virtual std::unique_ptr<PictureLoad> read(const MediaPromise& promise,
                                              std::function<void(QImage)> done,
                                              std::function<void(const QString& why)> failed) = 0;
};

// What a transform gesture did since its last report.
struct GestureReport {
    bool begins = false; // the first report of a gesture
    QPointF offset;      // moved by, in stage units
    double scale = 1;    // grown by this factor (1: not at all)
    double rotation = 0; // turned by, in radians, clockwise on the screen
    QPointF centre;      // the point between the fingers, in stage units
};

// A gesture recogniser attached to one element; destroying it detaches it.
class GestureAttachment {
public:
    virtual ~GestureAttachment() = default;
    // Forgets a gesture under way: the next report begins a new one.
    virtual void reset() = 0;
};

// Recognises transform gestures (move, pinch, turn) made on elements.
class TransformGestures {
public:
    virtual ~TransformGestures() = default;
    virtual std::unique_ptr<GestureAttachment>
    attach(Node& node, std::function<void(const GestureReport&)> onReport) = 0;
};

// One HTTP request and its outcome.
struct HttpRequest {
    QString url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // How long the whole exchange may take, in ms; 0 leaves it to the client.
    int timeoutMs = 0;
};

struct HttpReply {
    // The request completed with a success status; otherwise error says why.
    bool completed = false;
    int status = 0;
    QByteArray body;
    QString error;
    // Ended because no complete answer came within the exchange's time.
    bool timedOut = false;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends the request; done is called once, on the event thread, however
    // it ends (a server that never answers ends with the transfer timeout).
    virtual void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) = 0;
};

// The app's orientation: a phone turned on its side keeps the landscape
// layout.
class Orientation {
public:
    virtual ~Orientation() = default;
    virtual void setLandscape() = 0;
    // Asked before the orientation changes; true cancels the change.
    virtual void onChanging(std::function<bool()> shouldCancel) = 0;
};

} // namespace ember
