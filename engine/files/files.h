#pragma once
// Whole-file reads and crash-safe whole-file writes, for the few files a game keeps in its data folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace Loom::Files {

enum class ReadStatus { Ok, Missing, Unopenable, Failed };

// `folder` and `name` joined with the platform's separator.
std::string Join(std::string_view folder, std::string_view name);

// The whole file into `out`.
// - Missing when there is nothing at `path`.
// - Unopenable, with the reason in `error`, when something is there that cannot be opened as a regular
//   file (no permission, a folder, a FIFO, a device): the caller should leave it alone. A FIFO is refused
//   before it is opened, so that a read never waits for a writer.
// - Failed, with the reason, when the file is opened but cannot be read or is larger than `maxBytes` (so
//   that a stray huge file cannot take the memory).
ReadStatus ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes);

// Replaces the file at `path` so that it holds `bytes` or, whatever happens (a crash, a kill, a full
// disk), its previous content: the bytes go to a new temporary file of this call's own in the same folder
// ("<path>.tmp-" and six letters or digits, readable by the owner alone, never an existing file or link),
// are flushed to the disk and the temporary file is then renamed over `path`. On failure the temporary
// file is removed and `error` says why.
bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Removes what a killed WriteAtomically left for `path`: regular files named as its temporary files (or
// "<path>.tmp", the name earlier builds used), nothing else. Only while no other writer of `path` runs.
// Gives the number removed.
std::size_t RemoveStaleTemporaries(const std::string& path);

// Renames `from` to `to`, replacing a file already at `to`.
bool MoveReplacing(const std::string& from, const std::string& to, std::string& error);

// Renames `from` to the first of `to`, "<to>.2", "<to>.3"... that nothing has taken, so that no earlier
// copy is replaced, and gives the path it took. Only while nobody else moves files to those names.
Result<std::string> MoveToFreeName(const std::string& from, const std::string& to);

bool Exists(const std::string& path);

}  // namespace Loom::Files
