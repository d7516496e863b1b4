#pragma once
#include <string_view>

namespace Loom {

// Told of every sound the mixer is asked to play, on the thread that asked (the game's); recorders for
// tests and headless runs plug in here.
class SoundListener {
public:
    virtual ~SoundListener() = default;
    // `time` is the mixer clock in seconds.
    virtual void OnPlay(std::string_view clip, float volume, double time) = 0;
};

}  // namespace Loom
