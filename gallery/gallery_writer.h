#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gallery/gallery_folder.h"
#include "gallery/piece_recording.h"
#include "platform/result.h"
#include "platform/ui.h"

namespace Pegloom {

// Writes finished pieces into the gallery on a thread of its own, one after the other, so that no frame
// waits for the drawing and encoding. What could not be written is kept for the game's thread to log.
// Its thread starts with the first piece and is joined, after the last piece given, when it goes.
class GalleryWriter {
public:
    static constexpr int kPictureWidth = 1080;
    static constexpr int kTimelapseWidth = 540;

    GalleryWriter() = default;
    ~GalleryWriter();
    GalleryWriter(const GalleryWriter&) = delete;
    GalleryWriter& operator=(const GalleryWriter&) = delete;

    // Returns at once; the piece is written into `dataFolder`'s gallery later, its name in the font of
    // `fontPath` (none when empty).
    void Write(PieceRecording piece, std::string dataFolder, std::string fontPath);
    // Until everything given has been written (or has failed).
    void WaitUntilIdle();
    // A cheap look, fit for every frame: whether failures wait to be taken.
    bool HasFailures() const { return _hasFailures.load(std::memory_order_acquire); }
    std::vector<std::string> TakeFailures();

    // One piece's picture and timelapse, written at once on the calling thread.
    static Result<GalleryEntry> Save(const PieceRecording& piece, const GalleryFolder& folder, Font* font);

private:
    struct Job {
        PieceRecording piece;
        std::string dataFolder;
        std::string fontPath;
    };
    void Run();

    // The writer thread's own: a font's glyph cache is not shared between threads.
    std::string _fontPath;
    std::shared_ptr<Font> _font;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::vector<std::string> _failures;
    std::atomic<bool> _hasFailures{false};
    std::thread _thread;
};

}  // namespace Pegloom
