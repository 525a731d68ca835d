// The settings reader on a config file of any content.
//
// Promises: whatever was wrong with the file is said in one log line at
// most; every setting read is a non-empty trimmed text without control
// characters, and every pair of identifiers is two of them; and the
// settings written back as a plain INI file read again, without a word, as
// the same settings.

#include "FuzzSupport.h"

#include "platform/Settings.h"

namespace {

bool isClean(const QString& text) {
    if (text.isEmpty() || text != text.trimmed())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

struct Field {
    const char* key;
    QString ember::Settings::*text;
    QStringList ember::Settings::*pair;
};

const Field kFields[] = {
    {"appWebAddress", &ember::Settings::appWebAddress, nullptr},
    {"photoWallHost", &ember::Settings::photoWallHost, nullptr},
    {"adUnitIds", nullptr, &ember::Settings::adUnitIds},
    {"interstitialUnitIds", nullptr, &ember::Settings::interstitialUnitIds},
    {"googleLeaderboardPoints", &ember::Settings::googleLeaderboardPoints, nullptr},
    {"googleLeaderboardSteaks", &ember::Settings::googleLeaderboardSteaks, nullptr},
    {"googleLeaderboardBurgers", &ember::Settings::googleLeaderboardBurgers, nullptr},
    {"googleLeaderboardChicken", &ember::Settings::googleLeaderboardChicken, nullptr},
    {"googleLeaderboardPorkChops", &ember::Settings::googleLeaderboardPorkChops, nullptr},
    {"analyticsAccount", &ember::Settings::analyticsAccount, nullptr},
    {"analyticsMode", &ember::Settings::analyticsMode, nullptr},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    const QString path = emptyFolder() + QStringLiteral("/emberlord.ini");
    writeBytes(path, bytesOf(data, size));
    Log log;
    const Settings read = loadSettings(path, log);
    check(log.lines.size() <= 1, "a config file is reported in one line at most",
          log.lines.join(u'\n'));

    QByteArray written;
    for (const Field& f : kFields) {
        QString value;
        if (f.text) {
            value = read.*f.text;
            // A setting whose default is empty (meaning "none") stays empty
            // when the file does not give it.
            check(isClean(value) || (value.isEmpty() && (Settings{}.*f.text).isEmpty()),
                  "a setting is clean text", f.key);
        } else {
            const QStringList& ids = read.*f.pair;
            check(ids.size() == 2 && isClean(ids[0]) && isClean(ids[1]) && !ids[0].contains(u',') &&
                      !ids[1].contains(u','),
                  "a pair is two clean identifiers", f.key);
            value = ids.join(QStringLiteral(", "));
        }
        written += QByteArray(f.key) + "=\"" + value.toUtf8() + "\"\n";
    }
    writeBytes(path, written);
    Log again;
    const Settings back = loadSettings(path, again);
    check(again.lines.isEmpty(), "settings written back read without a word",
          again.lines.join(u'\n'));
    for (const Field& f : kFields)
        check(f.text ? back.*f.text == read.*f.text : back.*f.pair == read.*f.pair,
              "settings written back read as themselves", f.key);
    return 0;
}
