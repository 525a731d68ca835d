#pragma once

#include <QString>

#include <functional>

namespace ember {

// The phone or computer the app runs on.
class Device {
public:
    virtual ~Device() = default;
    // The platform's own description of itself, e.g. "iOS 17.2" or "Android 14".
    virtual QString manufacturer() const = 0;
    // The vertical screen resolution the device reports, in pixels.
    virtual double resolutionY() const = 0;
    // Keep running (timers included) while another app is in front.
    virtual void setRunInBackground(bool on) = 0;
    virtual void onExiting(std::function<void()> handler) = 0;
    virtual void onActivated(std::function<void()> handler) = 0;
    // Presents the app to accessibility services as one simple element.
    virtual void setAccessibility(const QString& name, const QString& description) = 0;
};

enum class ScaleMode {
    None,      // one design unit to one screen pixel
    FitAspect, // the whole design scaled uniformly to fit, aspect kept
};

// How the design is put on the screen.
class Display {
public:
    virtual ~Display() = default;
    virtual void setScaleMode(ScaleMode mode) = 0;
    // true: edges of shapes and text are smoothed.
    virtual void setSmoothing(bool on) = 0;
};

} // namespace ember
