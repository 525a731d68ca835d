// emberlord: the desktop program.

#include "app/GrillBoard.h"
#include "engine/Art.h"
#include "engine/Gestures.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SceneDump.h"
#include "engine/Tween.h"
#include "shell/AnalyticsTracker.h"
#include "shell/AssetsDir.h"
#include "shell/AtomicFile.h"
#include "shell/BoardWindow.h"
#include "shell/CookHistoryFile.h"
#include "shell/CookStateFile.h"
#include "shell/DesktopNotices.h"
#include "shell/DesktopPlatform.h"
#include "shell/IniRecordStore.h"
#include "shell/KeyboardFocus.h"
#include "shell/Language.h"
#include "shell/LateHttp.h"
#include "shell/LateMedia.h"
#include "shell/PictureFiles.h"
#include "shell/ScaledClock.h"
#include "shell/SceneAccessibility.h"
#include "shell/SingleInstance.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <variant>

namespace {

int g_dumpSignal[2] = {-1, -1};

void onDumpSignal(int) {
    const char c = 'd';
    [[maybe_unused]] ssize_t n = ::write(g_dumpSignal[0], &c, 1);
}

int g_quitSignal[2] = {-1, -1};

void onQuitSignal(int) {
    const char c = 'q';
    [[maybe_unused]] ssize_t n = ::write(g_quitSignal[0], &c, 1);
}

std::unique_ptr<QSocketNotifier> watchQuitSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_quitSignal) != 0) {
        std::perror("emberlord: socketpair");
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(g_quitSignal[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [] {
        char c;
        [[maybe_unused]] ssize_t n = ::read(g_quitSignal[1], &c, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    return notifier;
}

// On SIGUSR1 the scene, as dump() writes it, goes to the file atomically,
// once the notifier is enabled. Null when the signal cannot be watched.
std::unique_ptr<QSocketNotifier> watchDumpSignal(const QString& file, ember::DebugLog& log,
                                                 std::function<QByteArray()> dump) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_dumpSignal) != 0) {
        std::perror("emberlord: socketpair");
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(g_dumpSignal[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [file, &log, dump = std::move(dump)] {
                         char c;
                         [[maybe_unused]] ssize_t n = ::read(g_dumpSignal[1], &c, 1);
                         const QString error = ember::writeFileAtomically(file, dump());
                         if (!error.isEmpty())
                             log.write(QStringLiteral("scene dump failed: %1").arg(error));
                     });
    // Nothing is answered before the board is there to dump: a signal that
    // comes earlier waits in the pair until enable() is called.
    notifier->setEnabled(false);
    struct sigaction sa {};
    sa.sa_handler = onDumpSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);
    // A launcher may have started us with the signal blocked (the mask is
    // inherited across exec); blocked, it would never be taken.
    sigset_t dumpSet;
    sigemptyset(&dumpSet);
    sigaddset(&dumpSet, SIGUSR1);
    pthread_sigmask(SIG_UNBLOCK, &dumpSet, nullptr);
    return notifier;
}

// Usage events go to the analytics service when an account and its secret
// are configured (analytics then points at it), else to a file in the data
// folder.
std::unique_ptr<ember::UsageTracker> makeTracker(const ember::Settings& settings,
                                                 ember::HttpClient& http, const QString& dataDir,
                                                 ember::DebugLog& log,
                                                 ember::AnalyticsTracker*& analytics) {
    if (!ember::AnalyticsTracker::configured(settings))
        return std::make_unique<ember::LocalUsageTracker>(
            dataDir + QStringLiteral("/usage-events.jsonl"), log);
    auto a = std::make_unique<ember::AnalyticsTracker>(
        http, log, dataDir + QStringLiteral("/analytics-client-id"), settings.analyticsEndpoint,
        settings.analyticsApiSecret);
    analytics = a.get();
    return a;
}

// Every service of the desktop the board talks to, the display aside.
struct DesktopServices {
    DesktopServices(const QString& dataDir, const ember::Settings& settings,
                    ember::DebugLog& debugLog, const QString& assets, const QString& cameraImage)
        : log(debugLog), records(dataDir, log),
          http(ember::LateHttp::moduleFile(
                   ember::LateHttp::moduleBeside(QCoreApplication::applicationDirPath())),
               log),
          tracker(makeTracker(settings, http, dataDir, log, analytics)),
          media(ember::LateMedia::moduleFile(
                    ember::LateMedia::moduleBeside(QCoreApplication::applicationDirPath())),
                assets + QStringLiteral("/sounds"), cameraImage, log),
          share(ember::sharedPicturesFolder(), log),
          history(dataDir + QStringLiteral("/cook-history.jsonl"), log),
          cookState(dataDir + QStringLiteral("/cook-state.json"), log) {}
    ember::Platform platform(ember::Display& display) {
        return {device,      display,        records,    log,      *tracker,
                browser,     gameCenter,     googlePlay, ads,      media.audio(),
                share,       media.camera(), pictures,   gestures, http,
                orientation, notices,        history,    cookState};
    }

    ember::DebugLog& log;
    ember::DesktopDevice device;
    ember::IniRecordStore records;
    // Qt Network, in a module of its own, is loaded on the first request.
    ember::LateHttp http;
    ember::AnalyticsTracker* analytics = nullptr;
    std::unique_ptr<ember::UsageTracker> tracker;
    ember::DesktopBrowser browser;
    ember::NoGameCenter gameCenter;
    ember::NoGooglePlayGames googlePlay;
    ember::NoAdNetwork ads;
    // The sounds and the camera, made once the first frame is shown.
    ember::LateMedia media;
    ember::DesktopShare share;
    ember::DesktopPictureReader pictures;
    ember::StageGestures gestures;
    ember::FixedOrientation orientation;
    // Told once the window exists; the notices ask it whether it is in
    // front, raise it and ask for attention.
    ember::BoardWindow* window = nullptr;
    ember::DesktopNotices notices{log,
                                  [this] {
                                      return window && window->isActive() &&
                                             !(window->windowStates() & Qt::WindowMinimized);
                                  },
                                  [this](const QString& activationToken) {
                                      if (window)
                                          ember::bringToFront(*window, activationToken);
                                  },
                                  [this] {
                                      if (window)
                                          window->alert(0);
                                  }};
    ember::CookHistoryFile history;
    ember::CookStateFile cookState;
};

// The events still queued go out before the program ends, for at most two
// seconds: a request only leaves while the event loop runs.
void sendLastEvents(ember::AnalyticsTracker& analytics) {
    analytics.flush();
    QDeadlineTimer deadline(2000);
    while (analytics.requestsUnderWay() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void loadFonts(ember::DebugLog& log) {
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                             "DejaVuSansCondensed-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(dir + QLatin1String(file)) < 0)
            log.write(
                QStringLiteral("font %1%2 could not be loaded").arg(dir, QLatin1String(file)));
    }
}

// The pictures a layout file names (each node's art and first frame), or
// none when it cannot be read: building the board reports that properly.
QStringList artNamedIn(const QString& layoutFile) {
    QFile f(layoutFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList refs;
    const std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
        if (const QJsonValue art = node.value(QLatin1String("art")); art.isString())
            refs << art.toString();
        if (const QJsonArray frames = node.value(QLatin1String("frames")).toArray();
            !frames.isEmpty())
            refs << frames.first().toObject().value(QLatin1String("art")).toString();
        for (const QJsonValue child : node.value(QLatin1String("children")).toArray())
            walk(child.toObject());
    };
    walk(QJsonDocument::fromJson(f.readAll()).object());
    refs.removeAll(QString());
    return refs;
}

// The first frame is the title at the size the first window will have.
void prefetchTitleArt(ember::ArtLibrary& art, const QString& assets) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double ratio = screen->devicePixelRatio();
    const QSize first = ember::BoardWindow::firstSize(screen->availableGeometry().size(), ratio);
    const double scale = std::min(first.width() / double(ember::BoardWindow::kDesignWidth),
                                  first.height() / double(ember::BoardWindow::kDesignHeight)) *
                         ratio;
    std::vector<QString> refs;
    for (const QString& ref : artNamedIn(assets + QStringLiteral("/layouts/titleScreen.json"))) {
        try {
            art.get(ref);
            refs.push_back(ref);
        } catch (const ember::AssetError&) {
        }
    }
    // Start-up turns smoothing off before anything is drawn.
    art.prefetch(refs, scale, false);
}

// The moves are timed and placed for the window: snapped to its device
// pixels, held while a frame waits for new pictures, and looked ahead to
// their ends so that a frame draws all of a screen's new pictures at once.
void moveWith(ember::BoardWindow& window, ember::Tweener& tweener) {
    window.onPixelStep([&tweener](double step) { tweener.setPixelStep(step); });
    window.onFrameHeld([&tweener](double ms) { tweener.postpone(ms); });
    window.onLookAhead([&tweener](const std::function<void()>& fn) { tweener.atEnds(fn); });
}

// The title screen alone, as the board places it, or null (with a line on
// standard error) when its layout is broken.
std::unique_ptr<ember::Scene> titleScene(ember::Runtime& runtime) {
    try {
        return std::make_unique<ember::Scene>(
            ember::loadLayout(runtime.layoutsDir, QStringLiteral("titleScreen.json"), runtime.art));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "emberlord: cannot start: %s\n", e.what());
        return nullptr;
    }
}

// A step of the start-up that runs inside the event loop: a failure there
// ends the loop cleanly (records, sounds and the lock are released by their
// owners) rather than leaving it by exit(). False when it failed.
bool startStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "emberlord: cannot start: %s\n", e.what());
        QCoreApplication::exit(1);
        return false;
    }
}

