/*
 * The classes here answer the app's platform calls from memory. A call through an interface
 * usually appends a text entry to the one shared journal, then either returns a public field that
 * the test set beforehand or stores what it was given. Callbacks are kept rather than run, so
 * nothing happens asynchronously: the test fires them itself, through helpers such as finish(),
 * answer() and deliver() or by calling the stored handler. FakePlatform owns the journal and the
 * fakes and binds them into the Platform that a board is built on.
 */
#pragma once

// Test doubles of every platform interface. Each records what was asked of it
// in a shared Journal, so that tests can check the order of calls across
// services as well as each service's own calls.

#include "engine/Gestures.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/RecordStore.h"
#include "platform/Services.h"
#include "platform/Sound.h"

#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ember::fake {

// Entries are plain text in call order. As the fakes write to the same list, the positions of two
// entries tell which call came first, even between services. Lookups match on the wording, so
// rewording an entry changes what with() and indexOf() find.
struct Journal {
    QStringList entries;
    void add(const QString& e) { entries.push_back(e); }
    // Entries that start with the prefix, in order.
    QStringList with(const QString& prefix) const {
        QStringList out;
        for (const QString& e : entries)
            if (e.startsWith(prefix))
                out.push_back(e);
        return out;
    }
    // Matches a whole entry, not a prefix, and gives the first match or -1. With the entry
    // "gc.report a 5", indexOf("gc.report") is -1 while with("gc.report") finds it.
    qsizetype indexOf(const QString& e) const { return entries.indexOf(e); }
};

class FakeDevice final : public Device {
public:
    explicit FakeDevice(Journal& j) : m_j(j) {}
    QString manufacturerString = QStringLiteral("Linux Desktop");
    double resolution = 1136;
    bool runsInBackground = false;
    // Empty until the app registers its handlers, so a test may call them only after that. A
    // second registration replaces the first.
    std::function<void()> exiting, activated;
    QString accessibleName, accessibleDescription;

    QString manufacturer() const override {
        m_j.add(QStringLiteral("device.manufacturer"));
        return manufacturerString;
    }
    double resolutionY() const override {
        m_j.add(QStringLiteral("device.resolutionY"));
        return resolution;
    }
    void setRunInBackground(bool on) override {
        m_j.add(QStringLiteral("device.runInBackground ") + (on ? "true" : "false"));
        runsInBackground = on;
    }
    void onExiting(std::function<void()> h) override {
        m_j.add(QStringLiteral("device.onExiting"));
        exiting = std::move(h);
    }
    void onActivated(std::function<void()> h) override {
        m_j.add(QStringLiteral("device.onActivated"));
        activated = std::move(h);
    }
    // Leaves no journal entry; only the latest texts can be checked.
    void setAccessibility(const QString& name, const QString& description) override {
        accessibleName = name;
        accessibleDescription = description;
    }

private:
    // Held by reference, so the journal has to outlive the fake.
    Journal& m_j;
};

class FakeDisplay final : public Display {
public:
    explicit FakeDisplay(Journal& j) : m_j(j) {}
    ScaleMode mode = ScaleMode::FitAspect;
    bool smoothing = true;
    // Tells a call from no call: mode starts as FitAspect, so its value alone can't show that the
    // app asked for that mode. setSmoothing() leaves this flag alone.
    bool set = false;
    void setScaleMode(ScaleMode m) override {
        // The entry knows two words only: every mode but None is written as "fit".
        m_j.add(m == ScaleMode::None ? QStringLiteral("display.scale none")
                                     : QStringLiteral("display.scale fit"));
        mode = m;
        set = true;
    }
    void setSmoothing(bool on) override {
        m_j.add(QStringLiteral("display.smoothing ") + (on ? "on" : "off"));
        smoothing = on;
    }

private:
    Journal& m_j;
};

// Models a record with unsaved changes: set() touches only values, and a successful flush() copies
// them to stored. After set(k, 1), flush(), set(k, 2), get(k) gives 2 while stored still holds 1,
// which is what would survive the app's death.
class FakeRecord final : public Record {
public:
    FakeRecord(Journal& j, QString name) : m_j(j), m_name(std::move(name)) {}
    std::map<QString, double> values; // in memory
    std::map<QString, double> stored; // as last flushed
    bool failFlush = false;
    QString failure; // why a failing flush failed
    int flushes = 0;
    std::function<void()> afterFlush; // a test's: say, the app dies here

