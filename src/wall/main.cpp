// emberlord-wall: the photo wall's server, and its moderators' commands.
//
//   emberlord-wall [serve] [--listen HOST:PORT] [--database FILE-or-URL] [--public-base HOST/PATH]
//                  [limits, see --help] [--trusted-proxy ADDRESS[/PREFIX]]... [--new-wall]
//   emberlord-wall list [--database FILE-or-URL]
//   emberlord-wall remove NAME... [--database FILE-or-URL]

#include "wall/HttpServer.h"
#include "wall/Log.h"
#include "wall/SqlPhotoStore.h"
#include "wall/WallPage.h"
#include "wall/WallService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

using namespace ember::wall;

namespace {

// The two ends of the socket pair that serve() makes: onSignal() writes to [1], and a notifier in
// the event loop watches [0]. Both are global because a signal handler is given nothing but the
// signal's number. They stay -1 for the commands that do not serve.
int g_signalPipe[2] = {-1, -1};

// How long one statement, or a wait for a lock, may take in the server.
constexpr std::chrono::milliseconds kStatementTimeout{2000};

// Runs in signal context, where few calls are permitted: write() is one of them, while Qt calls,
// allocation and stdio are not. The result is taken into a variable only to keep the compiler
// quiet, as a handler could do nothing about a failed write.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// The flush makes each line appear at once even when the output is a pipe or a file, which stdio
// would otherwise buffer until the program ends.
void say(FILE* to, const QString& line) {
    std::fputs(qPrintable(line + u'\n'), to);
    std::fflush(to);
}

// Returns the exit status 1, so a command can print its reason and end with one "return
// fail(...)". Callers that return something else, such as readServeSettings(), ignore the value
// and use it for the message alone.
int fail(const QString& line) {
    say(stderr, QStringLiteral("emberlord-wall: ") + line);
    return 1;
}

// "512K", "2G", or plain bytes.
std::optional<qint64> parseSize(const QString& text) {
    QString digits = text.trimmed().toUpper();
    qint64 unit = 1;
    if (digits.endsWith(u'K') || digits.endsWith(u'M') || digits.endsWith(u'G') ||
        digits.endsWith(u'T')) {
        // The place in "KMGT" gives the power of 1024: for "2G" the index is 2, so power is 3,
        // unit becomes 1073741824 and the result is 2147483648. "20M" gives 20971520.
        const int power = QStringLiteral("KMGT").indexOf(digits.back()) + 1;
        for (int i = 0; i < power; ++i)
            unit *= 1024;
        digits.chop(1);
    }
    // A suffix with no number before it leaves an empty string here, which toLongLong() refuses
    // like any other text that is not a whole number.
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // Dividing the largest value by the unit tests for overflow without causing it: the product
    // below is only formed once it is known to fit. Zero passes, which --min-rate uses to mean no
    // minimum.
    if (!ok || n < 0 || n > std::numeric_limits<qint64>::max() / unit)
        return std::nullopt;
    return n * unit;
}

// Empty when the text is not a whole number, does not fit an int or is below `least`. Callers pass
// 1 where zero makes no sense, and 0 for the port and the reserved connections.
std::optional<int> parseCount(const QString& text, int least) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < least)
        return std::nullopt;
    return n;
}

// The public base must be a plain host[:port][/path], since the app puts it
// after "http://" as it is.
bool isPlainBase(const QString& base) {
    if (base.isEmpty() || base.startsWith(u'/'))
        return false;
    // isLetterOrNumber() accepts letters of every script, so the bound of 128 keeps it to ASCII.
    // Spaces, "?", "#", "%" and quotes are not in the list and are refused; the brackets are there
    // for an IPv6 host such as [::1]:8080.
    for (QChar c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringLiteral(".-_~:/[]").contains(c))
            return false;
    return true;
}

// Walks the whole wall in pages of 1000, each starting after the last photo of the page before, so
// the list is never held in memory at once. A failed read ends it with status 1, after the pages
// already printed.
int listPhotos(PhotoStore& store) {
    std::optional<PageCursor> after;
    for (;;) {
        const auto photos = store.page(after, 1000);
        if (!photos)
            return fail(QStringLiteral("the photos could not be read"));
        for (const PhotoEntry& p : *photos)
            say(stdout, QStringLiteral("%1.jpg  %2  %3 bytes")
                            .arg(p.name, QDateTime::fromMSecsSinceEpoch(p.arrived, Qt::UTC)
                                             .toString(Qt::ISODateWithMs))
                            .arg(p.size));
        // A short page is the last one. With exactly 1000 photos a second, empty page is read and
        // ends the loop here, so back() below is never called on an empty page.
        if (photos->size() < 1000)
            return 0;
        after = PageCursor{photos->back().arrived, photos->back().name};
    }
}

