/*
 * Opens the device camera and reads the picture it takes. start() taps the take-photo button after
 * a wait, open() launches the camera and passes its outcome to the handlers, and read() loads a
 * picture from the promise that taken received.
 */
#include "photos/PhotoCamera.h"

#include "engine/Node.h"
#include "engine/Pointer.h"

namespace ember {

PhotoCamera::PhotoCamera(Scheduler& scheduler, Node& takePhoto, Platform& platform,
                         Handlers handlers)
    : m_scheduler(scheduler), m_takePhoto(takePhoto), m_platform(platform),
      m_handlers(std::move(handlers)) {}

PhotoCamera::~PhotoCamera() = default;

// The weak pointer expires with m_life. That member is declared last and so destroyed first, which
// means a callback fired while the other members go is already ignored.
template <typename F> auto PhotoCamera::guarded(F fn) {
    return [life = std::weak_ptr<char>(m_life), fn = std::move(fn)](auto&&... args) {
        if (!life.expired())
            fn(std::forward<decltype(args)>(args)...);
    };
}

void PhotoCamera::start() {
    m_call = m_scheduler.callLater(kWaitSeconds, [this] {
        // The take-photo button is pressed and released where it is, so the
        // tap rule passes and the camera opens.
        const QPointF at = m_takePhoto.stageBounds().center();
        m_takePhoto.dispatch({PointerEventType::Press, at, &m_takePhoto, &m_takePhoto});
        m_takePhoto.dispatch({PointerEventType::Release, at, &m_takePhoto, &m_takePhoto});
    });
}

bool PhotoCamera::open() {
    if (!m_platform.camera.isSupported()) {
        m_platform.log.write(QStringLiteral("photos: this device has no camera"));
        return false;
    }
    m_platform.camera.launch({
        guarded([this](const MediaPromise& p) { m_handlers.taken(p); }),
        guarded([this] { m_handlers.cancelled(); }),
        guarded([this](const QString& why) {
            m_platform.log.write(QStringLiteral("photos: the camera failed: ") + why);
            m_handlers.failed(why);
        }),
    });
    // True says the camera was asked to open; the outcome comes through the handlers.
    return true;
}

void PhotoCamera::read(const MediaPromise& promise, std::function<void(QImage)> loaded) {
    m_loaded = std::move(loaded);
    m_load = m_platform.pictures.read(
        promise, guarded([this](QImage picture) {
            // Taken first: dropping the load may drop what its callback holds.
            const auto done = std::exchange(m_loaded, {});
            // Dropped before done runs, so a new read() started from done keeps its own load.
            m_load.reset();
            done(std::move(picture));
        }),
        guarded([this](const QString& why) {
            m_load.reset();
            m_platform.log.write(QStringLiteral("photos: the picture cannot be read: ") + why);
        }));
}

} // namespace ember
