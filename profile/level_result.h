#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "profile/wrong_stages_colors.h"

namespace Pegloom::Profile {

// The record of one level: how often it was completed and the wrong beads of the latest completion.
class LevelResult {
public:
    // Play count 1 and no stage records: a level just completed for the first time.
    explicit LevelResult(std::string levelName);

    const std::string& LevelName() const { return _levelName; }
    int PlayCount() const { return _playCount; }
    void SetPlayCount(int playCount) { _playCount = playCount; }

    // Entry i belongs to stage i of the level; the list itself, not a copy.
    std::vector<Profile::WrongStagesColors>& WrongStagesColors() { return _wrongStagesColors; }
    const std::vector<Profile::WrongStagesColors>& WrongStagesColors() const { return _wrongStagesColors; }
    void SetWrongStagesColors(std::vector<Profile::WrongStagesColors> wrongStagesColors) {
        _wrongStagesColors = std::move(wrongStagesColors);
    }

    // Stored members in file order.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("_levelName", self._levelName);
        visit("_playCount", self._playCount);
        visit("_wrongStagesColors", self._wrongStagesColors);
        visit("_coinsCount", self._coinsCount);
    }

private:
    std::string _levelName;
    std::int32_t _playCount = 1;
    std::vector<Profile::WrongStagesColors> _wrongStagesColors;
    [[maybe_unused]] std::int32_t _coinsCount = 0;  // always 0, only the file carries it
};

}  // namespace Pegloom::Profile