// Where libwayland would connect: WAYLAND_DISPLAY (wayland-0 when unset) in
// the runtime folder, or as it is when it is a path. Empty when there is no
// runtime folder to look in.
QString waylandSocket() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (name.startsWith(u'/'))
        return name;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + u'/' + name;
}

// Why no window can be opened, or empty when one of the window systems Qt
// would try (QT_QPA_PLATFORM's list, or Wayland and then X11) has a display:
// Qt would otherwise abort the process with a page about its plugins.
QString whyNoDisplay() {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const QString socket = waylandSocket();
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_SOCKET") ||
                         (!socket.isEmpty() && QFileInfo::exists(socket));
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    const QList<QByteArray> platforms =
        qpa.isEmpty() ? QList<QByteArray>{"wayland", "xcb"} : qpa.split(';');
    QStringList missing;
    for (const QByteArray& platform : platforms) {
        const QByteArray name = platform.split(':').constFirst();
        if (name == "xcb" ? x11 : !name.startsWith("wayland") || wayland)
            return {};
        QString why = QStringLiteral("DISPLAY is not set");
        if (name != "xcb" && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            why = QStringLiteral("WAYLAND_DISPLAY is not set");
        else if (name != "xcb" && socket.isEmpty())
            why = QStringLiteral("XDG_RUNTIME_DIR is not set");
        else if (name != "xcb")
            why = QStringLiteral("no Wayland compositor at ") + socket;
        if (!missing.contains(why))
            missing << why;
    }
    if (missing == QStringList{QStringLiteral("WAYLAND_DISPLAY is not set"),
                               QStringLiteral("DISPLAY is not set")})
        return QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set");
    return missing.join(QStringLiteral(" and "));
}

// Settings of Qt's own, made before it starts.
void tuneQt() {
    // Qt's own event dispatcher does less work per wake-up than the GLib one,
    // and a grill timer wakes up six times a second while it counts.
    qputenv("QT_NO_GLIB", "1");
}

// What the command line asks for.
struct Options {
    std::optional<QString> dataDir; // unset: the per-user folder
    std::optional<QString> config;
    double timeScale = 1;
    std::optional<QString> sceneDump;
    QString cameraImage;
    std::optional<QString> language;
};

// The value of --language on the command line (--language de or
// --language=de), read before anything else: the help and the errors of the
// command line are worded in the language it chooses.
std::optional<QString> languageOption(int argc, char** argv) {
    std::optional<QString> found;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--")
            break;
        if (arg == u"--language" && i + 1 < argc)
            found = QString::fromLocal8Bit(argv[++i]);
        else if (arg.startsWith(u"--language="))
            found = arg.section(u'=', 1);
    }
    return found;
}

