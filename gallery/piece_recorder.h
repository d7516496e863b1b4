#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "gallery/piece_recording.h"
#include "levels/level_config.h"
#include "profile/wrong_stages_colors.h"

namespace Pegloom {

// Builds a finished piece's recording from what a level's play reports: the level at its start, then at
// the end of each played stage the beads on its board. Stages that add to the board of the last stage
// played share its board; a skipped stage's beads are on their board from the start. Everything a level
// can need is reserved when it begins.
class PieceRecorder {
public:
    struct Cell {
        int row = 0, column = 0;
    };

    // Forgets any piece under way and starts on `level`.
    void Begin(const Levels::Config::LevelConfig& level);
    bool IsRecording() const { return _recording; }
    // The end of the next played stage: `cells` holds the board cells of the beads on its board, the
    // oldest first; beads an earlier stage left there are already recorded and are passed over. `wrong`
    // gives the stage's beads of a colour other than their cell's.
    void CompleteStage(std::span<const Cell> cells, const Profile::WrongStagesColors& wrong);
    // The board the next played stage is played on; -1 when no stage is left or nothing is recorded.
    int NextStageBoard() const;
    // The piece so far; after End the recorder is idle until the next Begin.
    const PieceRecording& Piece() const { return _piece; }
    PieceRecording End();

private:
    int BoardFor(const Levels::Config::LevelStage& stage, int current);
    void Preplace(const Levels::Config::LevelStage& stage, int board);
    bool Occupy(int board, int row, int column);

    const Levels::Config::LevelConfig* _level = nullptr;
    bool _recording = false;
    PieceRecording _piece;
    std::vector<int> _playedStages;  // stage indices in play order
    std::vector<int> _stageBoards;   // the board of every stage
    std::size_t _nextPlayed = 0;
    std::vector<std::vector<std::uint8_t>> _occupied;  // per board, rows x columns
};

}  // namespace Pegloom