    // A missing key gives nullopt, which keeps it apart from a stored 0.
    std::optional<double> get(const QString& key) const override {
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    void set(const QString& key, double value) override { values[key] = value; }
    // The attempt is entered and counted before the failure check, so flushes includes failed
    // ones. A failed flush leaves stored as the last good flush made it.
    bool flush() override {
        m_j.add(QStringLiteral("record.flush ") + m_name);
        ++flushes;
        if (failFlush)
            return false;
        stored = values;
        // Runs only after a successful flush, when stored already holds the new values.
        if (afterFlush)
            afterFlush();
        return true;
    }
    // Follows the present failFlush, not the outcome of the last flush: clearing the flag after a
    // failure also empties this text.
    QString flushFailure() const override { return failFlush ? failure : QString(); }

private:
    Journal& m_j;
    QString m_name;
};

class FakeRecordStore final : public RecordStore {
public:
    explicit FakeRecordStore(Journal& j) : m_j(j) {}
    std::map<QString, std::unique_ptr<FakeRecord>> records;

    // Puts a value in a record as if an earlier run had stored it.
    void preload(const QString& name, const QString& key, double value) {
        // Writes both maps, since the app reads values and a test compares stored. It works before
        // the app opens the record, because open() later finds this same object, and it leaves no
        // journal entry.
        FakeRecord& r = record(name);
        r.values[key] = value;
        r.stored[key] = value;
    }
    // The test's way to a record: creates it on first use like open(), but without a "record.open"
    // entry that would look like the app's call.
    FakeRecord& record(const QString& name) {
        // operator[] inserts a null pointer for a new name, which marks the first use. Later calls
        // return the same object, so the app and the test share one record per name.
        auto& r = records[name];
        if (!r)
            r = std::make_unique<FakeRecord>(m_j, name);
        return *r;
    }
    Record& open(const QString& name) override {
        m_j.add(QStringLiteral("record.open ") + name);
        return record(name);
    }

private:
    Journal& m_j;
};

// Lines are kept apart from the journal, so log text does not mix with the order of service calls.
class FakeLog final : public DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines.push_back(line); }
};

class FakeTracker final : public UsageTracker {
public:
    explicit FakeTracker(Journal& j) : m_j(j) {}
    QStringList pages;
    QString account, mode;
    // Runs at each page view, so tests can see the app's state at that moment.
    std::function<void(const QString&)> onPageView;
    void configure(const QString& a, const QString& m) override {
        m_j.add(QStringLiteral("tracker.configure"));
        account = a;
        mode = m;
    }
    void pageView(const QString& page) override {
        // Page views are entered as "event <page>", without the "tracker." prefix, so with("event
        // ") lists them in order.
        m_j.add(QStringLiteral("event ") + page);
        pages.push_back(page);
        // Called last, so the hook finds the page already in both the journal and pages.
        if (onPageView)
            onPageView(page);
    }

private:
    Journal& m_j;
};

class FakeBrowser final : public Browser {
public:
    explicit FakeBrowser(Journal& j) : m_j(j) {}
    void open(const QString& url, const QString& target) override {
        m_j.add(QStringLiteral("browser.open ") + url + u' ' + target);
    }

private:
    Journal& m_j;
};

class FakeGameCenter final : public GameCenter {
public:
    explicit FakeGameCenter(Journal& j) : m_j(j) {}
    bool supported = false;
    bool available = true;
    bool isSupported() override {
        m_j.add(QStringLiteral("gc.isSupported"));
        return supported;
    }
    void create() override { m_j.add(QStringLiteral("gc.create")); }
    bool isAvailable() override {
        m_j.add(QStringLiteral("gc.isAvailable"));
        return available;
    }
    void authenticateLocalPlayer() override { m_j.add(QStringLiteral("gc.authenticate")); }
    void reportScore(const QString& id, qint64 v) override {
        m_j.add(QStringLiteral("gc.report %1 %2").arg(id).arg(v));
    }
    void showLeaderboard(const QString& id) override {
        // The quotes make an empty id visible: it is entered as gc.showLeaderboard ''.
        m_j.add(QStringLiteral("gc.showLeaderboard '%1'").arg(id));
    }

private:
    Journal& m_j;
};

