#pragma once

#include <QString>

#include <memory>

namespace ember {

// One playing (or finished) instance of a sound.
class Playback {
public:
    virtual ~Playback() = default;
    // Stopping a playback that has ended, or was replaced, does nothing.
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isPlaying() const = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays from the beginning; loops is the number of extra repeats (0 = once).
    virtual std::shared_ptr<Playback> play(int loops, double volume) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The sound asset of that name; a missing device or file gives a silent sound.
    virtual std::shared_ptr<Sound> load(const QString& name) = 0;
};

} // namespace ember
