// Content and settings files that are not what they should be: a folder, a FIFO, a huge file, a document
// nested without end, a board no phone could show. Each is refused with a message naming the file, and
// nothing hangs, throws or overflows the stack.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ads_session.h"
#include "levels/level_content_loader.h"
#include "platform/content.h"
#include "support/temp_folder.h"

using Pegloom::Levels::ContentFault;
using Pegloom::Levels::LevelContentLoader;

namespace {

const char* kSettings = R"({"classic": {"beadSize": 1}})";
const char* kOrder = R"({"levels": ["dot.json"]})";
const char* kLevel = R"({"name": "Dot", "collection": "Fridge", "beadSettings": "classic",
  "palette": [{"name": "red", "color": "#ff0000"}],
  "stages": [{"subPalette": [0], "rows": ["R"], "legend": {"R": 0}}]})";

// A content folder that loads, for one file at a time to be spoiled.
struct ContentUnderTest {
    LoomTest::TempFolder folder;
    ContentUnderTest() {
        ::mkdir((folder / "levels").c_str(), 0755);
        folder.Write("bead_settings.json", kSettings);
        folder.Write("levels.json", kOrder);
        folder.Write("levels/dot.json", kLevel);
    }
    std::string Faults() const {
        std::vector<ContentFault> faults;
        auto content = LevelContentLoader(Pegloom::ContentFolder(folder.Path())).Load(faults);
        std::string all;
        for (const ContentFault& f : faults) all += f.ToString() + "\n";
        return content ? std::string() : all;
    }
};

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Every kind of wrong file in place of each document the loader reads.
TEST(HostileContent, EachDocumentRefusesWhatIsNotARegularFileOfJson) {
    struct Kind {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* message;
    };
    auto remove = [](const std::string& path) { ::unlink(path.c_str()); };
    const Kind kinds[] = {
        {"Folder", [&](const std::string& p) { remove(p), ::mkdir(p.c_str(), 0755); },
         "is a folder, not a file"},
        {"Fifo", [&](const std::string& p) { remove(p), ::mkfifo(p.c_str(), 0644); },
         "is not a regular file"},
        {"Huge",
         [&](const std::string& p) {
             LoomTest::TempFolder::WriteTo(p, "{}");
             ::truncate(p.c_str(), static_cast<off_t>(Pegloom::ContentFolder::kMaxFileBytes + 1));
         },
         "more than the"},
        {"NestedWithoutEnd",
         [](const std::string& p) {
             LoomTest::TempFolder::WriteTo(p, "{\"levels\": " + Nested(200000) + "}");
         },
         "deeper than 64 levels"},
    };
    for (const char* file : {"bead_settings.json", "levels.json", "levels/dot.json", "rewards.json"})
        for (const Kind& kind : kinds) {
            ContentUnderTest content;
            kind.make(content.folder / file);
            std::string faults = content.Faults();
            // A level file that is not a regular file is not one of the level files at all.
            bool notALevel = std::string(file) == "levels/dot.json" && std::string(kind.name) != "Huge" &&
                             std::string(kind.name) != "NestedWithoutEnd";
            std::string expected = notALevel ? "levels.json: lists \"dot.json\", which is not a level file"
                                             : std::string(file) + ": ";
            EXPECT_NE(faults.find(expected), std::string::npos) << file << " as " << kind.name << ":\n"
                                                                << faults;
            if (!notALevel) {
                EXPECT_NE(faults.find(kind.message), std::string::npos)
                    << file << " as " << kind.name << ":\n"
                    << faults;
            }
        }
}

TEST(HostileContent, ABoardNoPhoneCouldShowIsRefused) {
    struct Case {
        int rows, columns;
        bool refused;
    };
    const Case cases[] = {{128, 128, false}, {129, 1, true}, {1, 129, true}, {2000, 2000, true}};
    for (const Case& c : cases) {
        ContentUnderTest content;
        std::string rows;
        for (int r = 0; r < c.rows; ++r)
            rows += std::string(r ? "," : "") + "\"" + std::string(static_cast<std::size_t>(c.columns), 'R') +
                    "\"";
        content.folder.Write("levels/dot.json", std::string(R"({"name": "Dot", "collection": "Fridge",
  "beadSettings": "classic", "palette": [{"name": "red", "color": "#ff0000"}],
  "stages": [{"subPalette": [0], "rows": [)") + rows +
                                                    R"(], "legend": {"R": 0}}]})");
        std::string faults = content.Faults();
        EXPECT_EQ(!faults.empty(), c.refused) << c.rows << " x " << c.columns << ": " << faults;
        if (c.refused) {
            EXPECT_NE(faults.find("a board may have at most 128"), std::string::npos) << faults;
        }
    }
}

// A long value quoted in a message is cut short; a number too large for any type is a fault, not a throw.
TEST(HostileContent, MessagesQuoteLongValuesBriefly) {
    ContentUnderTest huge;
    huge.folder.Write("levels.json", "{\"levels\": [" + std::string(20000, '9') + "]}");
    EXPECT_NE(huge.Faults().find("levels.json: "), std::string::npos);
    EXPECT_LT(huge.Faults().size(), 400u);

    ContentUnderTest content;
    content.folder.Write("levels.json", "{\"levels\": [[\"" + std::string(20000, 'x') + "\"]]}");
    std::string faults = content.Faults();
    EXPECT_NE(faults.find("..."), std::string::npos) << faults.substr(0, 300);
    EXPECT_LT(faults.size(), 400u);
}

// The advert settings in the data folder are read the same careful way.
TEST(HostileContent, TheAdvertSettingsFileRefusesTheSameKinds) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"Folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, "is a folder, not a file"},
        {"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "is not a regular file"},
        {"NestedWithoutEnd",
         [](const std::string& p) { LoomTest::TempFolder::WriteTo(p, "{\"ads\": " + Nested(200000) + "}"); },
         "deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        LoomTest::TempFolder data;
        c.make(data / "ads.json");
        Pegloom::App::AdsConfig config;
        std::string error;
        EXPECT_FALSE(Pegloom::App::ResolveAdsConfig({}, data.Path(), config, error)) << c.name;
        EXPECT_NE(error.find("ads.json: "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