// Takes the names one by one and carries on past a bad or missing one, so a single mistake does
// not stop the rest. The status is 1 if even one name was not removed, and the line printed for
// each name tells which.
int removePhotos(PhotoStore& store, const QStringList& names) {
    if (names.isEmpty())
        return fail(QStringLiteral("remove needs the names of the photos to remove"));
    int status = 0;
    for (QString name : names) {
        // The list command prints names with ".jpg" and the store keeps them without, so both
        // forms are taken. The loop variable is a copy because it is shortened here.
        if (name.endsWith(u".jpg"))
            name.chop(4);
        // Checked before the store is asked, so a mistyped name is reported as such and not as a
        // photo that is missing.
        if (!isPhotoName(name.toLatin1())) {
            say(stderr, QStringLiteral("%1: not a photo name").arg(name));
            status = 1;
            continue;
        }
        switch (store.remove(name)) {
        case PhotoStore::RemoveResult::Removed:
            say(stdout, QStringLiteral("removed %1.jpg").arg(name));
            break;
        case PhotoStore::RemoveResult::NotFound:
            say(stderr, QStringLiteral("%1.jpg: no such photo").arg(name));
            status = 1;
            break;
        case PhotoStore::RemoveResult::Failed:
            say(stderr, QStringLiteral("%1.jpg could not be removed").arg(name));
            status = 1;
            break;
        }
    }
    return status;
}

