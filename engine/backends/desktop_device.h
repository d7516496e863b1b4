#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/device.h"
#include "engine/backends/sdl_input_translator.h"

namespace Loom {

// A resizable, high-DPI aware SDL2 window with an OpenGL ES 3.0 context; mouse and touch drive the
// pointer, the keyboard the keys; sound goes to the SDL audio device (when there is none the mixer runs on
// frame time, unheard); haptic pulses rumble a game controller when one is plugged in.
class DesktopDevice : public Device, public HapticOutput {
public:
    static std::unique_ptr<DesktopDevice> Open(const DeviceOptions& options, std::string* error);
    ~DesktopDevice() override;

    const char* Kind() const override { return "desktop"; }
    bool IsHeadless() const override { return false; }
    void Attach(World& world) override;
    void Detach(World& world) override;
    void DrawableSize(int& width, int& height) const override;
    void MakeCurrent() override;
    void Present(GlRenderer& renderer) override;
    bool QuitRequested() const override { return _quit; }
    void OnFeedInput(World& world) override;

    void Pulse(const HapticPulse& pulse) override;
    // How sound is played here: a driver name, or why there is none.
    const std::string& AudioStatus() const { return _audioStatus; }

private:
    DesktopDevice() = default;
    void OpenAudio(AudioMixer& mixer);
    void HandleEvent(World& world, const void* event);
    void RefreshSize(World& world);
    void Rumble(const RumblePattern& pattern);

    void* _window = nullptr;
    void* _context = nullptr;
    void* _controller = nullptr;
    std::uint32_t _audioDevice = 0;
    bool _wantAudio = true;
    std::string _audioStatus = "not opened";
    bool _quit = false;
    SdlInputTranslator _input;
    // Where the game's frame sits in the drawable (a landscape window shows it centred).
    Rect _frame;
    // The second beat of a two-beat pulse, due at this tick (0: none).
    std::uint64_t _secondBeatAt = 0;
    RumblePattern _secondBeat;
};

}  // namespace Loom
