/*
 * Builds the wall's HTML page and the short texts that travel with it: photo names, paging cursors
 * and language codes. A request's language is chosen by pageLanguage(), and renderWallPage() takes
 * its words from the table for that code. The link to older photos is written by cursorParameter()
 * and read back by parseCursor(). Names in rows and in cursors pass the same check, isPhotoName().
 * The language list and the translations are function-local statics, only read once built, so
 * rendering threads share them without a lock.
 */
#include "wall/WallPage.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QTranslator>

#include <cstdio>
#include <map>
#include <memory>

namespace ember::wall {

namespace {

// 32 characters, so each carries 5 bits and a name of 26 carries 130. None of them needs escaping
// in HTML or in a URL, and none is the dash that separates the parts of a cursor. isPhotoName()
// spells out the same set as ranges, so the two must change together.
constexpr char kNameAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
constexpr int kNameLength = 26;

// The page's texts in one language: the translation loaded once from the
// server's resources, or the English source when there is none.
class PageTexts {
public:
    // For English, or when the file does not load, the translator stays null and the source texts
    // are used.
    explicit PageTexts(const QString& language) {
        auto translator = std::make_unique<QTranslator>();
        if (language != u"en" &&
            translator->load(QStringLiteral(":/wall/translations/wall_") + language))
            m_translator = std::move(translator);
    }
    // Translations come back HTML-escaped, fit for an attribute too. The source text is returned
    // as it stands, so the literals passed in must already be valid HTML. An empty translation
    // falls back to the source.
    QByteArray operator()(const char* source) const {
        if (m_translator)
            if (const QString t = m_translator->translate("WallPage", source); !t.isEmpty())
                return t.toHtmlEscaped().toUtf8();
        return source;
    }

private:
    std::unique_ptr<QTranslator> m_translator;
};

const PageTexts& textsIn(const QString& language) {
    // Built once for every language before any request is served (the
    // server renders from worker threads) and never changed afterwards.
    static const std::map<QString, PageTexts> kTexts = [] {
        std::map<QString, PageTexts> all;
        for (const QString& code : wallLanguages())
            all.emplace(code, PageTexts(code));
        return all;
    }();
    const auto it = kTexts.find(language);
    // The fallback lookup cannot fail, because wallLanguages() puts "en" in the list itself,
    // whatever the resources hold.
    return it != kTexts.end() ? it->second : kTexts.at(QStringLiteral("en"));
}

struct Dates {
    QByteArray day; // "23 Dec 2026"
    char stamp[24]; // "2026-12-23T07:45:15Z"
};

// Written directly: Qt's locale-aware date formatting took more time than the
// rest of the page together.
Dates datesOf(qint64 arrivedMs, const PageTexts& words) {
    static constexpr const char* kMonths[] = {
        QT_TRANSLATE_NOOP("WallPage", "Jan"), QT_TRANSLATE_NOOP("WallPage", "Feb"),
        QT_TRANSLATE_NOOP("WallPage", "Mar"), QT_TRANSLATE_NOOP("WallPage", "Apr"),
        QT_TRANSLATE_NOOP("WallPage", "May"), QT_TRANSLATE_NOOP("WallPage", "Jun"),
        QT_TRANSLATE_NOOP("WallPage", "Jul"), QT_TRANSLATE_NOOP("WallPage", "Aug"),
        QT_TRANSLATE_NOOP("WallPage", "Sep"), QT_TRANSLATE_NOOP("WallPage", "Oct"),
        QT_TRANSLATE_NOOP("WallPage", "Nov"), QT_TRANSLATE_NOOP("WallPage", "Dec")};
    // Read in UTC, which the "Z" at the end of the stamp promises.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(arrivedMs, Qt::UTC);
    const QDate d = when.date();
    const QTime t = when.time();
    Dates out{};
    // %1 the day, %2 the month's short name, %3 the year.
    out.day = words(QT_TRANSLATE_NOOP("WallPage", "%1 %2 %3"));
    // The pattern goes through the translation first, so a language can put day, month and year in
    // its own order; the values are filled in afterwards.
    out.day.replace("%1", QByteArray::number(d.day()))
        .replace("%2", words(kMonths[(d.month() - 1) % 12]))
        .replace("%3", QByteArray::number(d.year() % 10000));
    // The stamp takes 20 characters and a terminator, within the 24 of the buffer; the year is cut
    // to four digits to keep that width.
    std::snprintf(out.stamp, sizeof out.stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year() % 10000,
                  d.month(), d.day(), t.hour(), t.minute(), t.second());
    return out;
}

} // namespace

QString newPhotoName() {
    QString name;
    name.reserve(kNameLength);
    QRandomGenerator* random = QRandomGenerator::system();
    // The low five bits index the alphabet directly: 33 & 31 is 1, which gives 'b'. As 32 is a
    // power of two, each character is equally likely. Nothing here checks whether the name is
    // already taken.
    for (int i = 0; i < kNameLength; ++i)
        name += QLatin1Char(kNameAlphabet[random->generate() & 31]);
    return name;
}

// Checks the form only, not whether such a photo exists.
bool isPhotoName(QByteArrayView name) {
    if (name.size() != kNameLength)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7')))
            return false;
    return true;
}

// An arrival of 1500 gives "before=1500-" followed by the name. parseCursor() takes the part after
// the equals sign.
QByteArray cursorParameter(const PageCursor& cursor) {
    return "before=" + QByteArray::number(cursor.arrived) + '-' + cursor.name.toLatin1();
}

std::optional<PageCursor> parseCursor(QByteArrayView value) {
    const qsizetype dash = value.indexOf('-');
    // The index is -1 without a dash and 0 without a number. At most 18 digits are let through,
    // which fit a qint64, so the conversion below cannot overflow.
    if (dash <= 0 || dash > 18)
        return std::nullopt;
    const QByteArrayView time = value.first(dash);
    // Digits only, so a sign or a space is refused. A second dash would land in the name and fail
    // there.
    for (char c : time)
        if (c < '0' || c > '9')
            return std::nullopt;
    const QByteArrayView name = value.sliced(dash + 1);
    if (!isPhotoName(name))
        return std::nullopt;
    return PageCursor{time.toLongLong(), QString::fromLatin1(name)};
}

const std::vector<QString>& wallLanguages() {
    static const std::vector<QString> kLanguages = [] {
        std::vector<QString> codes{QStringLiteral("en")};
        const QStringList files = QDir(QStringLiteral(":/wall/translations"))
                                      .entryList({QStringLiteral("wall_*.qm")}, QDir::Files);
        // Cuts the 5 characters of "wall_" and the 3 of ".qm": "wall_de.qm" has 10 characters, so
        // mid(5, 2) leaves "de".
        for (const QString& file : files)
            codes.push_back(file.mid(5, file.size() - 8));
        return codes;
    }();
    return kLanguages;
}

// Picks the listed language with the highest weight in an Accept-Language header, or English when
// nothing matches. If "fr" is listed, "fr-CH, en;q=0.8" gives "fr", as an entry without a weight
// counts as 1.
QString pageLanguage(QByteArrayView acceptLanguage) {
    QString best = QStringLiteral("en");
    double bestWeight = 0;
    for (const QByteArray& entry : acceptLanguage.toByteArray().split(',')) {
        const QList<QByteArray> parts = entry.split(';');
        const QString tag = QString::fromLatin1(parts.first().trimmed()).toLower();
        double weight = 1;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts[i].trimmed();
            if (!parameter.startsWith("q=") && !parameter.startsWith("Q="))
                continue;
            bool ok = false;
            weight = parameter.mid(2).toDouble(&ok);
            if (!ok || weight < 0 || weight > 1)
                weight = 0; // a weight that is not one counts as a refusal
        }
        // Only the part before the first dash counts, so "de-AT" is served by "de". Tags are
        // lowercased above, so a translation is found only if its code is lowercase and has no
        // dash.
        const QString primary = tag.section(u'-', 0, 0);
        const bool known = std::find(wallLanguages().begin(), wallLanguages().end(), primary) !=
                           wallLanguages().end();
        // "*" is any language: English, the page's own, serves it.
        const QString language = tag == u"*" ? QStringLiteral("en") : primary;
        // Strictly greater, so the earlier of two equal entries wins, and a weight of 0 can never
        // be chosen because the best starts at 0.
        if ((known || tag == u"*") && weight > bestWeight) {
            best = language;
            bestWeight = weight;
        }
    }
    return best;
}

