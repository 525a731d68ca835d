/*
 * Lets sounds and the camera be used before the media module is opened. audio() and camera() hand
 * out front objects that exist from construction; load() opens the module once and fills m_audio
 * and m_camera, to which the fronts then forward. Until then a requested sound is a LateSound and
 * a play on it a LatePlayback, and load() gives each surviving sound the real audio so that its
 * waiting plays start. Using the camera calls load() itself, while asking for a sound or playing
 * it only queues.
 */
#include "shell/LateMedia.h"

#include "shell/DesktopPlatform.h"
#include "shell/ShippedModule.h"

#include <QTimer>

namespace ember {

namespace {

// A play asked for before the module was loaded: it starts when the sound
// is made, with the volume it has by then, unless it was stopped meanwhile.
class LatePlayback final : public Playback {
public:
    LatePlayback(int loops, double volume) : m_loops(loops), m_volume(volume) {}
    void stop() override {
        m_stopped = true;
        if (m_real)
            m_real->stop();
    }
    void setVolume(double volume) override {
        m_volume = volume;
        if (m_real)
            m_real->setVolume(volume);
    }
    // A waiting play counts as playing until it is stopped, although nothing is heard yet.
    bool isPlaying() const override { return m_real ? m_real->isPlaying() : !m_stopped; }
    // A play stopped while waiting never reaches the sound. The latest volume counts: play at 0.8,
    // then setVolume(0.3), starts at 0.3.
    void start(Sound& sound) {
        if (!m_stopped)
            m_real = sound.play(m_loops, m_volume);
    }

private:
    int m_loops;
    double m_volume;
    bool m_stopped = false;
    std::shared_ptr<Playback> m_real;
};

} // namespace

// A sound known by its name until the module has made the real one; what
// it was asked to play meanwhile starts then.
class LateMedia::LateSound final : public Sound {
public:
    explicit LateSound(QString name) : m_name(std::move(name)) {}
    std::shared_ptr<Playback> play(int loops, double volume) override {
        if (m_real)
            return m_real->play(loops, volume);
        auto playback = std::make_shared<LatePlayback>(loops, volume);
        // Shared ownership here lets a play start even if its caller has dropped the handle.
        m_waiting.push_back(playback);
        return playback;
    }
    // Needs a non-null sound from audio when plays are waiting, as it is dereferenced for each.
    void made(AudioOutput& audio) {
        m_real = audio.load(m_name);
        for (const std::shared_ptr<LatePlayback>& playback : m_waiting)
            playback->start(*m_real);
        m_waiting.clear();
    }

private:
    QString m_name;
    std::shared_ptr<Sound> m_real;
    std::vector<std::shared_ptr<LatePlayback>> m_waiting;
};

class LateMedia::Audio final : public AudioOutput {
public:
    explicit Audio(LateMedia& media) : m_media(media) {}
    std::shared_ptr<Sound> load(const QString& name) override {
        if (m_media.m_audio)
            return m_media.m_audio->load(name);
        auto sound = std::make_shared<LateSound>(name);
        m_media.m_sounds.push_back(sound);
        return sound;
    }

private:
    LateMedia& m_media;
};

class LateMedia::LateCamera final : public DroppableCamera {
public:
    explicit LateCamera(LateMedia& media) : m_media(media) {}
    // Answered without loading the module; a missing camera shows only at launch, through onError.
    bool isSupported() override { return true; }
    void launch(Handlers handlers) override {
        m_media.load();
        if (m_media.m_camera)
            return m_media.m_camera->launch(std::move(handlers));
        // Answered on a later turn of the event loop, as every camera is.
        QTimer::singleShot(0, &m_context, [h = std::move(handlers)] {
            if (h.onError)
                h.onError(QStringLiteral("no camera"));
        });
    }
    void deliverNext(const QString& file) override {
        m_media.load();
        if (m_media.m_camera)
            m_media.m_camera->deliverNext(file);
    }

private:
    LateMedia& m_media;
    // The queued error answer is tied to this object, so it is dropped if the camera front is
    // destroyed first.
    QObject m_context;
};

LateMedia::LateMedia(Opener open, QString soundsDir, QString fixedPicture, DebugLog& log)
    : m_open(std::move(open)), m_soundsDir(std::move(soundsDir)),
      m_fixedPicture(std::move(fixedPicture)), m_log(log),
      m_audioFront(std::make_unique<Audio>(*this)),
      m_cameraFront(std::make_unique<LateCamera>(*this)) {}

// The module stays loaded to the end: objects it made may live as long.
LateMedia::~LateMedia() = default;

AudioOutput& LateMedia::audio() {
    return *m_audioFront;
}

DroppableCamera& LateMedia::camera() {
    return *m_cameraFront;
}

QString LateMedia::moduleBeside(const QString& appDir) {
    return shippedBeside(appDir, QStringLiteral("libemberlord_media.so"));
}

LateMedia::Opener LateMedia::moduleFile(const QString& file) {
    return [file](QString& why) -> const MediaFactories* {
        // The cast is unchecked: the module's function must really have the MediaEntry signature.
        const auto entry = reinterpret_cast<MediaEntry>(moduleEntry(file, kMediaEntry, why));
        return entry ? entry() : nullptr;
    };
}

void LateMedia::load() {
    if (m_loaded)
        return;
    // Set before opening, so a failed load is not tried again.
    m_loaded = true;
    QString why;
    if (const MediaFactories* make = m_open(why)) {
        m_audio = make->makeAudio(m_soundsDir, m_log);
        m_camera = make->makeCamera(m_log, m_fixedPicture);
    } else {
        m_log.write(
            QStringLiteral("the media module could not be loaded (%1); sounds are off and there "
                           "is no camera")
                .arg(why));
        // Keeps m_audio non-null for the loop below; m_camera stays null, which the camera front
        // checks.
        m_audio = std::make_unique<SilentAudio>();
    }
    // The list holds weak references, so a sound its users have released is skipped.
    for (const std::weak_ptr<LateSound>& s : m_sounds) {
        if (const std::shared_ptr<LateSound> sound = s.lock())
            sound->made(*m_audio);
    }
    m_sounds.clear();
}

} // namespace ember
