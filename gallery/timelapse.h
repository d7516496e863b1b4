#pragma once
#include <cstdint>
#include <vector>

#include "gallery/piece_painter.h"
#include "platform/result.h"

namespace Pegloom {

// A short film of a piece's making: the empty pegboards, the beads as they were placed (several a frame
// for a big piece, so that the placing lasts a few seconds whatever the size), the melt of the ironed
// boards, then a still of the end.
class Timelapse {
public:
    static constexpr int kPlacingMs = 4000;
    static constexpr int kMaxPlacingFrames = 80;
    static constexpr int kMinFrameMs = 50;
    static constexpr int kMaxFrameMs = 300;
    static constexpr int kFirstFrameMs = 600;
    static constexpr int kMeltFrames = 10;
    static constexpr int kMeltMs = 1000;
    static constexpr int kHoldMs = 2500;
    // Light and shade in flat bands: a film's frames compress to a third of smooth ones.
    static constexpr int kShadeSteps = 4;

    // How the placed beads are spread over frames.
    struct Pacing {
        int beadsPerFrame = 1;
        int frames = 0;
        int frameMs = kMinFrameMs;
    };
    static Pacing PaceFor(int placedBeads);

    // An animated image of the piece drawn by `painter` (made with kShadeSteps for a small file).
    static Result<std::vector<std::uint8_t>> Encode(const PieceRecording& piece, const PiecePainter& painter,
                                                    const AnimationSettings& settings = Settings());
    // Lossless, and quick: flat colours squeeze well without the encoder's hardest search.
    static AnimationSettings Settings();
};

}  // namespace Pegloom
