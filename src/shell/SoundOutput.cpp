#include "shell/SoundOutput.h"

#include "shell/DesktopPlatform.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace ember {

namespace {

// A sound plays one playback at a time: a new play stops and replaces the
// previous one. Each play is numbered, and a playback handle keeps the number it
// started as, so a replaced handle can no longer reach the stream that replaced
// it.
class StreamSound final : public Sound, public std::enable_shared_from_this<StreamSound> {
public:
    StreamSound(std::shared_ptr<SoundStreamFactory> streams, QString file)
        : m_streams(std::move(streams)), m_file(std::move(file)), m_ready(open()) {}

    std::shared_ptr<Playback> play(int loops, double volume) override;

    // The stream of play number generation while it is the current one and has
    // not been released, else null.
    SoundStream* stream(int generation) const {
        return generation == m_generation ? m_playing.get() : nullptr;
    }

    void release() {
        // Moved out first: a stream whose stop reports its end at once finds
        // nothing left to release.
        std::unique_ptr<SoundStream> stream = std::move(m_playing);
        if (stream)
            stream->stop();
    }

private:
    std::unique_ptr<SoundStream> open() {
        // Only the started stream can end, and a sound destroys its streams
        // before itself, so the callback always finds this sound alive.
        return m_streams->open(m_file, [this] {
            if (m_playing && !m_playing->isPlaying())
                m_playing.reset();
        });
    }

    // Declared first so that the streams below are gone before the factory.
    std::shared_ptr<SoundStreamFactory> m_streams;
    QString m_file;
    std::unique_ptr<SoundStream> m_ready;
    std::unique_ptr<SoundStream> m_playing;
    int m_generation = 0;
};

class StreamPlayback final : public Playback {
public:
    StreamPlayback(std::shared_ptr<StreamSound> sound, int generation)
        : m_sound(std::move(sound)), m_generation(generation) {}
    void stop() override {
        if (m_sound->stream(m_generation))
            m_sound->release();
    }
    void setVolume(double volume) override {
        if (SoundStream* s = m_sound->stream(m_generation))
            s->setVolume(volume);
    }
    bool isPlaying() const override {
        const SoundStream* s = m_sound->stream(m_generation);
        return s && s->isPlaying();
    }

private:
    std::shared_ptr<StreamSound> m_sound;
    int m_generation;
};

std::shared_ptr<Playback> StreamSound::play(int loops, double volume) {
    release();
    ++m_generation;
    // The ready stream has had its file decoded since it was opened, so the
    // sound starts at once (on a PulseAudio null sink it is heard 6 to 30 ms
    // after this call). Keeping one ready also keeps the decoded sample in
    // Qt's sample cache, which drops a sample as soon as no effect refers to it
    // and would then decode the file again for the next play. The next ready
    // stream is opened once this one has started.
    m_playing = std::move(m_ready);
    m_playing->start(loops, volume);
    m_ready = open();
    return std::make_shared<StreamPlayback>(shared_from_this(), m_generation);
}

class StreamAudio final : public AudioOutput {
public:
    StreamAudio(QString dir, DebugLog& log, std::shared_ptr<SoundStreamFactory> streams)
        : m_dir(std::move(dir)), m_log(log), m_streams(std::move(streams)) {}
    std::shared_ptr<Sound> load(const QString& name) override {
        const QString file = m_dir + u'/' + name + QStringLiteral(".wav");
        if (!QFileInfo::exists(file)) {
            m_log.write(QStringLiteral("sound %1 is missing; it stays silent").arg(file));
            return SilentAudio().load(name);
        }
        // QSoundEffect plays a broken file as silence and says nothing.
        if (const QString why = wavProblem(file); !why.isEmpty()) {
            m_log.write(QStringLiteral("sound %1 is not a playable WAV file (%2); it stays silent")
                            .arg(file, why));
            return SilentAudio().load(name);
        }
        return std::make_shared<StreamSound>(m_streams, file);
    }

private:
    QString m_dir;
    DebugLog& m_log;
    std::shared_ptr<SoundStreamFactory> m_streams;
};

// One QSoundEffect, played once and then deleted.
class EffectStream final : public SoundStream {
public:
    EffectStream(QObject* parent, const QString& file, std::function<void()> ended)
        : m_effect(new QSoundEffect(parent)),
          m_ended(std::make_shared<std::function<void()>>(std::move(ended))) {
        m_effect->setSource(QUrl::fromLocalFile(file));
        // Queued, so that the end is never reported from inside start() or
        // stop(). The weak reference drops a report that arrives after this
        // stream was released, while the effect still waits for its deletion.
        QObject::connect(
            m_effect, &QSoundEffect::playingChanged, m_effect,
            [effect = m_effect.data(), weak = std::weak_ptr(m_ended)] {
                if (std::shared_ptr<std::function<void()>> report = weak.lock();
                    report && !effect->isPlaying())
                    (*report)();
            },
            Qt::QueuedConnection);
    }
    ~EffectStream() override {
        m_ended.reset();
        if (m_effect) {
            m_effect->stop();
            // Later, because this may run inside one of the effect's own signals.
            m_effect->deleteLater();
        }
    }
    void start(int loops, double volume) override {
        if (!m_effect)
            return;
        m_effect->setVolume(float(volume));
        m_effect->setLoopCount(loops + 1);
        m_effect->play();
    }
    void stop() override {
        if (m_effect)
            m_effect->stop();
    }
    void setVolume(double volume) override {
        if (m_effect)
            m_effect->setVolume(float(volume));
    }
    bool isPlaying() const override { return m_effect && m_effect->isPlaying(); }

private:
    QPointer<QSoundEffect> m_effect;
    std::shared_ptr<std::function<void()>> m_ended;
};

class EffectStreams final : public SoundStreamFactory {
public:
    explicit EffectStreams(QObject* parent) : m_parent(parent ? parent : &m_own) {}
    std::unique_ptr<SoundStream> open(const QString& file, std::function<void()> ended) override {
        return std::make_unique<EffectStream>(m_parent, file, std::move(ended));
    }

private:
    // Effects still waiting for their deferred deletion go with this object.
    QObject m_own;
    QObject* m_parent;
};

} // namespace

