#include "grill/KitchenView.h"

#include "engine/Text.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {
// The banner's grey, while a side counts down: on the card, the app's cream.
const QColor kCountingGrey(0x66, 0x66, 0x66);
} // namespace

KitchenView::KitchenView(Node& node) : Overlay(node) {
    for (int n = 1; n <= int(m_cards.size()); ++n) {
        Node& c = element(QStringLiteral("kitchen%1_mc").arg(n));
        card(n) = {&c, &c.at(u"piece"), &c.at(u"time"), {}, false, false, 0};
        card(n).timeSize = card(n).time->textStyle().size;
        update(n);
    }
}

void KitchenView::attach(SlotInput& input) {
    tapButton(QStringLiteral("backBTN"), [this] { setOpen(false); });
    for (int n = 1; n <= int(m_cards.size()); ++n) {
        const QString name = QStringLiteral("kitchen%1_mc/time").arg(n);
        TapButton{element(name), m_node, m_touch}.attach(
            QStringLiteral("fl_kitchenTime%1_1").arg(n),
            QStringLiteral("fl_kitchenTime%1_2").arg(n), [&input, n] { input.bannerTapped(n); });
    }
}

void KitchenView::show(int n, SlotPart part, bool shown) {
    if (part == SlotPart::Banner)
        card(n).banner = shown;
    else if (part == SlotPart::Caption)
        card(n).captioned = shown;
    else
        return;
    update(n);
}

void KitchenView::setBannerText(int n, const QString& text) {
    // A time always fits, and is not measured: a countdown brings a new one
    // every second. A banner's word may be longer in some languages
    // ("WENDEN" for FLIP) and is drawn smaller to stay on its card.
    Card& c = card(n);
    TextStyle style = c.time->textStyle();
    style.size = c.timeSize;
    const bool time = std::all_of(text.cbegin(), text.cend(), [](QChar ch) {
        return ch.isDigit() || ch == u':' || ch == u'-';
    });
    if (!time) {
        const double room = c.time->textBox().width() * 0.95;
        if (const double wide = textAdvance(style, text); wide > room)
            style.size = std::floor(style.size * room / wide);
    }
    // The same size again is the text alone, which repaints only the glyphs
    // that change.
    if (style.size == c.time->textStyle().size)
        c.time->setText(text);
    else
        c.time->setTextField(style, c.time->textBox(), text);
}

void KitchenView::setBannerTint(int n, const QColor& tint) {
    card(n).time->setTint(tint == kCountingGrey ? std::nullopt : std::optional<QColor>(tint));
}

void KitchenView::setCaption(int n, const QString& text) {
    card(n).caption = text;
    update(n);
}

void KitchenView::update(int n) {
    Card& c = card(n);
    c.card->setAlpha(c.banner ? 1.0 : kEmptyAlpha);
    c.time->setVisible(c.banner);
    c.piece->setText(c.captioned ? c.caption : QString());
}

} // namespace ember
