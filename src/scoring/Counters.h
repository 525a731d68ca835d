#pragma once

#include "catalogue/Catalogue.h"

#include <QString>

#include <vector>

namespace ember {

// Lifetime counts of pieces grilled on this device: a counter of all pieces,
// one for each kind and one for each piece of the catalogue, named and
// ordered as the catalogue's counters (the keys of the stored record).
struct LifetimeCounts {
public:
    explicit LifetimeCounts(const Catalogue& catalogue);

    const Catalogue& catalogue() const { return *m_catalogue; }
    // The counters' names in the order they are stored.
    const std::vector<QString>& keys() const { return m_catalogue->counters(); }

    // The counter of that name; throws std::out_of_range for a name the
    // catalogue does not list.
    double& operator[](QStringView key);
    double operator[](QStringView key) const;

    double& total() { return m_values.front(); }
    double total() const { return m_values.front(); }
    double& kind(MeatKind k) { return (*this)[m_catalogue->kind(k).counter]; }
    double kind(MeatKind k) const { return (*this)[m_catalogue->kind(k).counter]; }
    double& piece(const PieceInfo& p) { return (*this)[p.counter]; }
    double piece(const PieceInfo& p) const { return (*this)[p.counter]; }
    // The counters of the kind's pieces added up, in the catalogue's order.
    double piecesOf(MeatKind k) const;

    // Every counter back to 0.
    void clear();

private:
    size_t indexOf(QStringView key) const;

    const Catalogue* m_catalogue = nullptr;
    std::vector<double> m_values; // by the place of the key in keys()
};

} // namespace ember
