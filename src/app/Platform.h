#pragma once

#include "app/Settings.h"
#include "platform/Device.h"
#include "platform/RecordStore.h"
#include "platform/Services.h"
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
};

// The engine the board runs on.
struct Runtime {
    Scheduler& scheduler;
    Tweener& tweener;
    ArtLibrary& art;
    QString layoutsDir;
};

} // namespace ember
