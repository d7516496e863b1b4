/*
 * Builds the win screen's tuning from a parsed document, starting from the struct's defaults,
 * replacing them member by member and sending faults to the caller's list.
 */
#include "screens/win_screen_tuning.h"

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Screens {

using ContentReading::ContentReader;
using ContentReading::ReadAmount;

WinScreenTuning ReadWinScreenTuning(const ContentReading::ContentDocument& document,
                                    std::vector<Levels::ContentFault>& faults) {
    WinScreenTuning tuning;
    ContentReader reader(document.file, faults);
    const Json& json = document.json;
    // Returning here leaves a root that is not an object with one fault and the untouched
    // defaults.
    if (!json.is_object()) {
        reader.Fault(
            "must be an object such as {\"appearTime\": 0.3, \"disappearTime\": 0.3, \"coinScale\": 1}");
        return tuning;
    }
    reader.CheckKeys(json, {"appearTime", "disappearTime", "coinScale"});
    // The last argument admits 0: an instant appearance is fine, but OnHidden belongs to a hide
    // over a time above 0.
    tuning.appearTime = ReadAmount(reader, json, "appearTime", tuning.appearTime, true);
    tuning.disappearTime = ReadAmount(reader, json, "disappearTime", tuning.disappearTime, false);
    tuning.coinScale = ReadAmount(reader, json, "coinScale", tuning.coinScale, false);
    return tuning;
}

}  // namespace Pegloom::Screens
