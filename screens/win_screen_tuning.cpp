#include "screens/win_screen_tuning.h"

#include <cmath>
#include <string>

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Screens {

namespace {

using ContentReading::ContentReader;
using ContentReading::kNumber;

// The member when it is a finite number, above 0 or, when `zeroAllowed`, at least 0; else the default.
float ReadAmount(ContentReader& reader, const Json& object, const char* key, float fallback,
                 bool zeroAllowed) {
    const Json* member = reader.Optional(object, key, kNumber);
    if (!member) return fallback;
    double value = member->get<double>();
    bool fits = std::isfinite(value) && std::isfinite(static_cast<float>(value));
    if (fits && (value > 0 || (zeroAllowed && value == 0))) return static_cast<float>(value);
    reader.Fault("\"" + std::string(key) + "\" must be " + (zeroAllowed ? "0 or more" : "more than 0") +
                 ", not " + BriefText(*member));
    return fallback;
}

}  // namespace

WinScreenTuning ReadWinScreenTuning(const ContentReading::ContentDocument& document,
                                    std::vector<Levels::ContentFault>& faults) {
    WinScreenTuning tuning;
    ContentReader reader(document.file, faults);
    const Json& json = document.json;
    if (!json.is_object()) {
        reader.Fault(
            "must be an object such as {\"appearTime\": 0.3, \"disappearTime\": 0.3, \"coinScale\": 1}");
        return tuning;
    }
    reader.CheckKeys(json, {"appearTime", "disappearTime", "coinScale"});
    tuning.appearTime = ReadAmount(reader, json, "appearTime", tuning.appearTime, true);
    tuning.disappearTime = ReadAmount(reader, json, "disappearTime", tuning.disappearTime, false);
    tuning.coinScale = ReadAmount(reader, json, "coinScale", tuning.coinScale, false);
    return tuning;
}

}  // namespace Pegloom::Screens
