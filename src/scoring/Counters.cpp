/*
 * Finds a counter by searching the catalogue's name list and using the position found as the index
 * into the values, so the list must keep its order and length while these counts exist.
 */
#include "scoring/Counters.h"

#include <algorithm>
#include <stdexcept>

namespace ember {

// Only the catalogue's address is kept, so the catalogue must outlive the counts.
LifetimeCounts::LifetimeCounts(const Catalogue& catalogue)
    : m_catalogue(&catalogue), m_values(catalogue.counters().size(), 0.0) {}

size_t LifetimeCounts::indexOf(QStringView key) const {
    const std::vector<QString>& names = keys();
    const auto it = std::find(names.begin(), names.end(), key);
    if (it == names.end())
        throw std::out_of_range("no lifetime counter " + key.toString().toStdString());
    return size_t(it - names.begin());
}

double& LifetimeCounts::operator[](QStringView key) {
    return m_values[indexOf(key)];
}

double LifetimeCounts::operator[](QStringView key) const {
    return m_values[indexOf(key)];
}

double LifetimeCounts::piecesOf(MeatKind k) const {
    double sum = 0;
    for (const PieceInfo* p : m_catalogue->piecesOf(k))
        sum += piece(*p);
    return sum;
}

void LifetimeCounts::clear() {
    std::fill(m_values.begin(), m_values.end(), 0.0);
}

} // namespace ember