// The program's folder, known before the application object is made.
QString programDir() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

// The settings file: --config's, or the per-user one.
QString configFileOf(const Options& options) {
    return options.config ? *options.config
                          : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                QStringLiteral("/emberlord.ini");
}

// The translation of the language the texts are shown in, chosen first: the
// command line's help and errors are worded in it already. --language naming
// a language that is not shipped is said once; the texts stay English.
ember::Translation loadLanguage(int argc, char** argv) {
    const QString dir = ember::findTranslationsDir(programDir());
    const std::optional<QString> asked = languageOption(argc, argv);
    const ember::LanguageChoice choice = ember::chooseLanguage(
        asked, [](const char* name) { return qEnvironmentVariable(name); },
        ember::shippedLanguages(dir));
    if (choice.optionUnknown)
        std::fprintf(stderr,
                     "emberlord: there is no translation for --language %s; showing English\n",
                     qPrintable(*asked));
    return ember::Translation(dir, choice);
}

// The errors QCommandLineParser words itself, in the user's language.
QString parserError(const QString& error, const ember::Translation& tr) {
    struct Known {
        const char* pattern;
        const char* text;
    };
    static const Known kKnown[] = {
        {"^Unknown option '(.*)'\\.$", QT_TRANSLATE_NOOP("Options", "Unknown option '%1'.")},
        {"^Unknown options: (.*)\\.$", QT_TRANSLATE_NOOP("Options", "Unknown options: %1.")},
        {"^Missing value after '(.*)'\\.$",
         QT_TRANSLATE_NOOP("Options", "Missing value after '%1'.")},
        {"^Unexpected value after '(.*)'\\.$",
         QT_TRANSLATE_NOOP("Options", "Unexpected value after '%1'.")},
    };
    for (const Known& k : kKnown)
        if (const QRegularExpressionMatch m =
                QRegularExpression(QLatin1String(k.pattern)).match(error);
            m.hasMatch())
            return tr.translate("Options", k.text).arg(m.captured(1));
    return error;
}