class FakeGooglePlayGames final : public GooglePlayGames {
public:
    explicit FakeGooglePlayGames(Journal& j) : m_j(j) {}
    bool supported = false;
    bool signedIn = false;
    Handlers handlers;
    // Shows that the app registered, even if the handlers it passed are empty.
    bool handlersSet = false;
    bool isSupported() override {
        m_j.add(QStringLiteral("gpg.isSupported"));
        return supported;
    }
    void create() override { m_j.add(QStringLiteral("gpg.create")); }
    void signIn() override { m_j.add(QStringLiteral("gpg.signIn")); }
    // Not journalled, and signIn() does not change it. A test that plays a sign-in sets signedIn
    // and calls the stored handler itself.
    bool isSignedIn() override { return signedIn; }
    void submitScore(const QString& id, qint64 v) override {
        m_j.add(QStringLiteral("gpg.submit %1 %2").arg(id).arg(v));
    }
    void showAllLeaderboards() override { m_j.add(QStringLiteral("gpg.showAllLeaderboards")); }
    void setHandlers(Handlers h) override {
        m_j.add(QStringLiteral("gpg.setHandlers"));
        handlers = std::move(h);
        handlersSet = true;
    }

private:
    Journal& m_j;
};

class FakeAdNetwork final : public AdNetwork {
public:
    explicit FakeAdNetwork(Journal& j) : m_j(j) {}
    bool supported = false;
    Handlers handlers;
    bool handlersSet = false;
    bool isSupported() override {
        m_j.add(QStringLiteral("ads.isSupported"));
        return supported;
    }
    void init(const QStringList& ids) override {
        m_j.add(QStringLiteral("ads.init ") + ids.join(u','));
    }
    void setHandlers(Handlers h) override {
        m_j.add(QStringLiteral("ads.setHandlers"));
        handlers = std::move(h);
        handlersSet = true;
    }
    bool refuses = false; // an earlier advertisement is still under way
    bool requestInterstitial(const QStringList& ids, bool show) override {
        m_j.add(QStringLiteral("ads.request ") + ids.join(u',') + (show ? " show" : " load"));
        // A refused request is still in the journal. An accepted one does nothing more; what
        // follows is up to the test, through handlers.
        return !refuses;
    }

private:
    Journal& m_j;
};

class FakeShare final : public SocialShare {
public:
    explicit FakeShare(Journal& j) : m_j(j) {}
    bool supported = true;
    bool sheetAvailable = true;
    std::vector<Sheet> sheets;
    bool isSupported() override {
        m_j.add(QStringLiteral("share.isSupported"));
        return supported;
    }
    void create() override { m_j.add(QStringLiteral("share.create")); }
    bool isShareSheetAvailable() override {
        m_j.add(QStringLiteral("share.isShareSheetAvailable"));
        return sheetAvailable;
    }
    QString sheetAnswer; // what the platform says happened
    QString shareSheet(const Sheet& sheet) override {
        m_j.add(QStringLiteral("share.sheet ") + sheet.subject);
        sheets.push_back(sheet);
        // The answer is whatever the test put in sheetAnswer before the call; the sheet itself is
        // kept for checking.
        return sheetAnswer;
    }
    static QString nameOf(Network n) {
        // Any network other than Facebook is named twitter.
        return n == Network::Facebook ? QStringLiteral("facebook") : QStringLiteral("twitter");
    }
    std::map<Network, bool> networks{{Network::Facebook, true}, {Network::Twitter, true}};
    struct Composed {
        Network network;
        Post post;
        std::function<void(bool)> finished;
    };
    std::vector<Composed> composed;
    bool isNetworkAvailable(Network n) override {
        m_j.add(QStringLiteral("share.available ") + nameOf(n));
        // A network missing from the map is added as false, so it counts as unavailable.
        return networks[n];
    }
    // The post stays unfinished until the test calls composed[i].finished with true or false.
    void compose(Network n, const Post& post, std::function<void(bool)> finished) override {
        m_j.add(QStringLiteral("share.compose ") + nameOf(n));
        composed.push_back({n, post, std::move(finished)});
    }
    bool instagramAvailable = true;
    struct Instagram {
        QImage image;
        QString first, second, third;
    };
    std::vector<Instagram> instagram;
    bool shareToInstagram(const QImage& image, const QString& first, const QString& second,
                          const QString& third) override {
        m_j.add(QStringLiteral("share.instagram"));
        // A refused share is journalled but not kept, so instagram holds only the accepted ones.
        if (instagramAvailable)
            instagram.push_back({image, first, second, third});
        return instagramAvailable;
    }

private:
    Journal& m_j;
};

