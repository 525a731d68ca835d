#pragma once

#include "engine/PageScroll.h"
#include "platform/Services.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

#include <array>

namespace ember {

class Scheduler;
class Tweener;

// The app's own scores, where no game service shows a leaderboard: the
// lifetime total, the best cook and the last cooks, newest first, each a row
// with its date and time, its pieces and its points, on a page that scrolls
// as the help page does, within bounds set by the rows it shows.
class ScoresScreen final : public Overlay {
public:
    static constexpr int kRows = 50;           // the row slots of the layout
    static constexpr double kListBottom = 628; // where the last row may end

    ScoresScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler,
                 CookHistory& history, const double& lifetimePoints);

    // Fills the totals and the rows from the history, the page at its top.
    void refresh();
    int rowsShown() const { return m_shown; }
    PageScroll& page() { return m_scroll; }

    // A row's texts: "Sat 1 Jun 2024, 20:30" in local time, and the pieces
    // with their points.
    static QString whenText(const QDateTime& time);
    static QString piecesText(const CookRecord& cook);

private:
    struct Row {
        Node* node;
        Node* when;
        Node* pieces;
        Node* points;
    };

    CookHistory& m_history;
    const double& m_lifetimePoints;
    Node& m_page;
    PageScroll m_scroll;
    std::array<Row, kRows> m_rows{};
    int m_shown = 0;
};

} // namespace ember
