#include "scoring/ScoresScreen.h"

#include "catalogue/Catalogue.h"
#include "platform/Numbers.h"
#include "scoring/CookHistory.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace ember {

ScoresScreen::ScoresScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler,
                           CookHistory& history, const double& lifetimePoints)
    : Overlay(node), m_history(history), m_lifetimePoints(lifetimePoints),
      m_page(element(u"scoresPage_mc")),
      // The layout places the page with its top showing.
      m_scroll(node, m_page, tweener, scheduler, QStringLiteral("scoresScreen"), m_page.x(),
               m_page.y(), m_page.y()) {
    m_scroll.setViewHeight(kListBottom - m_scroll.top());
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Scores); });
    m_page.attach(PointerEventType::Press, QStringLiteral("fl_scoresPage"),
                  [this](const PointerEvent& e) { m_scroll.press(e.posIn(m_node)); });
    for (int k = 0; k < kRows; ++k) {
        Node& row = m_page.at(QStringLiteral("row%1").arg(k + 1));
        m_rows[size_t(k)] = {&row, &row.at(u"when"), &row.at(u"pieces"), &row.at(u"points")};
    }
}

namespace {

// The history names a piece in English, as its caption reads ("T-Bone ·
// Medium Rare"); the screen shows it in the user's language.
QString shownPieceName(const QString& recorded) {
    QStringList parts = recorded.split(QStringLiteral(" · "));
    for (QString& part : parts)
        part = Catalogue::shown(part);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

QString ScoresScreen::whenText(const QDateTime& time) {
    // The format is the translator's: each language orders its dates its
    // own way, and the locale names the days and months.
    return QLocale().toString(
        time.toLocalTime(),
        QCoreApplication::translate("ScoresScreen", "ddd d MMM yyyy, HH:mm", "date format"));
}

QString ScoresScreen::piecesText(const CookRecord& cook) {
    QStringList pieces;
    for (const CookRecord::Piece& p : cook.pieces)
        pieces << QStringLiteral("%1 (%2)").arg(shownPieceName(p.name), wholeNumberText(p.points));
    return pieces.join(QStringLiteral(", "));
}

void ScoresScreen::refresh() {
    // Every cook the history still holds counts for the best one; the rows
    // show the latest.
    const std::vector<CookRecord> cooks = m_history.recent(std::numeric_limits<int>::max());
    element(u"lifetimeTotal").setText(wholeNumberText(m_lifetimePoints));
    const CookRecord* best = bestCook(cooks);
    element(u"bestPoints").setText(best ? wholeNumberText(best->points) : QStringLiteral("–"));
    element(u"bestDate")
        .setText(best ? QLocale().toString(best->time.toLocalTime(),
                                           QCoreApplication::translate("ScoresScreen", "d MMM yyyy",
                                                                       "date format"))
                      : QString());

    m_shown = int(std::min(cooks.size(), m_rows.size()));
    for (int k = 0; k < kRows; ++k) {
        const Row& row = m_rows[size_t(k)];
        row.node->setVisible(k < m_shown);
        if (k >= m_shown)
            continue;
        const CookRecord& cook = cooks[size_t(k)];
        row.when->setText(whenText(cook.time));
        row.pieces->setText(piecesText(cook));
        row.points->setText(wholeNumberText(cook.points));
    }
    element(u"scoresPage_mc/emptyText").setVisible(m_shown == 0);

    // The page may rise until its last row ends at the bottom of the list.
    double end = m_scroll.top();
    if (m_shown > 0) {
        const Node& last = *m_rows[size_t(m_shown - 1)].node;
        end -= std::max(0.0, m_scroll.top() + last.y() + last.bounds().bottom() - kListBottom);
    }
    m_scroll.setEnd(end);
    m_scroll.reset();
}

} // namespace ember