// The options, or the exit status of a run that ends here: 0 after --help,
// 2 after a mistyped option or a value out of range (with one line on
// standard error). They are read before the window system is opened, so that
// --help and a mistyped option answer even without a display.
std::variant<Options, int> parseOptions(int argc, char** argv, const ember::Translation& tr) {
    QCommandLineParser cli;
    cli.setApplicationDescription(tr.translate("Options", "Emberlord, the grill timer."));
    const QCommandLineOption helpOpt({QStringLiteral("h"), QStringLiteral("help")},
                                     tr.translate("Options", "Show these options."));
    cli.addOption(helpOpt);
    const QCommandLineOption dataDirOpt(
        QStringLiteral("data-dir"),
        tr.translate("Options", "Where the records and usage events live."), QStringLiteral("DIR"));
    const QCommandLineOption configOpt(QStringLiteral("config"),
                                       tr.translate("Options", "An INI file of settings."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption timeScaleOpt(
        QStringLiteral("time-scale"),
        tr.translate("Options", "Run the clock N times faster (N from 0.01 to 10000)."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dumpOpt(
        QStringLiteral("scene-dump"),
        tr.translate("Options", "On SIGUSR1, write the scene as JSON to FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption cameraOpt(QStringLiteral("camera-image"),
                                       tr.translate("Options", "The camera delivers this picture."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption languageOpt(
        QStringLiteral("language"),
        tr.translate("Options",
                     "Show the texts in this language (en, de, es), whatever the system's."),
        QStringLiteral("CODE"));
    cli.addOptions({dataDirOpt, configOpt, timeScaleOpt, dumpOpt, cameraOpt, languageOpt});
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!cli.parse(args)) {
        std::fprintf(stderr, "emberlord: %s\n", qPrintable(parserError(cli.errorText(), tr)));
        return 2;
    }
    if (cli.isSet(helpOpt)) {
        // The parser's own two headings, in the user's language too.
        QStringList lines = cli.helpText().split(u'\n');
        for (QString& line : lines) {
            if (line.startsWith(QStringLiteral("Usage: ")))
                line =
                    tr.translate("Options", "Usage: %1 [options]").arg(QStringLiteral("emberlord"));
            else if (line == u"Options:")
                line = tr.translate("Options", "Options:");
        }
        std::fputs(qPrintable(lines.join(u'\n')), stdout);
        return 0;
    }
    // Far outside this range the clock's arithmetic and Qt's timer intervals
    // overflow (the window would freeze or never wake); not a number or an
    // infinity is refused by the same test.
    constexpr double kMinTimeScale = 0.01;
    constexpr double kMaxTimeScale = 10000;
    bool scaleOk = false;
    const double timeScale = cli.value(timeScaleOpt).toDouble(&scaleOk);
    if (!scaleOk || !(timeScale >= kMinTimeScale && timeScale <= kMaxTimeScale)) {
        std::fprintf(
            stderr, "emberlord: %s\n",
            qPrintable(
                tr.translate("Options", "--time-scale needs a number from %1 to %2, not \"%3\"")
                    .arg(kMinTimeScale)
                    .arg(kMaxTimeScale)
                    .arg(cli.value(timeScaleOpt))));
        return 2;
    }
    // An empty folder name would put the records in the current folder.
    if (cli.isSet(dataDirOpt) && cli.value(dataDirOpt).isEmpty()) {
        std::fprintf(stderr, "emberlord: %s\n",
                     qPrintable(tr.translate("Options", "--data-dir needs a folder name")));
        return 2;
    }
    Options o;
    if (cli.isSet(dataDirOpt))
        o.dataDir = cli.value(dataDirOpt);
    if (cli.isSet(configOpt))
        o.config = cli.value(configOpt);
    o.timeScale = timeScale;
    if (cli.isSet(dumpOpt))
        o.sceneDump = cli.value(dumpOpt);
    o.cameraImage = cli.value(cameraOpt);
    if (cli.isSet(languageOpt))
        o.language = cli.value(languageOpt);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    tuneQt();
    QCoreApplication::setApplicationName(QStringLiteral("Emberlord"));
    ember::Translation translation = loadLanguage(argc, argv);
    const std::variant<Options, int> parsed = parseOptions(argc, argv, translation);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const Options& options = std::get<Options>(parsed);

    // Without a display Qt's window system aborts the process with a long
    // message; say in one line what is missing instead.
    if (const QString why = whyNoDisplay(); !why.isEmpty()) {
        std::fprintf(
            stderr, "emberlord: %s\n",
            qPrintable(translation
                           .translate("Options", "no display to open a window on (%1); start "
                                                 "it from a desktop session")
                           .arg(why)));
        return 1;
    }
    // No Qt Widgets: the one dialog, the camera's file chooser, is a program
    // of its own.
    QGuiApplication app(argc, argv);
    translation.install();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Emberlord"));
    // The window's Wayland app id, by which the compositor finds the desktop
    // entry and its icon, whatever the program file is called.
    QGuiApplication::setDesktopFileName(QStringLiteral("emberlord"));

    ember::StderrLog log;
    const QString dataDir = options.dataDir
                                ? QDir(*options.dataDir).absolutePath()
                                : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    // The title's pictures are drawn on worker threads while the rest of the
    // app is built, so that its first frame does not wait for them; they
    // start before the single-instance check, which reads and writes nothing
    // of theirs (a second start waits for them before it leaves).
    const QString assets = ember::findAssetsDir();
    ember::ArtLibrary art(assets + QStringLiteral("/art"));
    prefetchTitleArt(art, assets);

    // Taken before anything writes to the data folder and held until the end:
    // a second start on a folder in use brings this one's window forward and
    // leaves without writing.
    ember::SingleInstance instance(dataDir, log);
    if (instance.role() == ember::SingleInstance::Role::Raised)
        return 0;
    if (instance.role() == ember::SingleInstance::Role::Unanswered)
        return 1;

    ember::ScaledClock clock(options.timeScale);
    ember::Scheduler scheduler(clock);
    ember::Tweener tweener(scheduler);
    ember::Renderer renderer(art);

    // The window is shown before the board is built: the window system maps
    // it while the fonts, the settings, the services and the board are made,
    // and its first exposure waits for the board's scene.
    ember::BoardWindow window(renderer, scheduler, clock);
    moveWith(window, tweener);
    // The scene dump is asked for by a signal, whose default action would
    // end the program: it is watched from before the window shows. It is
    // answered from the event loop once the board is there; a request that
    // comes before waits for it.
    std::function<QByteArray()> dumpNow;
    std::unique_ptr<QSocketNotifier> dumpNotifier;
    if (options.sceneDump) {
        dumpNotifier = watchDumpSignal(*options.sceneDump, log, [&] { return dumpNow(); });
        if (!dumpNotifier)
            return 1;
    }
    window.fitToScreen();
    window.show();

    loadFonts(log);
    const ember::Settings settings =
        ember::loadSettings(configFileOf(options), log, options.config.has_value());

    ember::Runtime runtime{scheduler, tweener,          art, assets + QStringLiteral("/layouts"),
                           {},        options.timeScale};

    // The window is the display.
    struct DisplayProxy final : ember::Display {
        ember::BoardWindow* window = nullptr;
        void setScaleMode(ember::ScaleMode m) override { window->setScaleMode(m); }
        void setSmoothing(bool on) override { window->setSmoothing(on); }
    } display;
    display.window = &window;
    DesktopServices services(dataDir, settings, log, assets, options.cameraImage);
    services.window = &window;
    ember::Platform platform = services.platform(display);
    // The first frame is the title alone, the board's own first frame
    // pixel for pixel; the board is built right after it is on screen,
    // before any event can reach the window, and takes its place.
    std::unique_ptr<ember::Scene> title = titleScene(runtime);
    if (!title)
        return 1;
    renderer.setQuality(ember::RenderQuality::Low); // as the board's start-up has it
    window.setScene(*title);

    std::unique_ptr<ember::GrillBoard> board;
    std::unique_ptr<ember::KeyboardFocus> focus;
    std::unique_ptr<ember::SceneAccessibility> accessibility;
    // The window outlives the board: it lets go of the board's scene before
    // the board goes.
    struct SceneRelease {
        ember::BoardWindow& window;
        ~SceneRelease() { window.releaseScene(); }
    } const sceneRelease{window};
    bool quitting = false;
    // The board is built inside the event loop, after the first frame.
    const auto startBoard = [&] {
        board = std::make_unique<ember::GrillBoard>(platform, runtime, settings);
        window.setGestures(&services.gestures);
        window.onEscape([&] { return board->escapeTarget(); });
        window.onPage([&] { return board->pageOnTop(); });
        window.onKitchenKey([&] { return board->toggleKitchenView(); });
        // The keyboard's focus: Tab, the arrows, Enter and Space, and a ring
        // around the focused button.
        focus = std::make_unique<ember::KeyboardFocus>(
            board->root(), [&window](QPointF at) { window.clickAt(at); });
        focus->setDefaultButton([&] { return board->keyboardDefault(); });
        window.setKeyboardFocus(focus.get());
        // Closing mid-cook asks first; with nothing on the heat it just closes.
        window.onCloseRequest([&] {
            return quitting || board->mayClose([&] {
                quitting = true;
                window.close();
            });
        });
        // A picture dropped on the window is a photo to frame: the camera
        // hands it to the photo screen.
        window.onPictureDropped([&](const QString& file) {
            services.media.camera().deliverNext(file);
            board->pictureOffered();
        });
        dumpNow = [&] {
            return ember::dumpScene(board->root(), clock.nowMs(), window.deviceMapping(),
                                    focus->ringShown() ? focus->focused() : nullptr, &art);
        };
        if (dumpNotifier)
            dumpNotifier->setEnabled(true);
        // Screen readers see the scene through the window's accessibility
        // tree, and are told where the keyboard's focus is.
        accessibility = ember::installSceneAccessibility(
            window, *board, [&window](QPointF at) { window.clickAt(at); });
        focus->onFocusChanged(
            [&accessibility](ember::Node* node) { accessibility->focusChanged(node); });
        window.onPumped([&] {
            accessibility->sceneChanged();
            focus->sceneChanged();
            window.setFocusRing(focus->ringArea());
        });
        board->shown();
        window.setScene(board->scene());
        window.pump();
    };
    window.onFirstPainted([&] { startStep(startBoard); });
    // SIGTERM and SIGINT end the app as a quit does: the event loop ends and
    // everything is put away by its owner.
    const std::unique_ptr<QSocketNotifier> quitNotifier = watchQuitSignals();
    if (!quitNotifier)
        return 1;
    instance.raiseOnRequest(window);

    // Only the first frame's pictures are read before it is shown; the rest
    // follow at once, and a broken one stops the app as at start-up.
    window.onFirstFrame([&] {
        if (!startStep([&] { art.loadAll(); }))
            return;
        // The sounds and the camera on the next turn, once the pictures
        // are under way.
        QTimer::singleShot(0, &window, [&services] { services.media.load(); });
    });
    window.prepareFirstFrame();
    const int status = app.exec();
    if (services.analytics)
        sendLastEvents(*services.analytics);
    return status;
}
