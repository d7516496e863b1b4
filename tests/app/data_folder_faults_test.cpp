#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "profile/device_profile_provider.h"
#include "support/child_process.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

using Pegloom::Profile::DeviceProfileProvider;
using Pegloom::Profile::PlayerProfile;

namespace {

const std::string kProfile = "pegloom.profile";

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The levels the headless demo's lines name.
int LevelsPlayed(const std::string& out) {
    return Count(out, "\nlevel ");
}

Pegloom::Files::ReadStatus Read(const std::string& path, PlayerProfile& profile) {
    std::string error;
    return DeviceProfileProvider::ReadProfileFile(path, profile, error);
}

// A data folder the game cannot write (read-only for the player): it plays as ever, with the profile in
// memory, and says once that it cannot save; nothing appears in the folder.
TEST(DataFolderFaults, AReadOnlyFolderIsPlayedWithoutSavingAndSaidOnce) {
    LoomTest::TempFolder data;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data.Path().c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(data.Path().c_str(), 0555), 0);
    LoomTest::ChildSettings settings;
    settings.asPlayer = true;
    LoomTest::ChildOutcome run =
        LoomTest::RunPegloomProcess({"--headless", "--levels", "2", "--data-dir", data.Path()}, settings);
    ::chmod(data.Path().c_str(), 0755);
    if (run.status == 126) GTEST_SKIP() << "runs as root and cannot give root up here";
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(LevelsPlayed(run.out), 2) << run.out;
    EXPECT_EQ(Count(run.err, "profile: cannot save"), 1) << run.err;
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    EXPECT_TRUE(data.List().empty());
}

// A full disk, as a limit on file sizes sets one: every save fails and is said once, the profile the
// last run saved stays as it was, and the game goes on (it plays the level after the saved one).
TEST(DataFolderFaults, AFullDiskKeepsTheLastSavedProfileAndTheGameGoesOn) {
    LoomTest::TempFolder data;
    LoomTest::ChildOutcome first =
        LoomTest::RunPegloomProcess({"--headless", "--levels", "1", "--data-dir", data.Path()});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::uint8_t> saved = data.Read(kProfile);
    ASSERT_FALSE(saved.empty());

    LoomTest::ChildSettings full;
    full.fileSizeLimit = 0;
    LoomTest::ChildOutcome run =
        LoomTest::RunPegloomProcess({"--headless", "--levels", "2", "--data-dir", data.Path()}, full);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(LevelsPlayed(run.out), 2) << run.out;
    EXPECT_EQ(Count(run.err, "profile: cannot save"), 1) << run.err;
    EXPECT_EQ(data.Read(kProfile), saved);
    for (const std::string& name : data.List())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a failed save leaves no temporary file: " << name;
    PlayerProfile profile;
    ASSERT_EQ(Read(data / kProfile, profile), Pegloom::Files::ReadStatus::Ok);
    EXPECT_EQ(profile.LevelResults().size(), 1u);
}

// The bytes of a real profile with a level played, as the game writes it.
std::vector<std::uint8_t> SavedProfile() {
    LoomTest::TempFolder data;
    {
        DeviceProfileProvider p(data.Path());
        p.SetCoinsCount(120);
        p.SaveLevelResult(Pegloom::Profile::LevelResult("Heart"));
        p.AddDecor("Lamp");
    }
    return data.Read(kProfile);
}

struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// The stream header: record type 0, the root and header ids, then the major and minor versions.
constexpr std::size_t kMajorVersionAt = 9;
// After the header (17 bytes) the library record: its type, its id, then its name's length prefix.
constexpr std::size_t kLibraryNameLengthAt = 17 + 1 + 4;

const Damage kDamages[] = {
    {"Empty", [](auto& b) { b.clear(); }},
    {"TruncatedToHalf", [](auto& b) { b.resize(b.size() / 2); }},
    {"LastByteCut", [](auto& b) { b.pop_back(); }},
    {"Garbage",
     [](auto& b) {
         std::mt19937 rng(5);
         for (auto& byte : b) byte = static_cast<std::uint8_t>(rng());
     }},
    {"AnotherFormatVersion", [](auto& b) { b[kMajorVersionAt] = 2; }},
    {"HugeLengthField",
     [](auto& b) {
         const std::uint8_t huge[] = {0xff, 0xff, 0xff, 0xff, 0x07};  // 2^31 - 1 bytes of name
         std::copy(std::begin(huge), std::end(huge), b.begin() + kLibraryNameLengthAt);
     }},
    {"ZeroedMiddle",
     [](auto& b) {
         std::fill(b.begin() + static_cast<long>(b.size() / 3), b.begin() + static_cast<long>(b.size() / 2),
                   0);
     }},
};

class DamagedProfile : public ::testing::TestWithParam<Damage> {};

// A damaged profile at start-up: moved aside unchanged, said once, and the game plays on a new profile,
// which it saves.
TEST_P(DamagedProfile, IsMovedAsideSaidOnceAndANewOneIsUsed) {
    std::vector<std::uint8_t> bytes = SavedProfile();
    GetParam().apply(bytes);
    LoomTest::TempFolder data;
    data.Write(kProfile, bytes);
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--levels", "1", "--data-dir", data.Path()});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(Count(r.err, "cannot be read"), 1) << r.err;
    EXPECT_NE(r.err.find("moved aside to pegloom.profile.unreadable,"), std::string::npos) << r.err;
    EXPECT_EQ(data.Read("pegloom.profile.unreadable"), bytes);
    PlayerProfile profile;
    ASSERT_EQ(Read(data / kProfile, profile), Pegloom::Files::ReadStatus::Ok);
    EXPECT_EQ(profile.LevelResults().size(), 1u) << "the level just played, on a new profile";
    EXPECT_FALSE(profile.HasDecor("Lamp"));
}

INSTANTIATE_TEST_SUITE_P(GameCommand, DamagedProfile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Far too large to be a profile (a sparse file: no disk is used): not read into memory, moved aside.
TEST(DataFolderFaults, AProfileAboveTheSizeLimitIsMovedAsideUnread) {
    LoomTest::TempFolder data;
    std::filesystem::path path = data / kProfile;
    data.Write(kProfile, std::string("x"));
    std::filesystem::resize_file(path, DeviceProfileProvider::kMaxFileBytes + 1);
    LoomTest::CommandOutcome r =
        LoomTest::RunPegloom({"--headless", "--levels", "1", "--data-dir", data.Path()});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(Count(r.err, "cannot be read"), 1) << r.err;
    EXPECT_EQ(std::filesystem::file_size(data / "pegloom.profile.unreadable"),
              DeviceProfileProvider::kMaxFileBytes + 1);
}

}  // namespace