// Each connection holds a descriptor; the soft limit is raised to what the
// system allows so the connection limit, not the descriptor limit, applies.
void raiseDescriptorLimit() {
    // Needs no privilege, since a process may raise its soft limit up to its hard one. If either
    // call fails the old limit simply stays, and the server starts all the same.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Every option of the program, in one place for the parser and the commands.
struct Options {
    // The default values are texts that go through the same parsing as what a user types. Each is
    // also written out in its help text, and many again in WallOptions, so a changed default has
    // to be changed in all of those places.
    QCommandLineOption listen{QStringLiteral("listen"),
                              QStringLiteral("Address and port to listen on (127.0.0.1:8080)."),
                              QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8080")};
    QCommandLineOption database{
        QStringLiteral("database"),
        QStringLiteral("An SQLite file, or postgresql://[user@]host[:port]/database (the password "
                       "comes from PGPASSWORD or ~/.pgpass). Default: wall.db in the data folder."),
        QStringLiteral("FILE-or-URL")};
    QCommandLineOption publicBase{
        QStringLiteral("public-base"),
        QStringLiteral("Host and path under which the photos are public, e.g. "
                       "wall.example/gallery/photos (default: the listen address's)."),
        QStringLiteral("HOST/PATH")};
    QCommandLineOption perMinute{QStringLiteral("uploads-per-minute"),
                                 QStringLiteral("Uploads per client address per minute (10)."),
                                 QStringLiteral("N"), QStringLiteral("10")};
    QCommandLineOption trackedClients{
        QStringLiteral("tracked-clients"),
        QStringLiteral("Client addresses whose uploads are counted at once, in memory; past it "
                       "the one seen least recently is forgotten (100000)."),
        QStringLiteral("N"), QStringLiteral("100000")};
    QCommandLineOption connections{QStringLiteral("max-connections"),
                                   QStringLiteral("Connections served at once (512)."),
                                   QStringLiteral("N"), QStringLiteral("512")};
    QCommandLineOption perAddress{
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Connections one client address (an IPv6 /64) holds at once; trusted "
                       "proxies are not held to it (32)."),
        QStringLiteral("N"), QStringLiteral("32")};
    // Has no default value, because its default depends on another option: readServeSettings()
    // sees that it is not set and takes a quarter of --max-connections, 128 of 512.
    QCommandLineOption reserved{
        QStringLiteral("reserved-connections"),
        QStringLiteral("Of --max-connections, those kept for addresses holding fewer than 4 "
                       "(a quarter)."),
        QStringLiteral("N")};
    QCommandLineOption minRate{
        QStringLiteral("min-rate"),
        QStringLiteral("Bytes a second a client must keep sending a request's header or body "
                       "at, after 2 s; 0 for no minimum (1024)."),
        QStringLiteral("BYTES"), QStringLiteral("1024")};
    QCommandLineOption headerTimeout{
        QStringLiteral("header-timeout"),
        QStringLiteral("Seconds a client has to send a request's header (10)."),
        QStringLiteral("S"), QStringLiteral("10")};
    QCommandLineOption bodyTimeout{
        QStringLiteral("body-timeout"),
        QStringLiteral(
            "Seconds a client has to send a request's body, and to take an answer (30)."),
        QStringLiteral("S"), QStringLiteral("30")};
    QCommandLineOption maxStored{
        QStringLiteral("max-stored-size"),
        QStringLiteral("The most photo bytes the wall stores, with K, M or G (2G)."),
        QStringLiteral("BYTES"), QStringLiteral("2G")};
    QCommandLineOption dailyBytes{
        QStringLiteral("daily-bytes-per-address"),
        QStringLiteral("The most photo bytes one client address stores in any 24 hours, with K, "
                       "M or G, on top of --max-stored-size (20M)."),
        QStringLiteral("BYTES"), QStringLiteral("20M")};
    QCommandLineOption trustedProxy{
        QStringLiteral("trusted-proxy"),
        QStringLiteral("A proxy, ADDRESS or ADDRESS/PREFIX, whose X-Forwarded-For names the "
                       "client; its nearest untrusted hop is taken (may be repeated; none by "
                       "default)."),
        QStringLiteral("ADDRESS")};

    QCommandLineOption newWall{
        QStringLiteral("new-wall"),
        QStringLiteral("Begin a new, empty SQLite wall even where one was kept before and its "
                       "file is now missing (off: the wall refuses to start there).")};

    // An option left out of this list is unknown to the parser, which then ends the program when a
    // user gives it. The members themselves serve later as the keys to cli.value() and
    // cli.isSet().
    void addTo(QCommandLineParser& cli) const {
        cli.addOptions({newWall, listen, database, publicBase, perMinute, trackedClients,
                        connections, perAddress, reserved, minRate, headerTimeout, bodyTimeout,
                        maxStored, dailyBytes, trustedProxy});
    }
};

// What serve() needs to start: `address` and `port` go to listen(), `wall` to the WallService and
// `limits` to the HttpServer.
struct ServeSettings {
    QHostAddress address;
    quint16 port = 0;
    WallOptions wall;
    HttpLimits limits;
};

// The server's settings from the command line; empty (with the reason
// printed) when one is not valid.
std::optional<ServeSettings> readServeSettings(const QCommandLineParser& cli, const Options& o) {
    ServeSettings s;
    const QString listenText = cli.value(o.listen);
    // The last colon separates the port, so an IPv6 address keeps its own: "[::1]:8080" gives the
    // host "[::1]", whose brackets are then removed, and the port 8080. Without a colon the index
    // is -1, which the check below refuses along with an empty host.
    const qsizetype colon = listenText.lastIndexOf(u':');
    QString host = listenText.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    s.address = QHostAddress(host);
    // Port 0 is allowed and lets the system choose a free one; serve() reads the real number back
    // from the server once it listens.
    const std::optional<int> port = parseCount(listenText.mid(colon + 1), 0);
    if (colon <= 0 || s.address.isNull() || !port || *port > 65535) {
        fail(QStringLiteral("--listen wants HOST:PORT with a numeric address, e.g. "
                            "127.0.0.1:8080"));
        return std::nullopt;
    }
    s.port = quint16(*port);

    const std::optional<int> uploads = parseCount(cli.value(o.perMinute), 1);
    const std::optional<int> tracked = parseCount(cli.value(o.trackedClients), 1);
    const std::optional<int> maxConnections = parseCount(cli.value(o.connections), 1);
    const std::optional<int> maxPerAddress = parseCount(cli.value(o.perAddress), 1);
    // value_or(0) only keeps this line from reading an empty maxConnections; that case is refused
    // below, so the quarter of zero is never used.
    const std::optional<int> reservedSlots =
        cli.isSet(o.reserved) ? parseCount(cli.value(o.reserved), 0)
                              : std::optional<int>(maxConnections.value_or(0) / 4);
    const std::optional<qint64> minBytes = parseSize(cli.value(o.minRate));
    const std::optional<int> headerSeconds = parseCount(cli.value(o.headerTimeout), 1);
    const std::optional<int> bodySeconds = parseCount(cli.value(o.bodyTimeout), 1);
    const std::optional<qint64> cap = parseSize(cli.value(o.maxStored));
    const std::optional<qint64> daily = parseSize(cli.value(o.dailyBytes));
    if (!uploads || !tracked || !maxConnections || !maxPerAddress || !reservedSlots || !minBytes ||
        !headerSeconds || !bodySeconds || !cap) {
        fail(QStringLiteral("the limits want whole numbers of at least 1 (see --help)"));
        return std::nullopt;
    }
    s.wall.uploadsPerMinute = *uploads;
    s.wall.trackedClients = *tracked;
    s.wall.maxStoredBytes = *cap;
    s.wall.dailyBytesPerClient = *daily;
    s.limits.maxConnections = *maxConnections;
    s.limits.maxPerAddress = *maxPerAddress;
    // Leaves at least one connection that is not reserved, whatever was asked: with 512
    // connections a request for 600 becomes 511, and with a single connection none is reserved.
    s.limits.reservedConnections = std::min(*reservedSlots, *maxConnections - 1);
    s.limits.minBytesPerSecond = *minBytes;
    s.limits.headerTimeout = std::chrono::seconds(*headerSeconds);
    s.limits.bodyTimeout = std::chrono::seconds(*bodySeconds);
    // One option sets both times, for receiving a body and for sending an answer, as the help text
    // of --body-timeout says.
    s.limits.writeTimeout = std::chrono::seconds(*bodySeconds);
    for (const QString& proxy : cli.values(o.trustedProxy)) {
        // An address alone is just that address.
        std::pair<QHostAddress, int> subnet;
        if (proxy.contains(u'/')) {
            subnet = QHostAddress::parseSubnet(proxy);
        } else {
            subnet.first = QHostAddress(proxy);
            // The full prefix length makes the subnet match that one address only: 128 bits for
            // IPv6, 32 for IPv4.
            subnet.second = subnet.first.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32;
        }
        // Covers both branches, as parseSubnet() and the QHostAddress constructor each give a null
        // address for text they cannot read.
        if (subnet.first.isNull()) {
            fail(QStringLiteral("--trusted-proxy %1 is not an address or a subnet").arg(proxy));
            return std::nullopt;
        }
        s.wall.trustedProxies.push_back(subnet);
        // The same proxies go on both lists. All clients behind a proxy reach the server from its
        // address, so the limit on connections per address would otherwise hold them together as
        // if they were one client.
        s.limits.unlimitedPeers.push_back(subnet);
    }
    return s;
}

// Where the photos are public: the --public-base given, or else the address
// the server listens on (which a server listening on every address cannot
// tell). Empty, with the reason printed, when there is none.
QString publicBaseFor(const QCommandLineParser& cli, const Options& o, const QHostAddress& address,
                      const QString& hostPort) {
    QString base;
    if (cli.isSet(o.publicBase)) {
        base = cli.value(o.publicBase);
        // A photo's address is the base, a slash and the name, so a slash at the end would be
        // doubled. A base of slashes alone becomes empty here and is refused by isPlainBase().
        while (base.endsWith(u'/'))
            base.chop(1);
    } else if (address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6 ||
               address == QHostAddress::Any) {
        fail(QStringLiteral("listening on every address: say with --public-base where the "
                            "photos are public, e.g. wall.example/gallery/photos"));
        return {};
    } else {
        base = hostPort + QStringLiteral("/gallery/photos");
    }
    if (!isPlainBase(base)) {
        fail(QStringLiteral("--public-base wants HOST/PATH without a scheme, e.g. "
                            "wall.example/gallery/photos"));
        return {};
    }
    return base;
}

// Blocks until a signal ends the event loop, then returns the exit status. The order matters: the
// port is known only after listen(), the public base may need that port, and the base must be set
// before the event loop starts. `wall` is declared before `server`, which refers to it, so it is
// destroyed after it.
int serve(const QCommandLineParser& cli, const Options& o, const DatabaseLocation& location) {
    std::optional<ServeSettings> s = readServeSettings(cli, o);
    if (!s)
        return 1;
    raiseDescriptorLimit();
    // Follows the number of cores within bounds: one core still gives 2 readers, so a slow read
    // does not hold up every other, and 64 cores give 8, which also bounds the database
    // connections.
    s->wall.readers = std::clamp(QThread::idealThreadCount(), 2, 8);
    // PostgreSQL turns each photo's bytes back from the text Qt sends on the
    // writer's own server process; several writers spread that over cores.
    if (location.kind == DatabaseLocation::Kind::Postgres)
        s->wall.writers = std::clamp(QThread::idealThreadCount() / 2, 1, 4);
    // Writing to a connection the other side has closed raises SIGPIPE, which ends the process by
    // default. Ignored, the write just fails with an error for that one connection.
    std::signal(SIGPIPE, SIG_IGN);
    // Each worker has its own connection, opened on its own thread; the
    // schema is already there.
    const DatabaseLocation where = location;
    WallService wall(
        [where](int worker) {
            auto store = std::make_unique<SqlPhotoStore>(
                where, QStringLiteral("wall-worker-%1").arg(worker),
                SqlPhotoStore::Creation::Existing, kStatementTimeout);
            if (worker == 0)
                store->leaveCheckpointsToWorker();
            return store;
        },
        s->wall);
    HttpServer server(wall, s->limits);
    if (!server.listen(s->address, s->port))
        return fail(QStringLiteral("cannot listen on %1: %2")
                        .arg(cli.value(o.listen), server.errorString()));
    // An IPv6 address goes in brackets, as in "[::1]:8080", since its own colons could not be told
    // from the one before the port. This text is used for the line printed below and as the start
    // of the default public base.
    const QString hostPort = (s->address.protocol() == QAbstractSocket::IPv6Protocol
                                  ? u'[' + s->address.toString() + u']'
                                  : s->address.toString()) +
                             u':' + QString::number(server.serverPort());
    const QString base = publicBaseFor(cli, o, s->address, hostPort);
    if (base.isEmpty())
        return 1;
    wall.setPublicBase(base);

    // A signal only writes a byte; the event loop turns it into a clean exit.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, QCoreApplication::instance(),
                     [] { QCoreApplication::quit(); });
    // Installed only after the socket pair exists, so onSignal() never writes to -1. Until here
    // either signal ends the program at once, the default action.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    say(stdout, QStringLiteral("emberlord-wall listening on http://%1/gallery/ (photos public at "
                               "http://%2/, stored in %3)")
                    .arg(hostPort, base, location.describe()));
    const int status = QCoreApplication::exec();
    Log::shared().flush();
    return status;
}

} // namespace

