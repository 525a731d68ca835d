#include "wall/WallPage.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <cstdio>

namespace ember::wall {

namespace {

constexpr char kNameAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
constexpr int kNameLength = 26;

struct Dates {
    char day[16];   // "23 Dec 2026"
    char stamp[24]; // "2026-12-23T07:45:15Z"
};

// Written directly: Qt's locale-aware date formatting took more time than the
// rest of the page together.
Dates datesOf(qint64 arrivedMs) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(arrivedMs, Qt::UTC);
    const QDate d = when.date();
    const QTime t = when.time();
    Dates out{};
    std::snprintf(out.day, sizeof out.day, "%d %s %04d", d.day(), kMonths[(d.month() - 1) % 12],
                  d.year() % 10000);
    std::snprintf(out.stamp, sizeof out.stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year() % 10000,
                  d.month(), d.day(), t.hour(), t.minute(), t.second());
    return out;
}

} // namespace

QString newPhotoName() {
    QString name;
    name.reserve(kNameLength);
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < kNameLength; ++i)
        name += QLatin1Char(kNameAlphabet[random->generate() & 31]);
    return name;
}

bool isPhotoName(QByteArrayView name) {
    if (name.size() != kNameLength)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7')))
            return false;
    return true;
}

QByteArray cursorParameter(const PageCursor& cursor) {
    return "before=" + QByteArray::number(cursor.arrived) + '-' + cursor.name.toLatin1();
}

std::optional<PageCursor> parseCursor(QByteArrayView value) {
    const qsizetype dash = value.indexOf('-');
    if (dash <= 0 || dash > 18)
        return std::nullopt;
    const QByteArrayView time = value.first(dash);
    for (char c : time)
        if (c < '0' || c > '9')
            return std::nullopt;
    const QByteArrayView name = value.sliced(dash + 1);
    if (!isPhotoName(name))
        return std::nullopt;
    return PageCursor{time.toLongLong(), QString::fromLatin1(name)};
}

QByteArray renderWallPage(const std::vector<PhotoEntry>& photos,
                          const std::optional<PageCursor>& older, bool firstPage, int photoSide) {
    const QByteArray side = QByteArray::number(photoSide);
    QByteArray html;
    html.reserve(4096 + qsizetype(photos.size()) * 400);
    html += "<!doctype html>\n"
            "<html lang=\"en\">\n"
            "<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"color-scheme\" content=\"dark\">\n"
            "<meta name=\"theme-color\" content=\"#2B2420\">\n"
            "<title>Wall of Fame · Emberlord</title>\n"
            "<link rel=\"icon\" href=\"flame.svg\" type=\"image/svg+xml\">\n"
            "<link rel=\"stylesheet\" href=\"wall.css\">\n"
            "</head>\n"
            "<body>\n"
            "<header class=\"masthead\">\n"
            "<img class=\"logo\" src=\"flame.svg\" width=\"56\" height=\"56\" alt=\"\">\n"
            "<div>\n"
            "<p class=\"brand\">Emberlord</p>\n"
            "<h1>Wall of Fame</h1>\n";
    html += firstPage ? "<p class=\"tagline\">Fresh off the grill: the latest dishes shared from "
                        "Emberlord, newest first.</p>\n"
                      : "<p class=\"tagline\">Earlier feasts from the grill.</p>\n";
    html += "</div>\n"
            "</header>\n"
            "<main>\n";
    if (photos.empty()) {
        html += firstPage ? "<p class=\"empty\">The coals are still heating up: no photos yet. "
                            "Grill something and share it from the app!</p>\n"
                          : "<p class=\"empty\">No older photos.</p>\n";
    } else {
        html += "<ul class=\"wall\">\n";
        for (const PhotoEntry& p : photos) {
            // Names are the server's own letters and digits (a row with any
            // other name is not shown), and the dates are digits and month
            // names: nothing here needs escaping.
            const QByteArray name = p.name.toLatin1();
            if (!isPhotoName(name))
                continue;
            const Dates when = datesOf(p.arrived);
            // Each picture links to the photo itself, which the browser shows
            // at its full size; the link takes its name from the picture's alt.
            html += "<li><figure><a class=\"photo\" href=\"photos/";
            html += name;
            html += ".jpg\"><img src=\"photos/";
            html += name;
            html += ".jpg\" width=\"" + side + "\" height=\"" + side +
                    "\" loading=\"lazy\" decoding=\"async\" alt=\"A dish shared on ";
            html += when.day;
            html += "\"></a><figcaption><time datetime=\"";
            html += when.stamp;
            html += "\">";
            html += when.day;
            html += "</time></figcaption></figure></li>\n";
        }
        html += "</ul>\n";
    }
    if (!firstPage || older) {
        html += "<nav class=\"pages\" aria-label=\"More photos\">\n";
        if (!firstPage)
            html += "<a class=\"newest\" href=\"./\">&larr; Newest</a>\n";
        if (older)
            html += "<a class=\"older\" rel=\"next\" href=\"?" + cursorParameter(*older) +
                    "\">Older photos &rarr;</a>\n";
        html += "</nav>\n";
    }
    html += "</main>\n"
            "<footer>Shared from the Emberlord grill timer</footer>\n"
            "</body>\n"
            "</html>\n";
    return html;
}

} // namespace ember::wall
