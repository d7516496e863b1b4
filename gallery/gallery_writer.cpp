/*
 * Queues finished pieces and saves them on a single background thread. Write adds a job and starts
 * the thread if needed; Run takes jobs from the front, keeps the font between them and hands each
 * to Save. The queue, the busy and stopping flags and the failure list are shared under one mutex,
 * and one condition variable announces changes to them.
 */
#include "gallery/gallery_writer.h"

#include <filesystem>
#include <utility>

#include "gallery/piece_painter.h"
#include "gallery/timelapse.h"
#include "platform/files.h"
#include "platform/images.h"

namespace Pegloom {

GalleryWriter::~GalleryWriter() {
    {
        // Set under the lock, so that Run cannot miss the notification between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

void GalleryWriter::Write(PieceRecording piece, std::string dataFolder, std::string fontPath) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back({std::move(piece), std::move(dataFolder), std::move(fontPath)});
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _changed.notify_all();
}

void GalleryWriter::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    // An empty queue is not enough: the job being saved has already left it, and only _busy still
    // tells of it.
    _changed.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

std::vector<std::string> GalleryWriter::TakeFailures() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Cleared under the same lock that guards the list, so a failure added afterwards raises the
    // flag again.
    _hasFailures.store(false, std::memory_order_release);
    return std::exchange(_failures, {});
}

// Pieces given before the writer goes are still written: a player quitting on the win screen keeps the
// last one.
void GalleryWriter::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Reached with no jobs only when stopping, which is why the queue drains before the thread
        // ends.
        if (_jobs.empty()) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        // Saving runs unlocked, so Write and TakeFailures need not wait for it. The font members
        // are touched here without the lock because no other thread uses them.
        lock.unlock();
        if (job.fontPath != _fontPath) {
            _fontPath = job.fontPath;
            _font = _fontPath.empty() ? nullptr : Font::Load(_fontPath);
        }
        Result<GalleryEntry> saved = Save(job.piece, GalleryFolder(job.dataFolder), _font.get());
        lock.lock();
        _busy = false;
        if (!saved) {
            _failures.push_back(saved.error());
            _hasFailures.store(true, std::memory_order_release);
        }
        _changed.notify_all();
    }
}

// The picture is written before the film is encoded, so a film that fails leaves the picture in
// place and still returns a failure.
Result<GalleryEntry> GalleryWriter::Save(const PieceRecording& piece, const GalleryFolder& folder,
                                         Font* font) {
    if (Status made = folder.Create(); !made) return made.failure();
    GalleryEntry entry;
    entry.number = folder.NextNumber();
    entry.level = GalleryFolder::FileSafe(piece.levelName);
    std::string stem = Files::Join(folder.Path(), GalleryFolder::Stem(entry.number, piece.levelName));
    entry.picture = stem + GalleryFolder::kPictureExtension;
    entry.timelapse = stem + GalleryFolder::kTimelapseExtension;

    std::string error;
    if (!PiecePainter(piece, kPictureWidth, font).Picture().SavePng(entry.picture, &error))
        return Failed(error);
    Result<std::vector<std::uint8_t>> film =
        Timelapse::Encode(piece, PiecePainter(piece, kTimelapseWidth, font, Timelapse::kShadeSteps));
    if (!film) return std::move(film).Context(entry.timelapse).failure();
    if (!Files::WriteAtomically(entry.timelapse, *film, error)) return Failed(error);
    // Made for sharing: readable by others, as the picture is.
    std::error_code ignored;
    // A refusal here ends up in `ignored`, and the piece still counts as saved.
    std::filesystem::permissions(entry.timelapse,
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add, ignored);
    return entry;
}

}  // namespace Pegloom
