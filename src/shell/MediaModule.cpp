// The media module, libemberlord_media.so: the parts of the desktop that
// need Qt Multimedia, loaded by the program after its first frame
// (shell/LateMedia.h).
#include "shell/DesktopCamera.h"
#include "shell/LateMedia.h"
#include "shell/SoundOutput.h"

namespace {

class ModuleCamera final : public ember::DroppableCamera {
public:
    ModuleCamera(ember::DebugLog& log, const QString& fixedPicture) : m_camera(log, fixedPicture) {}
    bool isSupported() override { return m_camera.isSupported(); }
    void launch(Handlers handlers) override { m_camera.launch(std::move(handlers)); }
    void deliverNext(const QString& file) override { m_camera.deliverNext(file); }

private:
    ember::DesktopCamera m_camera;
};

std::unique_ptr<ember::AudioOutput> makeAudio(const QString& soundsDir, ember::DebugLog& log) {
    return ember::makeDesktopAudio(soundsDir, log);
}

std::unique_ptr<ember::DroppableCamera> makeCamera(ember::DebugLog& log,
                                                   const QString& fixedPicture) {
    return std::make_unique<ModuleCamera>(log, fixedPicture);
}

const ember::MediaFactories kFactories{makeAudio, makeCamera};

} // namespace

extern "C" __attribute__((visibility("default"))) const ember::MediaFactories*
emberlordMediaFactories() {
    return &kFactories;
}
