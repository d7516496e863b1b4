#include "gallery/gallery_service.h"

#include <cmath>

#include "platform/files.h"
#include "platform/ui.h"

namespace Pegloom {

GalleryService::GalleryService(BeadsScreen& beadsScreen)
    : _world(beadsScreen.world()), _beadsScreen(&beadsScreen), _tweezersScreen(&beadsScreen.Tweezers()) {
    _startToken = beadsScreen.OnLevelStart.Subscribe(
        [this](const Levels::Config::LevelConfig* level) { LevelStartHandler(level); });
    _completeToken = beadsScreen.OnLevelComplete.Subscribe(
        [this](int coins, const Levels::Config::LevelConfig* level) { LevelCompleteHandler(coins, level); });
    _world.AddSystem(*this);
}

// The screens may have gone with the scene already; the writer finishes what it was given.
GalleryService::~GalleryService() {
    _world.RemoveSystem(*this);
    if (BeadsScreen* screen = _beadsScreen.Get()) {
        screen->OnLevelStart.Unsubscribe(_startToken);
        screen->OnLevelComplete.Unsubscribe(_completeToken);
    }
    if (TweezersScreen* tweezers = _tweezersScreen.Get()) tweezers->OnStageComplete.Unsubscribe(_stageToken);
}

// The tweezers are listened to only while a level is recorded: a stage played on its own is no piece.
void GalleryService::LevelStartHandler(const Levels::Config::LevelConfig* level) {
    _level = level;
    TweezersScreen* tweezers = _tweezersScreen.Get();
    if (!level || !tweezers) return;
    if (!_stageToken)
        _stageToken = tweezers->OnStageComplete.Subscribe(
            [this](BeadListPtr beads, Profile::WrongStagesColors wrong, int coins) {
                StageCompleteHandler(std::move(beads), std::move(wrong), coins);
            });
    _recorder.Begin(*level);
    std::size_t beads = 0;
    for (const auto& stage : level->LevelStages())
        beads += static_cast<std::size_t>(stage.Pixels().GetNonEmptyCellsCount());
    _cells.reserve(beads);
}

// The placed beads sit in their cells, whose place on the board gives row and column (the board lays cell
// (r, c) at pitch * (c - (columns - 1) / 2) across and pitch * (r - (rows - 1) / 2) deep). The beads
// screen heard of the stage's end first and may have built the next board already, so its cells are
// not asked.
void GalleryService::StageCompleteHandler(BeadListPtr beads, Profile::WrongStagesColors wrong, int) {
    int board = _recorder.NextStageBoard();
    if (board < 0 || !beads || !_level) return;
    const RecordedBoard& b = _recorder.Piece().boards[static_cast<std::size_t>(board)];
    const auto* settings = _level->LevelBeadsSettings();
    float pitch = settings && settings->BeadSize() > 0 ? settings->BeadSize() : 1.0f;
    _cells.clear();
    // The list comes newest first.
    for (auto it = beads->rbegin(); it != beads->rend(); ++it) {
        Bead* bead = it->Get();
        Transform* cell = bead ? bead->transform().Parent() : nullptr;
        if (!cell) continue;
        Vec3 at = cell->LocalPosition();
        int column = static_cast<int>(std::lround(at.x / pitch + (static_cast<float>(b.columns) - 1) * 0.5f));
        int row = static_cast<int>(std::lround(at.z / pitch + (static_cast<float>(b.rows) - 1) * 0.5f));
        _cells.push_back({row, column});
    }
    _recorder.CompleteStage(_cells, wrong);
}

void GalleryService::LevelCompleteHandler(int, const Levels::Config::LevelConfig* level) {
    if (!_recorder.IsRecording() || level != _level) return;
    _level = nullptr;
    if (TweezersScreen* tweezers = _tweezersScreen.Get()) tweezers->OnStageComplete.Unsubscribe(_stageToken);
    _stageToken = {};
    _lastPiece = _recorder.End();
    const std::string& dataFolder = _world.screen().DataFolder();
    if (dataFolder.empty()) return;
    if (!_fontPath) _fontPath = Font::Locate(kFontFile, UiSystem::Of(_world).FontFolder());
    _writer.Write(*_lastPiece, dataFolder, *_fontPath);
}

void GalleryService::WaitForWrites() {
    _writer.WaitUntilIdle();
    ReportFailures();
}

void GalleryService::OnInput(World&) {
    if (_writer.HasFailures()) ReportFailures();
}

void GalleryService::ReportFailures() {
    std::vector<std::string> failures = _writer.TakeFailures();
    if (failures.empty() || _failureSaid) return;
    _failureSaid = true;
    LogLine("gallery: a finished piece cannot be kept (said once, the game goes on): " + failures.front());
}

}  // namespace Pegloom
