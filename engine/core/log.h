#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Loom {

// Diagnostic lines. They go to standard error unless a capture is installed (tests read them back).
void LogLine(std::string_view line);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    friend void LogLine(std::string_view line);
    std::vector<std::string> _lines;
    LogCapture* _previous;
};

}  // namespace Loom
