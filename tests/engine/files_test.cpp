#include "engine/files/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

using Loom::Files::ReadStatus;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Files, ReadAllTellsMissingFromUnreadableAndRefusesFilesAboveTheLimit) {
    LoomTest::TempFolder folder;
    folder.Write("ten", std::string("0123456789"));
    std::filesystem::create_directory(folder / "folder");
    struct Case {
        std::string name;
        std::size_t limit;
        ReadStatus status;
        std::string content, reason;
    };
    for (const Case& c : {Case{"ten", 10, ReadStatus::Ok, "0123456789", ""},
                          Case{"ten", 9, ReadStatus::Failed, "", "more than the 9 allowed"},
                          Case{"none", 10, ReadStatus::Missing, "", ""},
                          Case{"folder", 10, ReadStatus::Failed, "", "not a regular file"},
                          Case{"ten/below", 10, ReadStatus::Failed, "", "Not a directory"}}) {
        SCOPED_TRACE(c.name + " within " + std::to_string(c.limit));
        std::vector<std::uint8_t> out = {1};
        std::string error;
        EXPECT_EQ(Loom::Files::ReadAll(folder / c.name, out, error, c.limit), c.status);
        EXPECT_EQ(out, Bytes(c.content));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Files, WriteAtomicallyReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    LoomTest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(Loom::Files::WriteAtomically(folder / "p", Bytes("a longer first version"), error)) << error;
    ASSERT_TRUE(Loom::Files::WriteAtomically(folder / "p", Bytes("short"), error)) << error;
    EXPECT_EQ(folder.Read("p"), Bytes("short"));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"p"});
}

TEST(Files, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    LoomTest::TempFolder folder;
    std::string error;
    EXPECT_FALSE(Loom::Files::WriteAtomically(folder / "missing/p", Bytes("x"), error));
    EXPECT_NE(error.find("cannot create " + (folder / "missing/p.tmp")), std::string::npos) << error;
    // The target is a folder with something in it: the rename fails and the temporary file goes.
    std::filesystem::create_directories(folder / "p/inside");
    EXPECT_FALSE(Loom::Files::WriteAtomically(folder / "p", Bytes("x"), error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(folder.List(), std::vector<std::string>{"p"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "p/inside"));
}

TEST(Files, MoveReplacingTakesThePlaceOfAnOlderFile) {
    LoomTest::TempFolder folder;
    folder.Write("new", std::string("new"));
    folder.Write("old", std::string("old"));
    std::string error;
    ASSERT_TRUE(Loom::Files::MoveReplacing(folder / "new", folder / "old", error)) << error;
    EXPECT_EQ(folder.List(), std::vector<std::string>{"old"});
    EXPECT_EQ(folder.Read("old"), Bytes("new"));
    EXPECT_FALSE(Loom::Files::MoveReplacing(folder / "new", folder / "old", error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
}

}  // namespace
