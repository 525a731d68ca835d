// A broken or incomplete asset stops the board from being built, with one
// message naming the file and the element, never a crash later.

#include "Harness.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ember::test {
namespace {

// Copies the layouts and the catalogue into a temporary folder, where one
// case breaks one thing.
class BrokenAssets : public ::testing::Test {
protected:
    // The folder lasts as long as the fixture, and GoogleTest builds a fresh fixture for each
    // test, so one test's breakage does not reach the next.
    QTemporaryDir dir;
    QString layouts() const { return dir.filePath(QStringLiteral("layouts")); }
    QString catalogue() const { return dir.filePath(QStringLiteral("catalogue.json")); }

    // The folder is made before the copies because QFile::copy does not create missing parents. A
    // failed ASSERT ends SetUp, and GoogleTest then skips the test body, so no case runs on half a
    // set of assets.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(layouts());
        const QDir from(assetsDir() + QStringLiteral("/layouts"));
        for (const QString& f : from.entryList({QStringLiteral("*.json")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(f), layouts() + u'/' + f));
        ASSERT_TRUE(QFile::copy(assetsDir() + QStringLiteral("/catalogue.json"), catalogue()));
    }

    // Uses EXPECT because ASSERT returns without a value and so fits only void functions. Text
    // that does not parse, or whose top level is not an object, comes back as an empty object.
    static QJsonObject read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Replaces the whole file. The local QFile closes on return, so the text is written out before
    // buildError reads it. An ASSERT that fails here leaves only this function; the caller carries
    // on.
    static void write(const QString& path, const QJsonDocument& doc) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(doc.toJson());
    }
    // Applies change to the node entry of that name (or drops it when change
    // returns false) anywhere in the layout file.
    static bool edit(QJsonObject& node, const QString& name,
                     const std::function<bool(QJsonObject&)>& change) {
        // Qt's JSON values are copies, so a change reaches the tree only when it is stored back
        // level by level: child into the array, the array into node. A node with no children gives
        // an empty array, which ends the recursion.
        QJsonArray children = node.value(u"children").toArray();
        bool found = false;
        for (qsizetype i = 0; i < children.size(); ++i) {
            QJsonObject child = children[i].toObject();
            if (child.value(u"name").toString() == name) {
                found = true;
                if (!change(child)) {
                    // The break is needed: after removeAt, index i holds the next sibling or
                    // nothing, and storing child there would overwrite that sibling or run past
                    // the end.
                    children.removeAt(i);
                    break;
                }
            } else {
                // The call stands left of ||, so the search goes into this child even after an
                // earlier match; the other way round, a true found would skip it. The children of
                // a matched node are not searched.
                found = edit(child, name, change) || found;
            }
            children[i] = child;
        }
        node[QStringLiteral("children")] = children;
        return found;
    }
    // Searches below the root only, so the root itself cannot be the entry changed. The ASSERT
    // catches a name the layout does not have, which would otherwise leave the file unbroken and
    // the case testing nothing.
    void editLayout(const QString& file, const QString& name,
                    const std::function<bool(QJsonObject&)>& change) {
        QJsonObject root = read(layouts() + u'/' + file);
        ASSERT_TRUE(edit(root, name, change)) << name.toStdString();
        write(layouts() + u'/' + file, QJsonDocument(root));
    }

    // Builds a board on the broken assets and returns the error's message.
    std::string buildError() {
        ManualClock clock;
        Scheduler scheduler(clock);
        Tweener tweener(scheduler);
        ArtLibrary art(assetsDir() + QStringLiteral("/art"));
        Runtime runtime{scheduler, tweener, art, layouts(), catalogue()};
        Fakes f;
        // Construction and shown() are both inside the try, so the message is caught whichever of
        // them throws. An exception of an unrelated type passes through, and GoogleTest reports it
        // as a failure.
        try {
            GrillBoard board(f.platform, runtime, Settings{});
            board.shown();
        } catch (const AssetError& e) {
            return e.what();
        }
        // Contains none of the fragments the tests look for, so a board that builds in spite of
        // the breakage fails the check.
        return "no error";
    }
};

struct Breakage {
    const char* name;
    const char* file;
    const char* element;
    std::function<bool(QJsonObject&)> change;
    std::vector<const char*> said; // what the message must name
};

void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.name;
}

class LayoutBreakageTest : public BrokenAssets, public ::testing::WithParamInterface<Breakage> {};

