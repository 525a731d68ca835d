#pragma once

#include "platform/Device.h"
#include "platform/Photos.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "shell/AppendedLines.h"

#include <QString>

namespace ember {

class StderrLog final : public DebugLog {
public:
    void write(const QString& line) override;
};

// The computer as the app's device: its manufacturer string is the operating
// system's name, its resolution the primary screen's height.
class DesktopDevice final : public Device {
public:
    QString manufacturer() const override;
    double resolutionY() const override;
    void setRunInBackground(bool) override {} // a desktop app always runs on
    void onExiting(std::function<void()> handler) override;
    void onActivated(std::function<void()> handler) override;
    void setAccessibility(const QString& name, const QString& description) override;
    QString accessibleName() const { return m_name; }
    QString accessibleDescription() const { return m_description; }

private:
    QString m_name, m_description;
};

// Usage events as JSON lines in a file of the data folder; the file is moved
// to "<name>.1" when it reaches its size cap, so it never grows without bound.
// A line is either appended whole or not at all (a full disk never leaves half
// a line; AppendedLines), and a run of failed events is logged once. Events
// are not synced one by one: they come with the user's every move, and the
// last few are worth less than a pause on the event thread.
class LocalUsageTracker final : public UsageTracker {
public:
    LocalUsageTracker(QString path, DebugLog& log, qint64 capBytes = 1 << 20,
                      FileCalls& calls = realFileCalls())
        : m_lines(std::move(path), capBytes, AppendedLines::Sync::Never, log, calls), m_log(log) {}
    void configure(const QString& account, const QString& mode) override;
    void pageView(const QString& page) override;

private:
    AppendedLines m_lines;
    DebugLog& m_log;
    bool m_failed = false;
};

class DesktopBrowser final : public Browser {
public:
    void open(const QString& url, const QString& target) override;
};

// Game services and advertisements do not exist on the desktop.
class NoGameCenter final : public GameCenter {
public:
    bool isSupported() override { return false; }
    void create() override {}
    bool isAvailable() override { return false; }
    void authenticateLocalPlayer() override {}
    void reportScore(const QString&, qint64) override {}
    void showLeaderboard(const QString&) override {}
};

class NoGooglePlayGames final : public GooglePlayGames {
public:
    bool isSupported() override { return false; }
    void create() override {}
    void signIn() override {}
    bool isSignedIn() override { return false; }
    void submitScore(const QString&, qint64) override {}
    void showAllLeaderboards() override {}
    void setHandlers(Handlers) override {}
};

class NoAdNetwork final : public AdNetwork {
public:
    bool isSupported() override { return false; }
    void init(const QStringList&) override {}
    void setHandlers(Handlers) override {}
    bool requestInterstitial(const QStringList&, bool) override { return false; }
};

// Where shared pictures go: "Emberlord" in the user's pictures folder, the
// one XDG_PICTURES_DIR names in user-dirs.dirs (~/Pictures without one).
QString sharedPicturesFolder();
// A folder as the user is told of it: under the home folder as "~/...".
QString folderForUser(const QString& folder);

// The desktop's share sheet: the picture is saved as a PNG, with the message
// in a text file beside it, in the folder (sharedPicturesFolder()), and the
// message is copied to the clipboard.
class DesktopShare final : public SocialShare {
public:
    DesktopShare(QString folder, DebugLog& log)
        : m_folder(std::move(folder)), m_log(log), m_shownAs(folderForUser(m_folder)) {}
    bool isSupported() override { return true; }
    void create() override {}
    bool isShareSheetAvailable() override { return true; }
    QString shareSheet(const Sheet& sheet) override;
    // The social networks' composers and Instagram live on phones.
    bool isNetworkAvailable(Network) override { return false; }
    void compose(Network, const Post&, std::function<void(bool)>) override {}
    bool shareToInstagram(const QImage&, const QString&, const QString&, const QString&) override {
        return false;
    }

private:
    QString m_folder;
    DebugLog& m_log;
    QString m_shownAs;
};

// A desktop window does not turn with the screen.
class FixedOrientation final : public Orientation {
public:
    void setLandscape() override {}
    void onChanging(std::function<bool()>) override {}
};

// Cook notices that go nowhere (until the desktop's are wired in).
class NoCookNotices final : public CookNotices {
public:
    void sideEnded(int, const QString&, bool) override {}
    void cookingChanged(bool) override {}
};

// Sound that plays nothing: for machines without an audio device.
class SilentAudio final : public AudioOutput {
public:
    std::shared_ptr<Sound> load(const QString& name) override;
};

} // namespace ember
