#pragma once

#include <QString>

namespace ember {

enum class Screen { Title, Achievements, Photos, Tips, Help, Scores };

// What the overlay screens may ask of the app. They see this, never the
// board itself.
class AppActions {
public:
    virtual ~AppActions() = default;
    // The title's start button: the title leaves and the alerts come on.
    virtual void startGrilling() = 0;
    virtual void showScreen(Screen screen) = 0;
    virtual void removeScreen(Screen screen) = 0;
    virtual void showLeaderboard() = 0;
    virtual void startCamera() = 0;
    // The completion card's Done: the grill is cleared for the next cook.
    virtual void endCook() = 0;
    virtual void sendEvent(const QString& text) = 0;
    // Points earned outside a cook (a photo on the wall): added to the
    // total, shown and stored.
    virtual void earnPoints(double points) = 0;
    // A short line for the user that fades after a few seconds (what a
    // share did, for one).
    virtual void showMessage(const QString& text) = 0;
};

} // namespace ember
