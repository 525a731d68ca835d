#pragma once

#include "catalogue/ValueNames.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ember {

// A kind of meat: the button that chooses it and the menu of its options.
struct KindInfo {
    MeatKind kind = MeatKind::Steak;
    QString button; // on the meat menu: "steakBTN"
    QString caption;
    QString art;
    QString menu; // the option menu: "chooseSteakType_mc"
    QString menuTitle;
    int sides = 2;
    QString counter; // the lifetime counter of the kind ("steaks")
    // The achievements field that shows its whole animals ("totalCows"), and
    // how many of the kind make one, counted by the kind's counter; 0 when
    // each of its pieces says how many of it make one.
    QString wholeAnimals;
    double perAnimal = 0;
};

// A steak doneness and its button.
struct DonenessInfo {
    Doneness value = Doneness::MediumRare;
    QString button;
    QString caption;
    QString art;
};

// One of the eleven pieces a position can hold: a steak cut, a burger size,
// or a chicken or pork chop option.
struct PieceInfo {
    int index = 0; // its place in the catalogue, and among a position's icons
    QString icon;  // "tbone": shown by the nodes tbone1 ... tbone6
    MeatKind kind = MeatKind::Steak;
    QString option; // its option's name ("tbone", "6oz", "bonein")
    QString button; // on its kind's option menu
    QString caption;
    QString placedGauge; // the gauge frame it is placed with; empty: the gauge keeps its frame
    std::vector<QString> gauges; // the gauge frame of each side
    double points = 0;
    QString counter;      // its lifetime counter ("steaktbones")
    double perAnimal = 0; // how many make a whole animal; 0 when its kind says
    QString event;        // the usage event when it is done
    // Seconds per side: by doneness for steaks, one row for the rest.
    std::map<Doneness, std::vector<double>> timesByDoneness;
    std::vector<double> times;

    int sides() const { return int(gauges.size()); }
    // The side times of the piece; nothing for a steak whose doneness is not
    // chosen or has no row.
    std::optional<std::vector<double>> sideTimes(std::optional<Doneness> doneness) const;
};

// What each meat is, read from one data file that the layout generator and
// the tests read too.
class Catalogue {
public:
    // Throws AssetError naming the file and the entry when the file is
    // missing or an entry is malformed.
    static Catalogue load(const QString& file);

    const std::vector<KindInfo>& kinds() const { return m_kinds; }
    const std::vector<PieceInfo>& pieces() const { return m_pieces; }
    const std::vector<DonenessInfo>& doneness() const { return m_doneness; }
    const KindInfo& kind(MeatKind k) const;
    const PieceInfo* pieceByIcon(const QString& icon) const;
    std::vector<const PieceInfo*> piecesOf(MeatKind kind) const;
    // The piece as a sentence names it ("Take the ribeye off?"): a steak by
    // its cut, anything else by its kind; in the user's language.
    QString nameInSentence(const PieceInfo& piece) const;
    // A caption of this catalogue (a kind's, a piece's, a doneness') as the
    // user reads it. The captions themselves stay English: the cook history
    // names pieces by them.
    static QString shown(const QString& caption);
    // The lifetime counters in the order they are stored: the one of every
    // piece, then the kinds' counters, then the pieces' counters.
    const std::vector<QString>& counters() const { return m_counters; }
    const QString& totalCounter() const { return m_counters.front(); }

    QString meatMenu, meatMenuTitle;         // "chooseMeatMenu_mc"
    QString donenessMenu, donenessMenuTitle; // "chooseSteakDoneness_mc"

private:
    std::vector<KindInfo> m_kinds;
    std::vector<PieceInfo> m_pieces;
    std::vector<DonenessInfo> m_doneness;
    std::vector<QString> m_counters;
};

} // namespace ember