// Every command opens the store first, which also sets up the database that the workers of serve()
// expect to find. The checks on the command come before that, so a mistyped one never creates or
// touches a database.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Log::takeQtMessages();
    QCoreApplication::setApplicationName(QStringLiteral("emberlord-wall"));

    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("The Emberlord photo wall: receives the app's photos and shows the wall of "
                       "fame.\nCommands: serve (the default), list, remove NAME...\n"
                       "Fixed limits: a photo body of at most 512 KiB, a request header of at "
                       "most 16 KiB, 5 s waiting for the database and 2 s for one statement or "
                       "lock (then 503 with Retry-After); every default is in brackets below."));
    cli.addHelpOption();
    const Options options;
    options.addTo(cli);
    cli.addPositionalArgument(QStringLiteral("command"),
                              QStringLiteral("serve, list or remove NAME..."));
    // Does not return for --help or an option it does not know: it prints the text and exits the
    // program itself.
    cli.process(app);

    QStringList args = cli.positionalArguments();
    const QString command = args.isEmpty() ? QStringLiteral("serve") : args.takeFirst();
    if (command != u"serve" && command != u"list" && command != u"remove")
        return fail(QStringLiteral("unknown command %1 (serve, list or remove)").arg(command));
    if (command == u"serve" && !args.isEmpty())
        return fail(QStringLiteral("serve takes no arguments"));

    QString error;
    // The default folder is built from the application name, so the name has to be set before this
    // line, as it is above.
    const QString databaseText =
        cli.isSet(options.database)
            ? cli.value(options.database)
            : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/wall.db");
    const std::optional<DatabaseLocation> location = DatabaseLocation::parse(databaseText, &error);
    if (!location)
        return fail(error);
    // --new-wall counts only for serve; list and remove open the store as if it had not been
    // given. This store stays open in main() while the server runs, beside the connections of the
    // workers.
    SqlPhotoStore store(*location, QStringLiteral("wall"),
                        cli.isSet(options.newWall) && command == u"serve"
                            ? SqlPhotoStore::Creation::EvenWhereOneWas
                            : SqlPhotoStore::Creation::FirstTimeOnly);
    if (!store.isOpen())
        return fail(store.error());
    if (command == u"list")
        return listPhotos(store);
    if (command == u"remove")
        return removePhotos(store, args);
    return serve(cli, options, *location);
}
