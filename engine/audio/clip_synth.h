#pragma once
// Short sound effects made from oscillators and noise at start-up, so no binary audio ships.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Loom::ClipSynth {

// A dry plastic tick, about 40 ms.
std::shared_ptr<const AudioClip> Click(std::string name = "click");
// Two bright bell notes, one after the other, about 0.7 s.
std::shared_ptr<const AudioClip> Chime(std::string name = "chime");
// A low thump followed by a steamy hiss, about 0.9 s.
std::shared_ptr<const AudioClip> HissWithThump(std::string name = "hiss");
// A soft pop with a crackle of sparkles, about 0.45 s.
std::shared_ptr<const AudioClip> Pop(std::string name = "pop");

}  // namespace Loom::ClipSynth
