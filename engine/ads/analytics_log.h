#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_kind.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/publisher_kit.h"

namespace Loom {

class Screen;

// What the game asked of the ad network, one JSON object per line, appended to a file in the data
// folder so a studio can check it; the lines are also kept for tests.
class AnalyticsLog {
public:
    explicit AnalyticsLog(const Screen& screen, std::string fileName = "analytics.jsonl");

    // `request` may be empty (the banner is shown without one).
    void WriteAdvert(AdKind kind, const AdRequest* request, std::string_view outcome);
    void WriteEvent(std::string_view name, std::string_view levelName, std::optional<int> score);
    void WriteConsentPrompt(int prompt);
    void WriteConsentAnswer(std::string_view answer);

    const std::vector<std::string>& Lines() const { return _lines; }
    // Empty while the data folder is unknown; lines are then only kept in memory.
    std::string Path() const;

private:
    void Append(std::string line);

    const Screen& _screen;
    std::string _fileName;
    std::vector<std::string> _lines;
    bool _warned = false;
};

}  // namespace Loom
