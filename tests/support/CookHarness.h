#pragma once

// Placing pieces through the real menus and grilling them in virtual time.

#include "Harness.h"

namespace ember::test {

// The catalogue the app reads, read the same way.
inline const Catalogue& testCatalogue() {
    static const Catalogue c = Catalogue::load(assetsDir() + QStringLiteral("/catalogue.json"));
    return c;
}

// A piece as a user reaches it: the buttons of the menus that place it.
struct Piece {
    QString icon;    // "tbone" ... "porkchopbonein"
    QString kindBtn; // button on the meat menu
    QString menu;    // the option menu
    QString optionBtn;
    int sides = 2;
    const PieceInfo* info = nullptr;
};

inline void PrintTo(const Piece& p, std::ostream* os) {
    *os << p.icon.toStdString();
}

inline const std::vector<Piece>& allPieces() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> out;
        for (const PieceInfo& p : testCatalogue().pieces()) {
            const KindInfo& k = testCatalogue().kind(p.kind);
            out.push_back({p.icon, k.button, k.menu, p.button, p.sides(), &p});
        }
        return out;
    }();
    return pieces;
}

// Some counters by name ("steaktbones"); the others are 0.
using Counts = std::vector<std::pair<const char*, double>>;
inline LifetimeCounts countsOf(const Counts& values) {
    LifetimeCounts c(testCatalogue());
    for (const auto& [key, value] : values)
        c[QString::fromLatin1(key)] = value;
    return c;
}

// Counters as the app keeps them: the kinds' and the whole total follow from
// the cuts and options.
inline LifetimeCounts withTotals(LifetimeCounts c) {
    c.total() = 0;
    for (const KindInfo& k : c.catalogue().kinds()) {
        c.kind(k.kind) = c.piecesOf(k.kind);
        c.total() += c.kind(k.kind);
    }
    return c;
}

inline const Piece& piece(QStringView icon) {
    for (const Piece& p : allPieces())
        if (p.icon == icon)
            return p;
    throw std::logic_error("no such piece");
}
inline const Piece& piece(const char* icon) {
    return piece(QString::fromLatin1(icon));
}

class CookTest : public BoardTest {
protected:
    QString iconPath(int n, const Piece& p) const { return p.icon + QString::number(n); }
    Node& icon(int n, const Piece& p) const { return el(iconPath(n, p)); }
    Node& banner(int n) const { return *board->view().nodes(n).banner; }
    QString bannerText(int n) const { return board->view().nodes(n).bannerText->text(); }

    void menuTap(const QString& path) {
        tap(path);
        time.settle();
    }
    // Through the menus, as a user: selector, kind, option (and doneness for steaks).
    void place(int n, const Piece& p, const QString& doneness = QStringLiteral("mediumRareBTN")) {
        menuTap(QStringLiteral("grillSelector%1BTN").arg(n));
        menuTap(QStringLiteral("chooseMeatMenu_mc/") + p.kindBtn);
        menuTap(p.menu + u'/' + p.optionBtn);
        if (p.info->kind == MeatKind::Steak)
            menuTap(QStringLiteral("chooseSteakDoneness_mc/") + doneness);
    }
    void tapPiece(int n, const Piece& p) { tap(iconPath(n, p)); }
    // Runs a side's countdown until just after its end.
    void runSide(int n) {
        const double end = *board->grill().slot(n).endTime();
        time.advance(end - clock.nowMs() + 1);
    }
    // Grills a placed piece through all its sides to DONE.
    void finish(int n, const Piece& p) {
        for (int side = 1; side <= p.sides; ++side) {
            tapPiece(n, p);
            runSide(n);
        }
    }
    // Ticks arrive a little after each second in real life; let this one be late.
    void lateTickAfter(double ms, double lateMs = 3) {
        time.advance(ms - 1);
        clock.advance(1 + lateMs);
        scheduler.runDue();
    }
    fake::FakeSound& alarm() { return f.audio.sound("Alarm"); }
    fake::FakeSound& done() { return f.audio.sound("Done"); }
};

} // namespace ember::test
