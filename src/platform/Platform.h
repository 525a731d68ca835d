#pragma once

#include "platform/CookStateStore.h"
#include "platform/Device.h"
#include "platform/Photos.h"
#include "platform/RecordStore.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Sound.h"

namespace ember {

class ArtLibrary;
class Scheduler;
class Tweener;

// Every outside service the board talks to, injected once when it is built.
struct Platform {
    Device& device;
    Display& display;
    RecordStore& records;
    DebugLog& log;
    UsageTracker& tracker;
    Browser& browser;
    GameCenter& gameCenter;
    GooglePlayGames& googlePlay;
    AdNetwork& ads;
    AudioOutput& audio;
    SocialShare& share;
    Camera& camera;
    PictureReader& pictures;
    TransformGestures& gestures;
    HttpClient& http;
    Orientation& orientation;
    CookNotices& notices;
    CookHistory& history;
    CookStateStore& cookState;
};

// What the start-up learns about the device; read by those who act
// differently on iOS and Android.
struct DeviceInfo {
    QString deviceOS;  // the manufacturer string
    QString currentOS; // "iOS", "Android" or empty
    double resolutionY = 0;
};

// The engine the board runs on.
struct Runtime {
    Scheduler& scheduler;
    Tweener& tweener;
    ArtLibrary& art;
    QString layoutsDir;
    // The meat catalogue; empty: "catalogue.json" beside the layouts folder.
    QString catalogueFile = {};
    // How many times faster than the wall clock the scheduler's clock runs.
    double timeScale = 1;
};

} // namespace ember
