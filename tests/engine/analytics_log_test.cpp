/*
 * Makes the analytics log's path unwritable in two ways and checks that two events cause a single
 * message, while both events stay readable from the log object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ads/analytics_log.h"
#include "engine/core/log.h"
#include "engine/screen/screen.h"
#include "support/temp_folder.h"

namespace {

// A log that cannot be written says so once, with the reason, and keeps its lines in memory.
TEST(AnalyticsLog, AFileThatCannotBeWrittenIsSaidOnceWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> spoil;
        const char* reason;
    };
    // The two cases fail at different points: /dev/full on Linux can be opened but refuses the
    // data written, while a directory cannot be opened for writing at all.
    const Case cases[] = {
        {"a full disk", [](const std::string& path) { std::filesystem::create_symlink("/dev/full", path); },
         "No space left on device"},
        {"a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoomTest::TempFolder data;
        Loom::Screen screen;
        screen.SetDataFolder(data.Path());
        Loom::AnalyticsLog log(screen);
        // The path is known once the data folder is set, and it must be spoiled before the first
        // event is written.
        c.spoil(log.Path());
        Loom::LogCapture said;
        log.WriteEvent("level_start", "Heart", std::nullopt);
        log.WriteEvent("level_win", "Heart", 3);
        ASSERT_EQ(said.Lines().size(), 1u);
        EXPECT_EQ(said.Lines()[0], "analytics log: cannot write " + log.Path() + ": " + c.reason);
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

}  // namespace
