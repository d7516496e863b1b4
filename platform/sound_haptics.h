#pragma once
// Sound sources with clips made at start-up, and haptic pulses.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/haptics/haptics.h"

namespace Pegloom {
using Loom::AudioClip;
using Loom::AudioMixer;
using Loom::AudioSource;
using Loom::HapticKind;
using Loom::Haptics;
namespace ClipSynth = Loom::ClipSynth;
}  // namespace Pegloom
