// What a choice of meat puts on a position, and the caption that says what
// the piece is and which side cooks.

#include "grill/Grill.h"
#include "grill/Values.h"

namespace ember {

void Grill::showStartBanner(int n) {
    m_display.show(n, SlotPart::Banner, true);
    m_display.setBannerText(n, values::start());
}

void Grill::kindChosen(int n, MeatKind kind) {
    slot(n).chooseKind(kind);
}

void Grill::cutChosen(int n, const PieceInfo& cut) {
    removeGrillSteak(n);
    m_display.showIcon(n, cut.index, true);
    showStartBanner(n);
    slot(n).chooseOption(cut);
    m_display.setGaugeFrame(n, cut.placedGauge);
    showCaption(n);
}

void Grill::donenessChosen(int n, Doneness doneness) {
    showStartBanner(n);
    slot(n).chooseDoneness(doneness);
    m_display.show(n, SlotPart::Cancel, true);
    m_display.show(n, SlotPart::Gauge, true);
    showCaption(n);
}

void Grill::optionChosen(int n, const PieceInfo& piece) {
    m_display.showIcon(n, piece.index, true);
    showStartBanner(n);
    slot(n).chooseOption(piece);
    m_display.show(n, SlotPart::Cancel, true);
    m_display.show(n, SlotPart::Gauge, true);
    if (!piece.placedGauge.isEmpty())
        m_display.setGaugeFrame(n, piece.placedGauge);
    // A steak cut chosen and then abandoned for this kind leaves the board.
    removeGrillSteak(n);
    slot(n).dropCut();
    showCaption(n);
}

void Grill::choiceAbandoned(int selected) {
    const bool valid = selected >= 1 && selected <= kGrillCount;
    if (valid)
        m_display.show(selected, SlotPart::Selector, true);
    for (int n = 1; n <= kGrillCount; ++n)
        if (slot(n).meatType() == MeatKind::Steak && !slot(n).steakDoneness())
            clearGrill(n);
    for (int n = 1; n <= kGrillCount; ++n)
        if (!slot(n).meatType())
            clearGrill(n);
    // A cut chosen and abandoned, then another kind chosen and abandoned too,
    // is no longer a "Steak" that the steps above take off: the position whose
    // selector is shown again must not keep the cut's icon and banner.
    if (valid && slot(selected).meatType() != MeatKind::Steak && slot(selected).steakType()) {
        clearGrill(selected);
        slot(selected).dropCut();
    }
}

const PieceInfo* Grill::placedPiece(int n) const {
    const std::optional<MeatKind> kind = slot(n).meatType();
    return kind ? slot(n).option(*kind) : nullptr;
}

QString Grill::captionFor(int n, int side, Wording wording) const {
    const GrillSlot& s = slot(n);
    const PieceInfo* piece = placedPiece(n);
    if (!piece)
        return QString();
    const auto word = [wording](const QString& caption) {
        return wording == Wording::Shown ? Catalogue::shown(caption) : caption;
    };
    const KindInfo& kind = m_catalogue.kind(piece->kind);
    QString text;
    if (piece->kind == MeatKind::Steak) {
        text = word(piece->caption);
        for (const DonenessInfo& d : m_catalogue.doneness())
            if (s.steakDoneness() == d.value)
                text += QStringLiteral(" · ") + word(d.caption);
    } else {
        text = word(kind.caption) + QStringLiteral(" · ") + word(piece->caption);
    }
    if (side > 0)
        text += u'\n' + (wording == Wording::Shown
                             ? QCoreApplication::translate("grill", "side %1 of %2")
                             : QStringLiteral("side %1 of %2"))
                            .arg(side)
                            .arg(kind.sides);
    return text;
}

void Grill::showCaption(int n, int side) {
    m_display.setCaption(n, captionFor(n, side));
    m_display.show(n, SlotPart::Caption, true);
}

} // namespace ember