// Plays from construction until stop() or finish(). No time passes here, so even a sound with a
// finite loop count goes on until one of them is called.
class FakePlayback final : public Playback {
public:
    FakePlayback(Journal& j, QString soundName, int loopCount, double startVolume)
        : m_j(j), name(std::move(soundName)), loops(loopCount), volume(startVolume) {}
    void stop() override {
        // Only a stop that ends something is entered; stopping twice, or after finish(), adds
        // nothing. setVolume() makes no such check.
        if (playing)
            m_j.add(QStringLiteral("sound.stop ") + name);
        playing = false;
    }
    void setVolume(double v) override {
        m_j.add(QStringLiteral("sound.volume %1 %2").arg(name).arg(v));
        volume = v;
    }
    bool isPlaying() const override { return playing; }
    // The sound came to its end by itself.
    void finish() { playing = false; }

    Journal& m_j;
    QString name;
    int loops;
    double volume;
    bool playing = true;
};

class FakeSound final : public Sound {
public:
    FakeSound(Journal& j, QString soundName) : m_j(j), name(std::move(soundName)) {}
    // Shared with the app, so a test sees its volume changes and stops, and can still look at a
    // playback after the app let go of it.
    std::vector<std::shared_ptr<FakePlayback>> plays;
    std::shared_ptr<Playback> play(int loops, double volume) override {
        m_j.add(
            QStringLiteral("sound.play %1 loops=%2 volume=%3").arg(name).arg(loops).arg(volume));
        plays.push_back(std::make_shared<FakePlayback>(m_j, name, loops, volume));
        return plays.back();
    }
    // What is audible right now: playing and above zero volume.
    int audible() const {
        int n = 0;
        // Each playback adds 1 or 0. Of three plays, one stopped, one at volume 0 and one playing
        // at 0.5, the result is 1. A playback the app dropped without stopping still counts.
        for (const auto& p : plays)
            n += p->playing && p->volume > 0;
        return n;
    }
    Journal& m_j;
    QString name;
};

class FakeAudio final : public AudioOutput {
public:
    explicit FakeAudio(Journal& j) : m_j(j) {}
    std::map<QString, std::shared_ptr<FakeSound>> sounds;
    std::shared_ptr<Sound> load(const QString& name) override {
        m_j.add(QStringLiteral("sound.load ") + name);
        // Loading a name again gives the same sound, so its plays gather in one list whoever
        // loaded it.
        auto& s = sounds[name];
        if (!s)
            s = std::make_shared<FakeSound>(m_j, name);
        return s;
    }
    // Reaches a sound without a "sound.load" entry, and creates it if the app has not loaded it
    // yet; a later load() then returns this one.
    FakeSound& sound(const QString& name) {
        auto& s = sounds[name];
        if (!s)
            s = std::make_shared<FakeSound>(m_j, name);
        return *s;
    }

private:
    Journal& m_j;
};

class FakeCamera final : public Camera {
public:
    explicit FakeCamera(Journal& j) : m_j(j) {}
    bool supported = true;
    int launches = 0;
    Handlers handlers;
    bool isSupported() override { return supported; }
    void launch(Handlers h) override {
        m_j.add(QStringLiteral("camera.launch"));
        ++launches;
        // A new launch replaces the handlers of one still open, which then can't be answered.
        handlers = std::move(h);
    }
    // The user took a picture, cancelled, or the camera failed.
    void deliver(const MediaPromise& picture) { std::exchange(handlers, {}).onSelected(picture); }
    // As in deliver() and fail(), the handlers are taken out before the call. The camera thus
    // counts as closed while the callback runs, and a launch made from inside it keeps its new
    // handlers. An answer needs an open launch.
    void cancel() { std::exchange(handlers, {}).onCancelled(); }
    void fail(const QString& why) { std::exchange(handlers, {}).onError(why); }
    bool open() const { return bool(handlers.onSelected); }

private:
    Journal& m_j;
};

