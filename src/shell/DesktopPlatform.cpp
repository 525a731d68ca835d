#include "shell/DesktopPlatform.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

#include <cstdio>

namespace ember {

void StderrLog::write(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "emberlord: %s\n", bytes.constData());
    std::fflush(stderr);
}

QString DesktopDevice::manufacturer() const {
    return QSysInfo::kernelType() + u' ' + QSysInfo::prettyProductName();
}

double DesktopDevice::resolutionY() const {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->size().height() * s->devicePixelRatio();
    return 0;
}

void DesktopDevice::onExiting(std::function<void()> handler) {
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, std::move(handler));
}

void DesktopDevice::onActivated(std::function<void()> handler) {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp,
                     [h = std::move(handler)](Qt::ApplicationState s) {
                         if (s == Qt::ApplicationActive)
                             h();
                     });
}

void DesktopDevice::setAccessibility(const QString& name, const QString& description) {
    m_name = name;
    m_description = description;
}

void LocalUsageTracker::configure(const QString& account, const QString&) {
    if (!account.isEmpty())
        m_log.write(QStringLiteral("analytics account %1 set; this build keeps usage events in %2")
                        .arg(account, m_path));
}

void LocalUsageTracker::pageView(const QString& page) {
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    if (info.exists() && info.size() >= m_cap) {
        const QString old = m_path + QStringLiteral(".1");
        QFile::remove(old);
        QFile::rename(m_path, old);
    }
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (!m_failed)
            m_log.write(QStringLiteral("usage events cannot be written to %1: %2")
                            .arg(m_path, f.errorString()));
        m_failed = true;
        return;
    }
    const QJsonObject line{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("page"), page}};
    f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

void DesktopBrowser::open(const QString& url, const QString&) {
    // A desktop browser opens every address in a new window or tab anyway.
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopShare::shareSheet(const Sheet& sheet) {
    if (!QDir().mkpath(m_folder)) {
        m_log.write(QStringLiteral("share: cannot create %1").arg(m_folder));
        return;
    }
    const QString stem =
        m_folder + QStringLiteral("/Emberlord-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!sheet.image.save(stem + QStringLiteral(".png"), "PNG")) {
        m_log.write(QStringLiteral("share: the picture could not be saved as %1.png").arg(stem));
        return;
    }
    QFile text(stem + QStringLiteral(".txt"));
    if (text.open(QIODevice::WriteOnly))
        text.write(sheet.subject.toUtf8() + "\n\n" + sheet.message.toUtf8() + "\n");
    else
        m_log.write(QStringLiteral("share: the message could not be saved beside the picture"));
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(sheet.message);
    m_log.write(QStringLiteral("shared: %1.png (message copied to the clipboard)").arg(stem));
}

namespace {

class SilentPlayback final : public Playback {
public:
    void stop() override {}
    void setVolume(double) override {}
    bool isPlaying() const override { return false; }
};

class SilentSound final : public Sound {
public:
    std::shared_ptr<Playback> play(int, double) override {
        return std::make_shared<SilentPlayback>();
    }
};

} // namespace

std::shared_ptr<Sound> SilentAudio::load(const QString&) {
    return std::make_shared<SilentSound>();
}

} // namespace ember
