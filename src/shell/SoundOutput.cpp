#include "shell/SoundOutput.h"

#include "shell/DesktopPlatform.h"

namespace ember {

std::unique_ptr<AudioOutput> makeDesktopAudio(const QString&, DebugLog&) {
    return std::make_unique<SilentAudio>();
}

} // namespace ember