// Reads are answered by the test: finish() hands the oldest wanted read its
// picture, or its failure.
class FakePictureReader final : public PictureReader {
public:
    // One request and its state: an empty done marks it as answered, so callers must pass a real
    // callback.
    struct Read {
        MediaPromise promise;
        std::function<void(QImage)> done;
        std::function<void(const QString&)> failed;
        // Shared with the Load handed to the app. A separate flag stays valid when reads grows and
        // moves its elements, which a pointer into the vector would not.
        std::shared_ptr<bool> wanted = std::make_shared<bool>(true);
    };
    std::vector<Read> reads;
    // The app's hold on a read: destroying it withdraws the request, and finish() then calls
    // neither callback.
    class Load final : public PictureLoad {
    public:
        explicit Load(std::shared_ptr<bool> w) : m_wanted(std::move(w)) {}
        ~Load() override { *m_wanted = false; }

    private:
        std::shared_ptr<bool> m_wanted;
    };
    std::unique_ptr<PictureLoad> read(const MediaPromise& promise, std::function<void(QImage)> done,
                                      std::function<void(const QString&)> failed) override {
        // wanted is left to its default, so each read gets a fresh flag of its own, which the next
        // line passes to the Load.
        reads.push_back({promise, std::move(done), std::move(failed)});
        return std::make_unique<Load>(reads.back().wanted);
    }
    // Answers the oldest read still waiting; false when there is none.
    bool finish(const QImage& picture, const QString& failure = {}) {
        for (Read& r : reads) {
            // Answered reads stay in the vector as blanks, so the position of a read never
            // changes.
            if (!r.done)
                continue;
            // Moved out before any callback runs: the callback may start another read, which can
            // reallocate reads and leave r dangling.
            Read taken = std::exchange(r, {});
            // A dropped read uses up one finish(). With A dropped and B waiting, the first call
            // returns true in silence and the second answers B.
            if (!*taken.wanted)
                return true; // dropped: nobody hears of it
            // An empty failure text means success, so a failure needs some text to be delivered as
            // one.
            if (failure.isEmpty())
                taken.done(picture);
            else
                taken.failed(failure);
            return true;
        }
        return false;
    }
};

class FakeHttp final : public HttpClient {
public:
    explicit FakeHttp(Journal& j) : m_j(j) {}
    struct Sent {
        HttpRequest request;
        std::function<void(const HttpReply&)> done;
    };
    // Answered requests stay here with an empty done, so a test can still check what was sent.
    std::vector<Sent> sent;
    void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) override {
        m_j.add(QStringLiteral("http.") + QString::fromLatin1(request.method) + u' ' + request.url);
        sent.push_back({request, std::move(done)});
    }
    // Answers the oldest request still waiting.
    void answer(const HttpReply& reply) {
        for (Sent& s : sent)
            if (s.done) {
                // Emptying done first marks the request as answered, and the callback may send
                // again. That can reallocate sent, so s must not be used after the call. With
                // nothing waiting, the loop ends without any effect.
                std::exchange(s.done, {})(reply);
                return;
            }
    }
    static HttpReply ok(const QByteArray& body) { return {true, 200, body, {}}; }

private:
    Journal& m_j;
};

class FakeOrientation final : public Orientation {
public:
    explicit FakeOrientation(Journal& j) : m_j(j) {}
    // Only stored, never called here; the test calls it to play a turn of the device and reads the
    // result.
    std::function<bool()> changing;
    void setLandscape() override { m_j.add(QStringLiteral("orientation.landscape")); }
    void onChanging(std::function<bool()> f) override { changing = std::move(f); }

private:
    Journal& m_j;
};

class FakeNotices final : public CookNotices {
public:
    explicit FakeNotices(Journal& j) : m_j(j) {}
    bool cooking = false;
    void sideEnded(int position, const QString& piece, bool done) override {
        // The second arg() fills %2 and %3 in one step, so a percent sign in the piece's name is
        // not taken for a place to fill. sideEnded(2, "tbone", true) gives "notice 2 tbone done".
        m_j.add(QStringLiteral("notice %1 %2 %3")
                    .arg(position)
                    .arg(piece, done ? QStringLiteral("done") : QStringLiteral("flip")));
    }
    void cookingChanged(bool now) override {
        // Only a change is entered: the calls false, true, true, false give just "cooking on" and
        // "cooking off", as cooking starts false.
        if (now != cooking)
            m_j.add(now ? QStringLiteral("cooking on") : QStringLiteral("cooking off"));
        cooking = now;
    }

private:
    Journal& m_j;
};

