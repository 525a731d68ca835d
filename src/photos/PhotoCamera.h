#pragma once

#include "engine/Scheduler.h"
#include "platform/Platform.h"

#include <QImage>

#include <functional>
#include <memory>

namespace ember {

class Node;

// The way to a photo: the camera opens half a second after it is asked for,
// through a press and release of the take-photo button where it is (so that
// its tap rule passes and its handler opens the camera), and the picture it
// takes is then read asynchronously. Nothing is called back once this is
// gone, nor for a read that was dropped.
class PhotoCamera {
public:
    static constexpr double kWaitSeconds = 0.5;

    struct Handlers {
        std::function<void(const MediaPromise&)> taken;
        std::function<void()> cancelled;
        std::function<void(const QString& why)> failed;
    };

    PhotoCamera(Scheduler& scheduler, Node& takePhoto, Platform& platform, Handlers handlers);
    ~PhotoCamera();
    PhotoCamera(const PhotoCamera&) = delete;
    PhotoCamera& operator=(const PhotoCamera&) = delete;

    // Taps the take-photo button half a second from now.
    void start();
    // Whether that half second is still running.
    bool starting() const { return m_call.active(); }
    // Opens the camera; false (with a debug-log line) where there is none.
    bool open();
    // Reads the picture; loaded runs with it, or a debug-log line says why not.
    void read(const MediaPromise& promise, std::function<void(QImage)> loaded);
    // The read under way, if any, is not wanted any more.
    void dropRead() { m_load.reset(); }

private:
    // Runs fn later only while this exists.
    template <typename F> auto guarded(F fn);

    Scheduler& m_scheduler;
    Node& m_takePhoto;
    Platform& m_platform;
    Handlers m_handlers;
    CallHandle m_call;
    std::unique_ptr<PictureLoad> m_load;
    std::function<void(QImage)> m_loaded;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

} // namespace ember
