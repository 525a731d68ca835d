#pragma once

#include "platform/Services.h"
#include "platform/Sound.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace ember {

// One stream of one sound file, started at most once. Every playback gets a
// stream of its own: under Qt 6.4 on PulseAudio a QSoundEffect that is stopped
// and played again opens each new stream with a shorter buffer and, from about
// the fourth play, one that never starts, so an effect is never replayed.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Plays the file from its beginning; loops counts the repeats after the first play.
    virtual void start(int loops, double volume) = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isPlaying() const = 0;
};

class SoundStreamFactory {
public:
    virtual ~SoundStreamFactory() = default;
    // A stream of file, ready to start. ended is called from the event loop when
    // the started stream stops by itself; never after the stream is destroyed.
    virtual std::unique_ptr<SoundStream> open(const QString& file, std::function<void()> ended) = 0;
};

// Sounds from "<name>.wav" in soundsDir, each playback on a fresh stream of
// streams. A sound keeps one unstarted stream ready, so that a play starts at
// once, and releases a stream as soon as it is stopped, replaced or has ended.
// A missing or broken file gives a silent sound and one log line.
std::unique_ptr<AudioOutput> makeStreamAudio(const QString& soundsDir, DebugLog& log,
                                             std::shared_ptr<SoundStreamFactory> streams);

// Why a file is not a WAV file QSoundEffect can play (a header that is not
// RIFF/WAVE, a format that is not PCM or makes no sense, samples missing or
// cut short), or empty when it is one.
QString wavProblem(const QString& file);

// Streams on QSoundEffect. Each effect is a child of parent (of an object of
// the factory's own when parent is null) until it is released; parent must
// outlive the factory.
std::shared_ptr<SoundStreamFactory> makeEffectStreams(QObject* parent = nullptr);

// The desktop's sound output for the assets in soundsDir ("<name>.wav"): stream
// audio on QSoundEffect; a machine without an audio device gets silent sounds
// and one log line. effectParent is passed on to makeEffectStreams.
std::unique_ptr<AudioOutput> makeDesktopAudio(const QString& soundsDir, DebugLog& log,
                                              QObject* effectParent = nullptr);

} // namespace ember
