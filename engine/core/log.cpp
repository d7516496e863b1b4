#include "engine/core/log.h"

#include <cstdio>

namespace Loom {

namespace {
// The innermost active capture; one thread runs the game.
LogCapture* g_capture = nullptr;
}  // namespace

LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _previous;
}

void LogLine(std::string_view line) {
    if (g_capture) {
        g_capture->_lines.emplace_back(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace Loom
