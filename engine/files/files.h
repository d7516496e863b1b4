#pragma once
// Whole-file reads and crash-safe whole-file writes, for the few files a game keeps in its data folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Loom::Files {

enum class ReadStatus { Ok, Missing, Failed };

// `folder` and `name` joined with the platform's separator.
std::string Join(std::string_view folder, std::string_view name);

// The whole file into `out`. Missing when there is no file at `path`; Failed, with the reason in `error`,
// when it cannot be opened or read, is not a regular file, or is larger than `maxBytes` (so that a stray
// huge file cannot take the memory).
ReadStatus ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes);

// Replaces the file at `path` so that it holds `bytes` or, whatever happens (a crash, a kill, a full
// disk), its previous content: the bytes go to "<path>.tmp" in the same folder, are flushed to the disk
// and the temporary file is then renamed over `path`. On failure the temporary file is removed and
// `error` says why.
bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Renames `from` to `to`, replacing a file already at `to`.
bool MoveReplacing(const std::string& from, const std::string& to, std::string& error);

bool Exists(const std::string& path);

}  // namespace Loom::Files