TEST_P(LayoutBreakageTest, StopsTheBoardWithAMessageNamingFileAndElement) {
    const Breakage& b = GetParam();
    editLayout(QLatin1String(b.file), QLatin1String(b.element), b.change);
    const std::string message = buildError();
    for (const char* s : b.said)
        EXPECT_NE(message.find(s), std::string::npos) << "\"" << s << "\" not in: " << message;
}

// Makes a change for edit that keeps the entry. The key is captured as a pointer, so pass a
// literal: the lambda runs long after set has returned.
auto set(const char* key, QJsonValue value) {
    return [key, value](QJsonObject& o) {
        o[QLatin1String(key)] = value;
        return true;
    };
}
// Changes one key inside the entry's text object and leaves its other keys as they are. The object
// is a copy and has to be stored back; an entry without text gets a new object holding just this
// key.
auto setText(const char* key, QJsonValue value) {
    return [key, value](QJsonObject& o) {
        QJsonObject t = o.value(u"text").toObject();
        t[QLatin1String(key)] = value;
        o[QStringLiteral("text")] = t;
        return true;
    };
}
bool drop(QJsonObject&) {
    return false;
}

// In aNumberThatIsText, edit finds cancel4BTN in board.json, set replaces its x by the string
// "twelve", and the message must name the file, the element and "x" with its quotes, since a bare
// x could match by chance. In anIncludeCycle, tips.json is made to include itself from its own
// backBTN. The first field becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutBreakageTest,
                         ::testing::Values(Breakage{"aPositionsBannerText",
                                                    "board.json",
                                                    "grillBannerText3",
                                                    drop,
                                                    {"board.json", "grillBannerText3"}},
                                           Breakage{"aMenusBackButton",
                                                    "chooseBurgerSize.json",
                                                    "backBTN",
                                                    drop,
                                                    {"chooseBurgerSize.json", "backBTN"}},
                                           Breakage{"aMeatIcon",
                                                    "board.json",
                                                    "porkchopbonein5",
                                                    drop,
                                                    {"board.json", "porkchopbonein5"}},
                                           Breakage{"theCardsPoints",
                                                    "completeCard.json",
                                                    "pointsEarned",
                                                    drop,
                                                    {"completeCard.json", "pointsEarned"}},
                                           Breakage{"anUnknownKey",
                                                    "board.json",
                                                    "homeBTN",
                                                    set("colour", "#ffffff"),
                                                    {"board.json", "homeBTN", "colour"}},
                                           Breakage{"aBadTint",
                                                    "board.json",
                                                    "grill2Banner_mc",
                                                    set("tint", "greyish"),
                                                    {"board.json", "grill2Banner_mc", "tint"}},
                                           Breakage{"aBadTextColour",
                                                    "board.json",
                                                    "myPoints",
                                                    setText("color", "gold-ish"),
                                                    {"board.json", "myPoints", "color"}},
                                           Breakage{"aBadAlignment",
                                                    "titleScreen.json",
                                                    "caption",
                                                    setText("align", "centre"),
                                                    {"titleScreen.json", "caption", "align"}},
                                           Breakage{"aNumberThatIsText",
                                                    "board.json",
                                                    "cancel4BTN",
                                                    set("x", "twelve"),
                                                    {"board.json", "cancel4BTN", "\"x\""}},
                                           Breakage{"aMissingPicture",
                                                    "board.json",
                                                    "homeBTN",
                                                    set("art", "board/nothing.svg"),
                                                    {"board.json", "homeBTN", "board/nothing.svg"}},
                                           Breakage{"anIncludeCycle",
                                                    "tips.json",
                                                    "backBTN",
                                                    set("include", "tips.json"),
                                                    {"tips.json", "includes itself"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BrokenAssets, ALayoutThatIsAnArrayOrNotJsonSaysSo) {
    write(layouts() + QStringLiteral("/help.json"), QJsonDocument(QJsonArray{1, 2}));
    std::string message = buildError();
    EXPECT_NE(message.find("help.json"), std::string::npos) << message;
    EXPECT_NE(message.find("array"), std::string::npos) << message;
    // Half an object is written as raw bytes, since QJsonDocument cannot produce invalid JSON. f
    // stays in scope, so the close is needed to flush the text before buildError opens the file.
    QFile f(layouts() + QStringLiteral("/help.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{\"name\": ");
    f.close();
    message = buildError();
    EXPECT_NE(message.find("help.json: not JSON"), std::string::npos) << message;
}

TEST_F(BrokenAssets, ABrokenCatalogueEntryIsNamed) {
    // A null value means that the key is removed; anything else replaces it. With times emptied,
    // for example, the message must name the missing entry as times.BlueRare, not just times.
    const struct {
        const char* key;
        QJsonValue value;
        const char* said;
    } cases[] = {
        {"points", QJsonValue(), "\"points\""},
        {"kind", "Lamb", "unknown kind \"Lamb\""},
        {"gauges", QJsonArray{"High"}, "\"gauges\""},
        {"times", QJsonObject{}, "times.BlueRare"},
        {"perAnimal", 5, "\"perAnimal\" is given by its kind"},
        {"counter", "steaks", "the counter \"steaks\" is listed twice"},
    };
    // Read once, and each case changes its own copy, so the breakages do not add up.
    const QJsonObject original = read(catalogue());
    for (const auto& c : cases) {
        QJsonObject root = original;
        QJsonArray pieces = root.value(u"pieces").toArray();
        // The cases count on tbone being the first piece; the check for its name below fails if
        // the order changes.
        QJsonObject tbone = pieces[0].toObject();
        if (c.value.isNull())
            tbone.remove(QLatin1String(c.key));
        else
            tbone[QLatin1String(c.key)] = c.value;
        pieces[0] = tbone;
        root[QStringLiteral("pieces")] = pieces;
        write(catalogue(), QJsonDocument(root));
        const std::string message = buildError();
        EXPECT_NE(message.find("catalogue.json"), std::string::npos) << message;
        EXPECT_NE(message.find("piece \"tbone\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    QFile::remove(catalogue());
    EXPECT_NE(buildError().find("catalogue.json cannot be read"), std::string::npos);
}

TEST_F(BrokenAssets, ABrokenCounterOrAnimalShareOfTheCatalogueIsNamed) {
    // entry counts from 0 but the message counts kinds from 1, so entry 1 of kinds must be
    // reported as "kind 2". Pieces are reported by name instead, so entry 5 of pieces must be
    // burger6oz.
    const struct {
        const char* list; // "" for the top level
        int entry;
        const char* key;
        QJsonValue value;
        const char* where;
        const char* said;
    } cases[] = {
        {"", 0, "counter", QJsonValue(), "the top level", "\"counter\""},
        {"kinds", 0, "wholeAnimals", QJsonValue(), "kind 1", "\"wholeAnimals\""},
        {"kinds", 0, "perAnimal", 0, "kind 1", "\"perAnimal\""},
        {"kinds", 1, "counter", "totalmeat", "kind 2", "the counter \"totalmeat\" is listed twice"},
        {"pieces", 5, "perAnimal", QJsonValue(), "piece \"burger6oz\"", "\"perAnimal\""},
    };
    const QJsonObject original = read(catalogue());
    for (const auto& c : cases) {
        const auto change = [&c](QJsonObject& o) {
            if (c.value.isNull())
                o.remove(QLatin1String(c.key));
            else
                o[QLatin1String(c.key)] = c.value;
        };
        QJsonObject root = original;
        // Tests the first character, so "" is false and the change goes to root itself. Otherwise
        // the entry is a copy and must be put back into the array, and the array into root.
        if (*c.list) {
            QJsonArray entries = root.value(QLatin1String(c.list)).toArray();
            QJsonObject entry = entries[c.entry].toObject();
            change(entry);
            entries[c.entry] = entry;
            root[QLatin1String(c.list)] = entries;
        } else {
            change(root);
        }
        write(catalogue(), QJsonDocument(root));
        const std::string message = buildError();
        EXPECT_NE(message.find("catalogue.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    // A field the layout lacks stops start-up, not the first fill of the screen.
    QJsonObject root = original;
    QJsonArray kinds = root.value(u"kinds").toArray();
    QJsonObject steak = kinds[0].toObject();
    // The value is a well-formed string, so it can only be refused by checking the catalogue
    // against the elements of the layout.
    steak[QStringLiteral("wholeAnimals")] = QStringLiteral("totalGoats");
    kinds[0] = steak;
    root[QStringLiteral("kinds")] = kinds;
    write(catalogue(), QJsonDocument(root));
    const std::string message = buildError();
    EXPECT_NE(message.find("no element \"totalGoats\""), std::string::npos) << message;
}

} // namespace
} // namespace ember::test