// `language` goes into the lang attribute as it stands, so it should be a code from
// wallLanguages(), as pageLanguage() returns. `older` is the cursor for the next page, empty when
// there is none.
QByteArray renderWallPage(const std::vector<PhotoEntry>& photos,
                          const std::optional<PageCursor>& older, bool firstPage, int photoSide,
                          const QString& language) {
    const PageTexts& words = textsIn(language);
    const QByteArray side = QByteArray::number(photoSide);
    QByteArray html;
    // An estimate that saves reallocations, not a limit: 50 photos reserve 4096 + 20000 bytes, and
    // a longer page still grows.
    html.reserve(4096 + qsizetype(photos.size()) * 400);
    html +=
        "<!doctype html>\n"
        "<html lang=\"" +
        language.toLatin1() +
        "\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"dark\">\n"
        "<meta name=\"theme-color\" content=\"#2B2420\">\n"
        "<title>" +
        words(QT_TRANSLATE_NOOP("WallPage", "Wall of Fame")) +
        " · Emberlord</title>\n"
        "<link rel=\"icon\" href=\"flame.svg\" type=\"image/svg+xml\">\n"
        "<link rel=\"stylesheet\" href=\"wall.css\">\n"
        "</head>\n"
        "<body>\n"
        "<header class=\"masthead\">\n"
        "<img class=\"logo\" src=\"flame.svg\" width=\"56\" height=\"56\" alt=\"\">\n"
        "<div>\n"
        "<p class=\"brand\">Emberlord</p>\n"
        "<h1>" +
        words(QT_TRANSLATE_NOOP("WallPage", "Wall of Fame")) +
        "</h1>\n"
        "<p class=\"tagline\">" +
        (firstPage ? words(QT_TRANSLATE_NOOP("WallPage", "Fresh off the grill: the latest dishes "
                                                         "shared from Emberlord, newest first."))
                   : words(QT_TRANSLATE_NOOP("WallPage", "Earlier feasts from the grill."))) +
        "</p>\n";
    html += "</div>\n"
            "</header>\n"
            "<main>\n";
    if (photos.empty()) {
        html += "<p class=\"empty\">" +
                (firstPage ? words(QT_TRANSLATE_NOOP(
                                 "WallPage", "The coals are still heating up: no photos yet. "
                                             "Grill something and share it from the app!"))
                           : words(QT_TRANSLATE_NOOP("WallPage", "No older photos."))) +
                "</p>\n";
    } else {
        html += "<ul class=\"wall\">\n";
        for (const PhotoEntry& p : photos) {
            // Names are the server's own letters and digits (a row with any
            // other name is not shown), and the dates are digits and month
            // names: nothing here needs escaping.
            const QByteArray name = p.name.toLatin1();
            // Skipped rows leave no gap or notice, so the list can show fewer pictures than
            // `photos` holds.
            if (!isPhotoName(name))
                continue;
            const Dates when = datesOf(p.arrived, words);
            // Each picture links to the photo itself, which the browser shows
            // at its full size; the link takes its name from the picture's alt.
            html += "<li><figure><a class=\"photo\" href=\"photos/";
            html += name;
            html += ".jpg\"><img src=\"photos/";
            html += name;
            // Width and height are the same number, so the browser can set aside the square before
            // a lazily loaded picture arrives.
            html += ".jpg\" width=\"" + side + "\" height=\"" + side +
                    "\" loading=\"lazy\" decoding=\"async\" alt=\"";
            html +=
                words(QT_TRANSLATE_NOOP("WallPage", "A dish shared on %1")).replace("%1", when.day);
            html += "\"></a><figcaption><time datetime=\"";
            html += when.stamp;
            html += "\">";
            html += when.day;
            html += "</time></figcaption></figure></li>\n";
        }
        html += "</ul>\n";
    }
    // A first page with nothing older gets no navigation at all; a later page has at least the way
    // back.
    if (!firstPage || older) {
        html += "<nav class=\"pages\" aria-label=\"" +
                words(QT_TRANSLATE_NOOP("WallPage", "More photos")) + "\">\n";
        // "./" carries no query, so it drops the cursor and leads to the first page.
        if (!firstPage)
            html += "<a class=\"newest\" href=\"./\">&larr; " +
                    words(QT_TRANSLATE_NOOP("WallPage", "Newest")) + "</a>\n";
        if (older)
            html += "<a class=\"older\" rel=\"next\" href=\"?" + cursorParameter(*older) + "\">" +
                    words(QT_TRANSLATE_NOOP("WallPage", "Older photos")) + " &rarr;</a>\n";
        html += "</nav>\n";
    }
    html += "</main>\n"
            "<footer>" +
            words(QT_TRANSLATE_NOOP("WallPage", "Shared from the Emberlord grill timer")) +
            "</footer>\n"
            "</body>\n"
            "</html>\n";
    return html;
}

} // namespace ember::wall
