/*
 * Reads the tuning document into a struct that starts out with the defaults. Each member is read
 * by itself, so a fault in one does not stop the others from being read and checked.
 */
#include "levels/game_tuning.h"

#include "content_reading/content_document.h"
#include "content_reading/content_reader.h"

namespace Pegloom::Levels {

using ContentReading::ContentReader;
using ContentReading::ReadAmount;
using ContentReading::ReadCount;

GameTuning ReadGameTuning(const ContentReading::ContentDocument& document,
                          std::vector<ContentFault>& faults) {
    GameTuning tuning;
    ContentReader reader(document.file, faults);
    const Json& json = document.json;
    if (!json.is_object()) {
        // No member can be looked up in a value that is not an object, so this one fault is
        // reported and the defaults are returned.
        reader.Fault("must be an object such as {\"perfectBonusTargetCount\": 12, \"cameraBlendTime\": 2}");
        return tuning;
    }
    reader.CheckKeys(json, {"perfectBonusTargetCount", "perfectBonusDuration", "screenAppearTime",
                            "screenDisappearTime", "cameraBlendTime"});
    // The member's present value, still the default, is passed as the fallback; the last argument
    // is the least count accepted.
    tuning.perfectBonusTargetCount =
        ReadCount(reader, json, "perfectBonusTargetCount", tuning.perfectBonusTargetCount, 1);
    // The last argument says whether 0 is allowed: it is for the appear and blend times, not for
    // this duration or the disappear time.
    tuning.perfectBonusDuration =
        ReadAmount(reader, json, "perfectBonusDuration", tuning.perfectBonusDuration, false);
    tuning.screenAppearTime = ReadAmount(reader, json, "screenAppearTime", tuning.screenAppearTime, true);
    tuning.screenDisappearTime =
        ReadAmount(reader, json, "screenDisappearTime", tuning.screenDisappearTime, false);
    tuning.cameraBlendTime = ReadAmount(reader, json, "cameraBlendTime", tuning.cameraBlendTime, true);
    return tuning;
}

}  // namespace Pegloom::Levels
