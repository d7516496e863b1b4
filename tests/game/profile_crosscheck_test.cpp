// The profile file as an independent MS-NRBF implementation reads it: Mono's BinaryFormatter, through
// tools/nrbf_crosscheck. Skipped (with the reason) where Mono is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "profile/device_profile_provider.h"
#include "support/temp_folder.h"

namespace {

using namespace Pegloom::Profile;

// The shell's exit status is 0 only when both commands are found, so a runtime without the mcs
// compiler counts as no Mono and the test is skipped.
bool HaveMono() {
    return std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0;
}

// Runs the command through the shell and returns its standard output; standard error is included
// only if the command redirects it. A status of -1 with an empty result means the pipe could not
// be opened.
std::string Capture(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose waits for the command to end, so its status exists only after the output has been
    // read to its end.
    status = ::pclose(pipe);
    return out;
}

// The harness's listing of a profile, made from our side.
std::string Expected(const IProfileProvider& p) {
    // .NET prints Booleans with a capital letter, and the listings are compared as exact text.
    auto yes = [](bool b) { return b ? "True" : "False"; };
    std::ostringstream o;
    o << "coins " << p.CoinsCount() << " sound " << yes(p.SoundOn()) << " vibro " << yes(p.VibroOn())
      << " canBuy " << yes(p.CanBuyDecorForReward()) << " listeners False\n";
    for (const LevelResult& r : p.LevelResults()) {
        o << "level " << r.LevelName() << " plays " << r.PlayCount() << " coins 0\n";
        for (const WrongStagesColors& st : r.WrongStagesColors()) {
            o << "  stage";
            for (const WrongBeadColor& b : st.WrongBeadColors())
                o << " (" << b.Row << "," << b.Column << "," << b.ColorIndex << ")";
            o << "\n";
        }
    }
    auto joined = [](const std::vector<std::string>& v) {
        std::string s;
        // The comma goes before each name but the first, so an empty list adds nothing after the
        // label.
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
        return s;
    };
    o << "decor " << joined(p.Decor()) << "\nrewards " << joined(p.Rewards()) << "\n";
    return o.str();
}

TEST(ProfileCrossCheck, IndependentReaderDecodesWhatTheGameWrites) {
    if (!HaveMono())
        GTEST_SKIP() << "Mono is not installed (scripts/deps.sh installs mono-runtime and mono-mcs)";
    LoomTest::TempFolder folder;
    DeviceProfileProvider provider(folder.Path());
    provider.SetCoinsCount(1234);
    provider.SetVibroOn(false);
    provider.SetCanBuyDecorForReward(true);
    for (int level = 0; level < 3; ++level) {
        LevelResult result(level == 1 ? "PinkBunny" : "Level" + std::to_string(level));
        for (int stage = 0; stage < 2; ++stage) {
            WrongStagesColors wrong;
            // Stage sizes grow from none to three beads: level 0 stage 0 is empty, while level 2
            // stage 1 holds (0,1,2), (1,1,2) and (2,1,2).
            for (int bead = 0; bead < level + stage; ++bead)
                wrong.WrongBeadColors().push_back({bead, stage, level});
            result.WrongStagesColors().push_back(wrong);
        }
        provider.SaveLevelResult(result);
    }
    provider.SaveLevelResult(LevelResult("PinkBunny"));  // a second completion: one record, two plays
    provider.AddDecor("Lamp");
    provider.AddDecor("Rug");
    provider.AddReward("IronMint");
    // The reader is a separate process and sees only the file, so the changes must be on disk
    // before it starts.
    provider.Flush();

    int status = 0;
    std::string listing = Capture(std::string(PEGLOOM_SOURCE_DIR) + "/tools/nrbf_crosscheck/run.sh read " +
                                      folder / "pegloom.profile" + " 2>&1",
                                  status);
    ASSERT_EQ(status, 0) << listing;
    // The whole text must match, so even a warning on the merged standard error fails the test.
    EXPECT_EQ(listing, "== " + folder / "pegloom.profile" + "\n" + Expected(provider));
}

}  // namespace
