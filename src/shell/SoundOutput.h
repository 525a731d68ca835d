#pragma once

#include "platform/Services.h"
#include "platform/Sound.h"

#include <memory>

namespace ember {

// The desktop's sound output for the assets in soundsDir ("<name>.wav"); a
// machine without an audio device gets silent sounds and one log line.
std::unique_ptr<AudioOutput> makeDesktopAudio(const QString& soundsDir, DebugLog& log);

} // namespace ember
