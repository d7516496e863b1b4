#pragma once
// A content folder with one regular level and nothing optional, for tests of the documents the game reads
// with the levels: a test writes the document it is about, then loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "levels/level_content_loader.h"
#include "platform/content.h"
#include "support/temp_folder.h"

namespace LoomTest {

class OneLevelContent : public ::testing::Test {
protected:
    OneLevelContent() {
        ::mkdir((folder / "levels").c_str(), 0755);
        folder.Write("bead_settings.json", std::string(R"({"classic": {"beadSize": 1}})"));
        folder.Write("levels.json", std::string(R"({"levels": ["dot.json"]})"));
        folder.Write("levels/dot.json",
                     std::string(R"({"name": "Dot", "collection": "Fridge", "beadSettings": "classic",
  "palette": [{"color": "#ff0000"}], "stages": [{"subPalette": [0], "rows": ["R"], "legend": {"R": 0}}]})"));
    }
    // The content, or nothing with every fault said in `faults`.
    std::optional<Pegloom::Levels::LevelContent> Load(std::vector<std::string>& faults) {
        std::vector<Pegloom::Levels::ContentFault> found;
        auto content = Pegloom::Levels::LevelContentLoader(Pegloom::ContentFolder(folder.Path())).Load(found);
        for (const Pegloom::Levels::ContentFault& f : found) faults.push_back(f.ToString());
        return content;
    }

    TempFolder folder;
};

}  // namespace LoomTest