QString wavProblem(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    const qint64 size = f.size();
    const QByteArray head = f.read(64 * 1024);
    const auto u16 = [&](qsizetype at) {
        return quint32(quint8(head[at])) | quint32(quint8(head[at + 1])) << 8;
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return QStringLiteral("no RIFF/WAVE header");
    bool format = false;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const quint32 length = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (length < 16 || body + 16 > head.size())
                return QStringLiteral("its format chunk is cut short");
            const quint32 kind = u16(body), channels = u16(body + 2), rate = u32(body + 4);
            const quint32 align = u16(body + 12), bits = u16(body + 14);
            if (kind != 1 && kind != 3 && kind != 0xFFFE)
                return QStringLiteral("format %1 is not PCM").arg(kind);
            if (channels < 1 || channels > 8 || rate == 0 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                align != channels * bits / 8)
                return QStringLiteral("its channels, rate or sample size make no sense");
            format = true;
        } else if (id == "data") {
            if (!format)
                return QStringLiteral("its samples come before their format");
            if (length == 0)
                return QStringLiteral("it holds no samples");
            if (body + qint64(length) > size)
                return QStringLiteral("its samples are cut short");
            return {};
        }
        at = body + qsizetype(length) + (length & 1);
    }
    return QStringLiteral("it holds no samples");
}

std::unique_ptr<AudioOutput> makeStreamAudio(const QString& soundsDir, DebugLog& log,
                                             std::shared_ptr<SoundStreamFactory> streams) {
    return std::make_unique<StreamAudio>(soundsDir, log, std::move(streams));
}

std::shared_ptr<SoundStreamFactory> makeEffectStreams(QObject* parent) {
    return std::make_shared<EffectStreams>(parent);
}

std::unique_ptr<AudioOutput> makeDesktopAudio(const QString& soundsDir, DebugLog& log,
                                              QObject* effectParent) {
    // With no output device QSoundEffect claims to play forever; ask first.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        log.write(QStringLiteral("no audio output device; sounds are off"));
        return std::make_unique<SilentAudio>();
    }
    return makeStreamAudio(soundsDir, log, makeEffectStreams(effectParent));
}

} // namespace ember
