/*
 * Films a piece by painting onto one canvas and handing it to an encoder after each group of
 * beads. PaceFor decides the group size and frame time; Encode follows it, then adds the melt if a
 * board was ironed. The painter must have been made for the same piece.
 */
#include "gallery/timelapse.h"

#include <algorithm>

namespace Pegloom {

Timelapse::Pacing Timelapse::PaceFor(int placedBeads) {
    Pacing pacing;
    if (placedBeads <= 0) return pacing;
    // Both divisions round up. 200 beads give 3 a frame, 67 frames and 4000 / 67 = 59 ms each; 5
    // beads give 5 frames, whose 800 ms is cut to 300.
    pacing.beadsPerFrame = (placedBeads + kMaxPlacingFrames - 1) / kMaxPlacingFrames;
    pacing.frames = (placedBeads + pacing.beadsPerFrame - 1) / pacing.beadsPerFrame;
    pacing.frameMs = std::clamp(kPlacingMs / pacing.frames, kMinFrameMs, kMaxFrameMs);
    return pacing;
}

AnimationSettings Timelapse::Settings() {
    AnimationSettings settings;
    settings.lossless = true;
    settings.quality = 20;
    settings.effort = 1;
    return settings;
}

Result<std::vector<std::uint8_t>> Timelapse::Encode(const PieceRecording& piece, const PiecePainter& painter,
                                                    const AnimationSettings& settings) {
    AnimatedImageEncoder encoder(painter.Width(), painter.Height(), settings);
    Bitmap canvas;
    painter.PaintBoards(canvas);
    if (Status s = encoder.AddFrame(canvas, kFirstFrameMs); !s) return s.failure();

    int placed = static_cast<int>(std::count_if(piece.beads.begin(), piece.beads.end(),
                                                [](const RecordedBead& b) { return !b.preplaced; }));
    bool melts = std::any_of(piece.boards.begin(), piece.boards.end(),
                             [](const RecordedBoard& b) { return b.ironed; });
    Pacing pacing = PaceFor(placed);
    // The last frame stays up for the still.
    int frame = 0, inFrame = 0, left = placed;
    for (const RecordedBead& bead : piece.beads) {
        if (bead.preplaced) continue;
        painter.PaintBead(canvas, bead);
        --left;
        // The last group may be short and still gets its frame: 200 beads fill 66 groups of 3 and
        // leave 2.
        if (++inFrame < pacing.beadsPerFrame && left > 0) continue;
        inFrame = 0;
        // Held only when no melt follows; otherwise the melt's final frame is the one that stays
        // up.
        bool last = ++frame == pacing.frames && !melts;
        if (Status s = encoder.AddFrame(canvas, last ? kHoldMs : pacing.frameMs); !s) return s.failure();
    }
    // Starts at 1 because the unmelted beads were just shown; step 10 is fully fused.
    for (int i = 1; melts && i <= kMeltFrames; ++i) {
        painter.PaintMelting(canvas, static_cast<float>(i) / kMeltFrames);
        if (Status s = encoder.AddFrame(canvas, i == kMeltFrames ? kHoldMs : kMeltMs / kMeltFrames); !s)
            return s.failure();
    }
    return encoder.Finish();
}

}  // namespace Pegloom
