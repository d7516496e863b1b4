/*
 * Joins an SDL window, its GL context, sound output and a game controller to a world. Open creates
 * the window and context or returns null with a reason; Attach then sets the screen size, starts
 * audio and registers the device for haptics and as a frame system. From then on OnFeedInput
 * drains the event queue and Present shows finished frames, while SDL calls the mixer from its own
 * audio thread. Detach must run before the world goes, since the audio callback holds a pointer to
 * its mixer.
 */
#include "engine/backends/desktop_device.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/screen/portrait_fit.h"

namespace Loom {

namespace {

SDL_Window* Win(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Without sound hardware or a sound server, asking ALSA only fills the terminal with its complaints.
bool SoundLikelyAvailable() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;  // the user chose
    if (std::filesystem::exists("/dev/snd")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (std::getenv("PULSE_SERVER")) return true;
    // The sockets looked for below live in this directory, so without it there is no path to try.
    if (!runtime) return false;
    std::string dir = runtime;
    return std::filesystem::exists(dir + "/pulse/native") || std::filesystem::exists(dir + "/pipewire-0");
}

void AudioCallback(void* user, Uint8* stream, int bytes) {
    constexpr int kChannels = 2;
    // SDL counts bytes, the mixer counts frames: a stereo float frame takes 8 bytes, so a
    // 4096-byte buffer is 512 frames.
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(sizeof(float) * kChannels), kChannels);
}

}  // namespace

std::unique_ptr<DesktopDevice> DesktopDevice::Open(const DeviceOptions& options, std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn offscreen and copied in, so the window itself needs no depth or multisampling.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // From here on an early return destroys the device, and its destructor releases whatever has
    // been made so far.
    auto device = std::unique_ptr<DesktopDevice>(new DesktopDevice());
    device->_wantAudio = options.audio;
    device->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->_window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    device->_context = SDL_GL_CreateContext(Win(device->_window));
    if (!device->_context) {
        if (error) *error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(Win(device->_window), device->_context);
    // The swap interval belongs to the current context, so this has to follow the call that makes
    // it current.
    SDL_GL_SetSwapInterval(1);
    // Controllers are optional: without the subsystem there is simply nothing to rumble.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return device;
}

// Audio goes first, so the callback has stopped before anything else is torn down; the context
// goes before its window, and SDL_Quit comes last. Null or zero handles are skipped, which also
// covers a half-opened device and audio already closed by Detach.
DesktopDevice::~DesktopDevice() {
    if (_audioDevice) SDL_CloseAudioDevice(_audioDevice);
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(Win(_window));
    SDL_Quit();
}

void DesktopDevice::OpenAudio(AudioMixer& mixer) {
    if (!_wantAudio) {
        _audioStatus = "off";
        return;
    }
    // Machines without sound hardware fail to open ALSA; SDL's dummy driver then stands in, and the
    // mixer keeps running on frame time so sounds still start and end as they would.
    bool likely = SoundLikelyAvailable();
    if (!likely || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string reason = likely ? SDL_GetError() : "no sound hardware or sound server";
        // No device is opened on this path: _audioDevice stays 0 and the mixer is not told it is
        // device driven.
        if (SDL_AudioInit("dummy") != 0) {
            _audioStatus = "none (" + reason + ")";
            return;
        }
        _audioStatus = "dummy (" + reason + ")";
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = AudioCallback;
    want.userdata = &mixer;
    // The last 0 forbids changes to the requested format. SDL converts when the hardware differs,
    // so the callback can count on stereo floats at the clips' own rate.
    _audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_audioDevice) {
        _audioStatus = std::string("none (") + SDL_GetError() + ")";
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _audioStatus = driver ? driver : "?";
    // A newly opened device is paused, so the mixer leaves frame time before the first callback.
    // The other way round, both could move the voices and they would run too fast.
    mixer.SetDeviceDriven(true);
    SDL_PauseAudioDevice(_audioDevice, 0);
}

void DesktopDevice::Attach(World& world) {
    // Comes first so the screen has its size before the device can be run as a system.
    RefreshSize(world);
    OpenAudio(world.audio());
    world.haptics().AddOutput(*this);
    world.AddSystem(*this);
}

void DesktopDevice::Detach(World& world) {
    world.RemoveSystem(*this);
    world.haptics().RemoveOutput(*this);
    // The device is closed before the mixer returns to frame time, so the two clocks do not
    // overlap. Zeroing the handle keeps the destructor from closing it again.
    if (_audioDevice) {
        SDL_CloseAudioDevice(_audioDevice);
        _audioDevice = 0;
        world.audio().SetDeviceDriven(false);
    }
}

void DesktopDevice::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(Win(_window), &width, &height);
}

void DesktopDevice::MakeCurrent() {
    SDL_GL_MakeCurrent(Win(_window), static_cast<SDL_GLContext>(_context));
}

// Gathers both sizes because they can differ: on a high-DPI screen a 540 by 960 window may have
// 1080 by 1920 pixels. The world's screen gets only the fitted frame, while the input translator
// gets window size, pixel size and frame.
void DesktopDevice::RefreshSize(World& world) {
    int w = 0, h = 0, ww = 0, wh = 0;
    DrawableSize(w, h);
    SDL_GetWindowSize(Win(_window), &ww, &wh);
    _frame = FitPortrait(w, h);
    world.screen().SetSize(static_cast<int>(_frame.width), static_cast<int>(_frame.height));
    _input.SetSizes(ww, wh, w, h, _frame);
}

void DesktopDevice::HandleEvent(World& world, const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // The translator sees each event first, and what it takes does not reach the switch.
    if (_input.Handle(e, world.input())) return;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize(world);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Only one controller is held at a time; others added meanwhile are ignored. Here the
            // event carries a device index, but on removal an instance id, which is why the
            // removal case asks the open joystick for its id.
            if (!_controller) _controller = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                   static_cast<SDL_GameController*>(_controller))) == e.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
                _controller = nullptr;
            }
            break;
        default:
            break;
    }
}

void DesktopDevice::OnFeedInput(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(world, &e);
    // Checked once per call, after the events, so the second beat starts at the first check on or
    // after its due tick. The due tick is cleared before rumbling, so the beat plays once.
    if (_secondBeatAt && SDL_GetTicks64() >= _secondBeatAt) {
        _secondBeatAt = 0;
        Rumble(_secondBeat);
    }
}

void DesktopDevice::Pulse(const HapticPulse& pulse) {
    if (pulse.controllerRumble) Rumble(Haptics::PatternOf(pulse.kind));
}

void DesktopDevice::Rumble(const RumblePattern& p) {
    if (!_controller) return;
    // Clamped before scaling because a float beyond the 16-bit range cannot be converted: 0.5
    // gives 32767, and 1 or more gives 65535.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(_controller), strength(p.low), strength(p.high),
                             static_cast<Uint32>(p.milliseconds));
    if (p.secondBeatDelayMs > 0) {
        _secondBeat = p;
        // The stored copy loses its delay, or the second beat would schedule a third and so on
        // without end. With a delay of 120 at tick 5000, the repeat is due at 5120.
        _secondBeat.secondBeatDelayMs = 0;
        _secondBeatAt = SDL_GetTicks64() + static_cast<std::uint64_t>(p.secondBeatDelayMs);
    }
}

void DesktopDevice::Present(GlRenderer& renderer) {
    int w = 0, h = 0;
    DrawableSize(w, h);
    renderer.PresentTo(0, w, h, _frame);
    // With the swap interval of 1 asked for in Open, this call may wait for the display's refresh.
    SDL_GL_SwapWindow(Win(_window));
}

}  // namespace Loom