// The cooks in memory, oldest first; now() is whatever the test sets.
class FakeCookHistory final : public CookHistory {
public:
    std::vector<CookRecord> cooks;
    // Fixed, so results don't depend on the day of the run; it stands still until a test sets it.
    QDateTime clock = QDateTime(QDate(2024, 6, 1), QTime(18, 30), Qt::UTC);
    QDateTime now() const override { return clock; }
    void append(const CookRecord& cook) override { cooks.push_back(cook); }
    std::vector<CookRecord> recent(int n) override {
        // Copied backwards, as callers get the newest first while cooks is oldest first. With A,
        // B, C stored, recent(2) gives C, B. A negative n or one beyond the size gives all, and 0
        // gives none.
        std::vector<CookRecord> out(cooks.rbegin(), cooks.rend());
        if (n >= 0 && size_t(n) < out.size())
            out.resize(size_t(n));
        return out;
    }
};

// The stored cook in memory: bytes a test sets, and every store kept.
class FakeCookStateStore final : public CookStateStore {
public:
    std::optional<QByteArray> bytes;   // what is stored; none: no file
    std::optional<QString> unreadable; // the file is there but cannot be read
    std::vector<QByteArray> stores;    // every store, in order
    std::vector<QByteArray> keptAside;
    bool failStore = false;
    Loaded load() override {
        // Checked first, so unreadable wins even when bytes is set too.
        if (unreadable)
            return {Loaded::Status::Unreadable, {}, *unreadable};
        if (!bytes)
            return {};
        return {Loaded::Status::Read, *bytes, {}};
    }
    QString keepAside() override {
        // An absent or unreadable file without bytes is recorded as an empty array, so keptAside
        // still counts the call. Both fields are then cleared, and the next load() finds no file.
        keptAside.push_back(bytes.value_or(QByteArray()));
        bytes.reset();
        unreadable.reset();
        return QStringLiteral("cook-state.json.bad");
    }
    // Stores that still land; -1: all. At 0 the app has as good as died:
    // nothing more reaches the file, and the app is not told.
    int storesLeft = -1;
    bool store(const QByteArray& b) override {
        // Comes before the countdown, so a failing store does not use up one of storesLeft.
        if (failStore)
            return false;
        // With storesLeft at 2, two stores land and the third returns true but changes neither
        // stores nor bytes, so a test can load what a dead app would have left.
        if (storesLeft == 0)
            return true;
        if (storesLeft > 0)
            --storesLeft;
        stores.push_back(b);
        bytes = b;
        return true;
    }
    QString storeFailure() const override {
        return failStore ? QStringLiteral("No space left on device") : QString();
    }
};

// Every fake, wired into one platform.
struct FakePlatform {
    // Must stay the first member: the fakes below bind to it as they are built, and members are
    // destroyed in reverse order, so it also outlives them.
    Journal journal;
    FakeDevice device{journal};
    FakeDisplay display{journal};
    FakeRecordStore records{journal};
    FakeLog log;
    FakeTracker tracker{journal};
    FakeBrowser browser{journal};
    FakeGameCenter gameCenter{journal};
    FakeGooglePlayGames googlePlay{journal};
    FakeAdNetwork ads{journal};
    FakeAudio audio{journal};
    FakeShare share{journal};
    FakeCamera camera{journal};
    FakePictureReader pictures;
    StageGestures gestures; // the real recogniser: it needs no outside peer
    FakeHttp http{journal};
    FakeOrientation orientation{journal};
    FakeNotices notices{journal};
    FakeCookHistory history;
    FakeCookStateStore cookState;
    // Filled by position, so the order has to match Platform's own fields. It comes after the
    // fakes because it is built from them.
    Platform platform{device,     display,     records, log,     tracker,  browser,  gameCenter,
                      googlePlay, ads,         audio,   share,   camera,   pictures, gestures,
                      http,       orientation, notices, history, cookState};
    // The same platform with another record store (a real one on disk).
    Platform withRecords(RecordStore& store) {
        // The given store takes the place of records, so FakeRecordStore's entries and preloaded
        // values play no part. The list repeats the order used for platform, and a change to one
        // must be made in both.
        return {device,     display,     store,   log,     tracker,  browser,  gameCenter,
                googlePlay, ads,         audio,   share,   camera,   pictures, gestures,
                http,       orientation, notices, history, cookState};
    }
};

} // namespace ember::fake
