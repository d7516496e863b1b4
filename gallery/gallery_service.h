#pragma once
#include <optional>
#include <string>
#include <vector>

#include "crafting/beads_screen.h"
#include "gallery/gallery_writer.h"
#include "gallery/piece_recorder.h"
#include "platform/events.h"
#include "platform/frame_loop.h"

namespace Pegloom {

// Keeps every finished piece in the gallery: records each level the beads screen plays, from its start to
// the end of its last stage, and hands the piece to the writer once the level is complete. A data folder
// that cannot be written to is said once in the log; the game goes on.
class GalleryService : public FrameSystem {
public:
    static constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";

    explicit GalleryService(BeadsScreen& beadsScreen);
    ~GalleryService() override;
    GalleryService(const GalleryService&) = delete;
    GalleryService& operator=(const GalleryService&) = delete;

    const PieceRecorder& Recorder() const { return _recorder; }
    // The last piece handed to the writer.
    const std::optional<PieceRecording>& LastPiece() const { return _lastPiece; }
    // Until every finished piece is written; what failed is logged as a frame would.
    void WaitForWrites();

    // The writer's failures reach the log from the game's thread.
    void OnInput(World& world) override;

private:
    void LevelStartHandler(const Levels::Config::LevelConfig* level);
    void StageCompleteHandler(BeadListPtr beads, Profile::WrongStagesColors wrong, int coins);
    void LevelCompleteHandler(int coins, const Levels::Config::LevelConfig* level);
    void ReportFailures();

    World& _world;
    Ref<BeadsScreen> _beadsScreen;
    Ref<TweezersScreen> _tweezersScreen;
    EventToken _startToken, _stageToken, _completeToken;
    const Levels::Config::LevelConfig* _level = nullptr;
    PieceRecorder _recorder;
    std::vector<PieceRecorder::Cell> _cells;  // reserved at the level's start
    std::optional<PieceRecording> _lastPiece;
    std::optional<std::string> _fontPath;  // looked for once, at the first piece
    GalleryWriter _writer;
    bool _failureSaid = false;
};

}  // namespace Pegloom
