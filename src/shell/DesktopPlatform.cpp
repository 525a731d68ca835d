/*
 * Answers the app's platform requests with Qt's desktop facilities: log lines go to stderr, device
 * facts come from the system and the primary screen, usage events become lines in a file, and a
 * shared picture becomes files plus clipboard content. The usage tracker and the share sheet turn
 * a failed write into a log line, and the app carries on. Handlers for exit and activation hang on
 * the application object, which must exist before they are registered. Audio is answered with
 * objects that do nothing.
 */
#include "shell/DesktopPlatform.h"

#include "shell/AtomicFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cstdio>

namespace ember {

void StderrLog::write(const QString& line) {
    // The bytes need a name of their own, because constData() points into them during the print.
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "emberlord: %s\n", bytes.constData());
    std::fflush(stderr);
}

QString DesktopDevice::manufacturer() const {
    return QSysInfo::kernelType() + u' ' + QSysInfo::prettyProductName();
}

// Qt gives the size in device-independent pixels, so the ratio turns it into physical ones: a
// height of 1080 at ratio 2 gives 2160. Without a screen the result is 0, which a caller must not
// divide by.
double DesktopDevice::resolutionY() const {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->size().height() * s->devicePixelRatio();
    return 0;
}

void DesktopDevice::onExiting(std::function<void()> handler) {
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, std::move(handler));
}

void DesktopDevice::onActivated(std::function<void()> handler) {
    // The signal comes for each change of state, so the lambda passes on only the change to
    // active. Registering again adds a handler and does not replace the earlier one.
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
                        .arg(account, m_lines.path()));
}

void LocalUsageTracker::pageView(const QString& page) {
    const QJsonObject event{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("page"), page}};
    // Compact JSON escapes line breaks inside strings, so the added newline is the only one and
    // each event stays on one line.
    const QString error =
        m_lines.append(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
    // A full disk fails every event until space is freed: the first failure
    // is logged, the rest of that run of failures is not.
    if (!error.isEmpty() && !m_failed)
        m_log.write(QStringLiteral("usage events cannot be written to %1: %2; further events "
                                   "are dropped silently until one can be written")
                        .arg(m_lines.path(), error));
    // A success clears the flag, so the next failure is logged again: fail, fail, success, fail
    // gives two log lines.
    m_failed = !error.isEmpty();
}

void DesktopBrowser::open(const QString& url, const QString&) {
    // A desktop browser opens every address in a new window or tab anyway.
    QDesktopServices::openUrl(QUrl(url));
}

// Only builds the path; shareSheet() makes the folder it was given when a picture is shared.
QString sharedPicturesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
           QStringLiteral("/Emberlord");
}

QString folderForUser(const QString& folder) {
    const QString home = QDir::homePath();
    const QString clean = QDir::cleanPath(folder);
    // The slash after the home path keeps a sibling out: with home /home/cook, /home/cook/Pictures
    // becomes ~/Pictures, while /home/cook2/Pictures stays as it is. The home folder itself is
    // also shown in full.
    if (home != u'/' && clean.startsWith(home + u'/'))
        return QStringLiteral("~") + clean.mid(home.size());
    return clean;
}

QString DesktopShare::shareSheet(const Sheet& sheet) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A picture that cannot be saved is not lost without a word: it goes
    // to the clipboard instead, and the user is told.
    const auto failed = [&](const QString& why) {
        m_log.write(QStringLiteral("share: the picture was not saved: ") + why);
        if (clipboard)
            clipboard->setImage(sheet.image);
        // Both values go into one arg() call, so a percent sign in the folder's name is not taken
        // for the second placeholder.
        return QCoreApplication::translate("DesktopShare",
                                           "Could not save to %1 (%2) · picture copied instead")
            .arg(m_shownAs, why);
    };
    if (!QDir().mkpath(m_folder))
        return failed(QStringLiteral("the folder cannot be made"));
    // The picture and its text share this stem, taken from the clock once so that their names
    // match; the milliseconds keep quick successive shares apart.
    const QString stem =
        m_folder + QStringLiteral("/Emberlord-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!sheet.image.save(&buffer, "PNG"))
            return failed(QStringLiteral("the picture cannot be encoded"));
    }
    // Written whole or not at all: a full disk leaves no half picture.
    if (const QString error = writeFileAtomically(stem + QStringLiteral(".png"), png);
        !error.isEmpty())
        return failed(error);
    // By now the picture is stored, so a failure here is only logged and the share still counts as
    // done.
    const QString textError =
        writeFileAtomically(stem + QStringLiteral(".txt"),
                            sheet.subject.toUtf8() + "\n\n" + sheet.message.toUtf8() + "\n");
    if (!textError.isEmpty())
        m_log.write(QStringLiteral("share: the message was not saved beside the picture: ") +
                    textError);
    // Comes after the last exit through failed(), so the text cannot replace a picture put on the
    // clipboard there.
    if (clipboard)
        clipboard->setText(sheet.message);
    m_log.write(QStringLiteral("shared: %1.png (message copied to the clipboard)").arg(stem));
    return QCoreApplication::translate("DesktopShare", "Saved to %1 · message copied")
        .arg(m_shownAs);
}

namespace {

class SilentPlayback final : public Playback {
public:
    void stop() override {}
    void setVolume(double) override {}
    // Playback reads as already over from the start, so a caller that waits for the end does not
    // wait.
    bool isPlaying() const override { return false; }
};

class SilentSound final : public Sound {
public:
    std::shared_ptr<Playback> play(int, double) override {
        return std::make_shared<SilentPlayback>();
    }
};

} // namespace

// Any name gives a usable object, never null, so callers can load and play as they would with real
// audio.
std::shared_ptr<Sound> SilentAudio::load(const QString&) {
    return std::make_shared<SilentSound>();
}

} // namespace ember
