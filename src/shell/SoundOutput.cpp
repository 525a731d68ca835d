#include "shell/SoundOutput.h"

#include "shell/DesktopPlatform.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace ember {

namespace {

// One sound effect per asset: a new play restarts it, so a playback handle
// keeps the generation it started as and ignores calls once it was replaced.
class EffectSound final : public Sound, public std::enable_shared_from_this<EffectSound> {
public:
    explicit EffectSound(const QString& file) { m_effect.setSource(QUrl::fromLocalFile(file)); }

    std::shared_ptr<Playback> play(int loops, double volume) override;

    QSoundEffect m_effect;
    int m_generation = 0;
};

class EffectPlayback final : public Playback {
public:
    EffectPlayback(std::shared_ptr<EffectSound> sound, int generation)
        : m_sound(std::move(sound)), m_generation(generation) {}
    void stop() override {
        if (current())
            m_sound->m_effect.stop();
    }
    void setVolume(double volume) override {
        if (current())
            m_sound->m_effect.setVolume(float(volume));
    }
    bool isPlaying() const override { return current() && m_sound->m_effect.isPlaying(); }

private:
    bool current() const { return m_sound->m_generation == m_generation; }
    std::shared_ptr<EffectSound> m_sound;
    int m_generation;
};

std::shared_ptr<Playback> EffectSound::play(int loops, double volume) {
    ++m_generation;
    m_effect.stop();
    m_effect.setVolume(float(volume));
    // loops counts the repeats after the first play.
    m_effect.setLoopCount(loops + 1);
    m_effect.play();
    return std::make_shared<EffectPlayback>(shared_from_this(), m_generation);
}

class EffectAudio final : public AudioOutput {
public:
    EffectAudio(QString dir, DebugLog& log) : m_dir(std::move(dir)), m_log(log) {}
    std::shared_ptr<Sound> load(const QString& name) override {
        const QString file = m_dir + u'/' + name + QStringLiteral(".wav");
        if (!QFileInfo::exists(file)) {
            m_log.write(QStringLiteral("sound %1 is missing; it stays silent").arg(file));
            return SilentAudio().load(name);
        }
        return std::make_shared<EffectSound>(file);
    }

private:
    QString m_dir;
    DebugLog& m_log;
};

} // namespace

std::unique_ptr<AudioOutput> makeDesktopAudio(const QString& soundsDir, DebugLog& log) {
    // With no output device QSoundEffect claims to play forever; ask first.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        log.write(QStringLiteral("no audio output device; sounds are off"));
        return std::make_unique<SilentAudio>();
    }
    return std::make_unique<EffectAudio>(soundsDir, log);
}

} // namespace ember
