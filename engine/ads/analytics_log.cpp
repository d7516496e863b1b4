/*
 * Turns advert, event and consent records into one-line JSON objects, keeps them in memory and
 * appends them to a file. The Write methods build a record with a Line, close it with Done and
 * hand the text to Append. Append stores the line before it tries the file, so a failed write
 * loses nothing from memory.
 */
#include "engine/ads/analytics_log.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/screen/screen.h"

namespace Loom {

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Where char is signed, a byte above 0x7f would be negative and pass for a control
        // character without this cast.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Builds one flat JSON object.
class Line {
public:
    Line& Text(std::string_view key, std::string_view value) {
        Key(key);
        AppendQuoted(_out, value);
        return *this;
    }
    Line& Number(std::string_view key, long long value) {
        Key(key);
        _out += std::to_string(value);
        return *this;
    }
    Line& Object(std::string_view key, const std::map<std::string, std::string>& values) {
        Key(key);
        _out += '{';
        bool first = true;
        for (const auto& [k, v] : values) {
            if (!first) _out += ',';
            first = false;
            AppendQuoted(_out, k);
            _out += ':';
            AppendQuoted(_out, v);
        }
        _out += '}';
        return *this;
    }
    // Moves the text out, so the Line must not be used afterwards.
    std::string Done() { return std::move(_out) + '}'; }

private:
    void Key(std::string_view key) {
        // The text starts as a lone brace; a length above 1 means a field is already there and a
        // comma is due.
        _out += _out.size() > 1 ? "," : "";
        AppendQuoted(_out, key);
        _out += ':';
    }
    std::string _out = "{";
};

}  // namespace

AnalyticsLog::AnalyticsLog(const Screen& screen, std::string fileName)
    : _screen(screen), _fileName(std::move(fileName)) {}

std::string AnalyticsLog::Path() const {
    if (_screen.DataFolder().empty()) return {};
    return (std::filesystem::path(_screen.DataFolder()) / _fileName).string();
}

void AnalyticsLog::WriteAdvert(AdKind kind, const AdRequest* request, std::string_view outcome) {
    Line line;
    line.Text("type", "advert").Text("kind", AdKindName(kind));
    line.Text("placement", request ? std::string_view(request->Placement()) : std::string_view());
    line.Number("level", request ? request->Level() : -1);
    if (request && !request->EventParameters().empty()) line.Object("params", request->EventParameters());
    line.Text("outcome", outcome);
    Append(line.Done());
}

void AnalyticsLog::WriteEvent(std::string_view name, std::string_view levelName, std::optional<int> score) {
    Line line;
    line.Text("type", "event").Text("event", name).Text("level", levelName);
    if (score) line.Number("score", *score);
    Append(line.Done());
}

void AnalyticsLog::WriteConsentPrompt(int prompt) {
    Append(Line().Text("type", "consent").Number("prompt", prompt).Done());
}

void AnalyticsLog::WriteConsentAnswer(std::string_view answer) {
    Append(Line().Text("type", "consent").Text("answer", answer).Done());
}

void AnalyticsLog::Append(std::string line) {
    _lines.push_back(std::move(line));
    std::string path = Path();
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(_screen.DataFolder(), ignored);
    // Cleared so that a code left by an earlier call is not reported as the cause of this failure.
    errno = 0;
    std::ofstream out(path, std::ios::app);
    // Flushed here: a write that fails only when the stream closes would go unnoticed.
    out << _lines.back() << '\n' << std::flush;
    if (!out && !_warned) {
        int code = errno;
        // One report per log object; later failures stay quiet.
        _warned = true;
        LogLine("analytics log: cannot write " + path +
                (code ? ": " + std::generic_category().message(code) : std::string()));
    }
}

}  // namespace Loom
