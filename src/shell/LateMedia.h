#pragma once

#include "platform/Photos.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ember {

// A camera that can also be handed a picture dropped on the window.
class DroppableCamera : public Camera {
public:
    // It answers the launch that is open, or else the next launch.
    virtual void deliverNext(const QString& file) = 0;
};

// What the media module makes: the parts of the desktop that need Qt
// Multimedia (the sounds and the webcam).
struct MediaFactories {
    std::unique_ptr<AudioOutput> (*makeAudio)(const QString& soundsDir, DebugLog& log);
    std::unique_ptr<DroppableCamera> (*makeCamera)(DebugLog& log, const QString& fixedPicture);
};

// The module's one exported function, which gives its factories.
inline constexpr char kMediaEntry[] = "emberlordMediaFactories";
using MediaEntry = const MediaFactories* (*)();

// The sounds and the camera, made by the media module once it is loaded:
// Qt Multimedia and the libraries under it (PulseAudio, the codecs) take a
// few milliseconds to load and link, which the first frame does not wait
// for. The module is loaded by load(), called after the first frame, or at
// the first camera launch before that. Until then a sound is a name only,
// and what it is asked to play starts once it is loaded. A module that cannot be loaded is logged
// once; the sounds are then silent and the camera answers every launch with an error.
class LateMedia {
public:
    // Opens the module and gives its factories, or null with why it could
    // not.
    using Opener = std::function<const MediaFactories*(QString& why)>;
    // soundsDir and fixedPicture as makeDesktopAudio and DesktopCamera take
    // them.
    LateMedia(Opener open, QString soundsDir, QString fixedPicture, DebugLog& log);
    ~LateMedia();
    LateMedia(const LateMedia&) = delete;
    LateMedia& operator=(const LateMedia&) = delete;

    AudioOutput& audio();
    DroppableCamera& camera();
    // Loads the module and makes the sounds and the camera, once.
    void load();
    // Where the module is for a program in appDir: beside it (the build
    // tree), else in ../lib/emberlord (an installed tree).
    static QString moduleBeside(const QString& appDir);
    // The module in that file, loaded into the process for good.
    static Opener moduleFile(const QString& file);

private:
    class Audio;
    class LateSound;
    class LateCamera;

    Opener m_open;
    QString m_soundsDir;
    QString m_fixedPicture;
    DebugLog& m_log;
    bool m_loaded = false;
    std::unique_ptr<AudioOutput> m_audio;      // the real one, once loaded
    std::unique_ptr<DroppableCamera> m_camera; // the real one, once loaded
    std::vector<std::weak_ptr<LateSound>> m_sounds;
    std::unique_ptr<Audio> m_audioFront;
    std::unique_ptr<LateCamera> m_cameraFront;
};

} // namespace ember
