#include "screens/level_accuracy.h"

#include <cmath>

namespace Pegloom::Screens {

namespace {
constexpr const char* kAccuracyFormat = "Accuracy: {0}%";
constexpr const char* kPlaceholder = "{0}";
}  // namespace

double Accuracy(std::int32_t totalCells, std::int32_t wrongBeads) {
    if (totalCells <= 0) return 100;
    // Each step in single precision, as the rounding of exact halves depends on it (23 of 40 is 57.5 here,
    // 57.4999... in double).
    float quotient = static_cast<float>(wrongBeads) / static_cast<float>(totalCells);
    float percentWrong = quotient * 100.0f;
    // The default rounding mode sends exact halves to the even neighbour.
    return 100.0 - std::nearbyint(static_cast<double>(percentWrong));
}

double LevelAccuracy(const Levels::Config::LevelConfig& levelConfig, const Profile::LevelResult* result) {
    std::int32_t total = 0;
    for (const Levels::Config::LevelStage& stage : levelConfig.LevelStages())
        total += stage.Pixels().GetNonEmptyCellsCount();
    std::int32_t wrong = 0;
    if (result)
        for (const Profile::WrongStagesColors& stage : result->WrongStagesColors())
            wrong += static_cast<std::int32_t>(stage.WrongBeadColors().size());
    return Accuracy(total, wrong);
}

std::string AccuracyText(double accuracy) {
    std::string text = kAccuracyFormat;
    text.replace(text.find(kPlaceholder), std::char_traits<char>::length(kPlaceholder),
                 std::to_string(static_cast<long long>(accuracy)));
    return text;
}

}  // namespace Pegloom::Screens
