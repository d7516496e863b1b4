// The data folder as another program, another run of the game or a mistake leaves it, through both
// providers: what stands where the profile is kept, and another run holding the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/file_lock.h"
#include "profile/device_profile_provider.h"
#include "profile/profile_formatter.h"
#include "profile/scriptable_debug_profile_provider.h"
#include "support/as_player.h"
#include "support/temp_folder.h"

using namespace Pegloom::Profile;

namespace {

// The lock file stays in the folder, so the expected listings have to include it.
const std::string kLock = "pegloom.lock";
using Bytes = std::vector<std::uint8_t>;

// What the tests need to run the same checks on either provider: its file names, how to make it on
// a folder, and sample contents in its own format.
struct Kind {
    std::string name, file, aside;
    std::function<std::unique_ptr<ProfileProvider>(const std::string&)> make;
    Bytes good;  // a profile of 5 coins
    Bytes bad;
};

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// The order matters: the lock test picks its kinds by index, 0 for the device provider and 1 for
// the debug one. The device's good bytes come from the real formatter, the debug ones are JSON
// text.
std::vector<Kind> Kinds() {
    PlayerProfile five;
    five.SetCoinsCount(5);
    Bytes nrbf;
    std::string error;
    EXPECT_TRUE(ProfileFormatter().Serialize(five, nrbf, error)) << error;
    return {
        {"device",
         std::string(DeviceProfileProvider::kFileName),
         std::string(DeviceProfileProvider::kUnreadableFileName),
         [](const std::string& folder) { return std::make_unique<DeviceProfileProvider>(folder); },
         nrbf,
         {1, 2, 3}},
        {"debug", std::string(ScriptableDebugProfileProvider::kFileName),
         std::string(ScriptableDebugProfileProvider::kUnreadableFileName),
         [](const std::string& folder) { return std::make_unique<ScriptableDebugProfileProvider>(folder); },
         Text(R"({"_coinsCount": 5})"), Text("{")},
    };
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// What a start finds where the profile is kept.
struct InPlace {
    const char* name;
    // Runs before the first start, and again before the second one when the planted thing was
    // moved aside.
    std::function<void(const LoomTest::TempFolder&, const Kind&)> plant;
    bool movable;        // read but not a profile: moved aside, under a new name each time
    std::string reason;  // part of the start's log line
    std::function<bool(const LoomTest::TempFolder&, const Kind&)> untouched;  // when left in place
};

// Each start must read 0 coins, try to save 9 and log exactly one line. A movable file makes way
// and the save succeeds; anything else stays in place and the save is reported as failing.
TEST(ProfileDataFolder, WhatCannotBeReadIsKeptBesideEveryEarlierCopyAndWhatCannotBeOpenedIsLeftAlone) {
    const std::vector<InPlace> cases = {
        {"not a profile",
         [](const auto& f, const Kind& k) { f.Write(k.file, k.bad); },
         true,
         "cannot be read",
         {}},
        // A transient EACCES: a good profile the player cannot read this time.
        {"no permission",
         [](const auto& f, const Kind& k) {
             // The write has to come before the chmod, since a file of mode 0 could no longer be
             // opened by an ordinary user.
             f.Write(k.file, k.good);
             ::chmod((f / k.file).c_str(), 0);
         },
         false, "Permission denied",
         [](const auto& f, const Kind& k) {
             // The mode is checked before it is restored; the restored mode is what lets the
             // contents be read and compared.
             bool locked = (std::filesystem::status(f / k.file).permissions() &
                            std::filesystem::perms::all) == std::filesystem::perms::none;
             ::chmod((f / k.file).c_str(), 0644);
             return locked && f.Read(k.file) == k.good;
         }},
        {"a folder",
         [](const auto& f, const Kind& k) {
             std::filesystem::create_directory(f / k.file);
             // A file inside shows whether the folder was emptied or replaced, which its mere
             // presence would not.
             f.Write(k.file + "/inside", std::string("x"));
         },
         false, "is a folder, not a regular file",
         [](const auto& f, const Kind& k) { return f.Read(k.file + "/inside") == Text("x"); }},
        {"a FIFO", [](const auto& f, const Kind& k) { ::mkfifo((f / k.file).c_str(), 0644); }, false,
         "is a FIFO, not a regular file",
         [](const auto& f, const Kind& k) { return std::filesystem::is_fifo(f / k.file); }},
    };
    for (const Kind& kind : Kinds()) {
        for (const InPlace& c : cases) {
            SCOPED_TRACE(kind.name + " profile, " + c.name);
            LoomTest::TempFolder folder;
            const std::string older = "an older copy";
            // Takes the plain aside name before the first start, so the first file moved aside
            // must get the suffix .2 and this copy must survive.
            folder.Write(kind.aside, older);
            c.plant(folder, kind);
            bool ran = LoomTest::RunAsPlayer(folder.Path(), [&] {
                for (int start = 1; start <= 2; ++start) {
                    SCOPED_TRACE("start " + std::to_string(start));
                    // The first start has already saved a good profile of 9 coins here. Without
                    // planting again, the second start would read 9 instead of 0 and move nothing.
                    if (start > 1 && c.movable) c.plant(folder, kind);
                    // Made anew for each start, so that the line count below covers one start
                    // alone.
                    Loom::LogCapture log;
                    std::unique_ptr<ProfileProvider> p = kind.make(folder.Path());
                    EXPECT_EQ(p->CoinsCount(), 0);
                    p->SetCoinsCount(9);
                    p->Flush();
                    // A fatal failure returns from this lambda only, so the checks after the
                    // lambda still run.
                    ASSERT_EQ(log.Lines().size(), 1u);
                    const std::string& line = log.Lines()[0];
                    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
                    if (c.movable) {
                        // The suffix runs one ahead of the start: start 1 moves the file to .2 and
                        // start 2 to .3.
                        EXPECT_NE(line.find("moved aside to " + kind.aside + "." + std::to_string(start + 1)),
                                  std::string::npos)
                            << line;
                        EXPECT_FALSE(p->SaveFailing());
                    } else {
                        EXPECT_NE(line.find("cannot be opened"), std::string::npos) << line;
                        EXPECT_NE(line.find("left where it is"), std::string::npos) << line;
                        EXPECT_TRUE(p->SaveFailing());
                    }
                }
                // The profile's own name is expected either way: as the newly saved file after a
                // move, or as the planted thing left in place.
                std::vector<std::string> expected = {kind.file, kind.aside, kLock};
                if (c.movable) {
                    expected.push_back(kind.aside + ".2");
                    expected.push_back(kind.aside + ".3");
                    EXPECT_EQ(folder.Read(kind.aside + ".2"), kind.bad);
                    EXPECT_EQ(folder.Read(kind.aside + ".3"), kind.bad);
                }
                EXPECT_EQ(folder.List(), Sorted(expected));
                EXPECT_EQ(folder.Read(kind.aside), Text(older));
            });
            // The skip returns from the whole test, so the remaining kinds and cases are not tried
            // either.
            if (!ran) GTEST_SKIP() << "runs as root, which permissions do not stop, and cannot give root up";
            // Movable cases leave untouched empty, and calling an empty std::function throws.
            if (!c.movable) {
                EXPECT_TRUE(c.untouched(folder, kind)) << "left as it was";
            }
        }
    }
}

// Holds the data folder's lock from another process until destroyed.
class OtherProcessHolding {
public:
    // Forks a child that takes the lock and reports through the ready pipe, then sleeps on the
    // release pipe. If a pipe cannot be made there is no child and Held() is false, so callers
    // have to check it.
    explicit OtherProcessHolding(const std::string& lockPath) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        _child = ::fork();
        if (_child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            Loom::Files::FileLock lock;
            Loom::Result<bool> taken = lock.TryTake(lockPath);
            // The answer is y only if the call succeeded and its value is true; an error and a
            // refusal both become n.
            char c = taken && *taken ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(release[0], &c, 1);  // until the parent closes its end
            // Ends the child without static destructors or a flush of copied output buffers, so it
            // cannot repeat the parent's output or go on running tests.
            std::_Exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char c = 'n';
        // Blocks until the child has answered, so the lock's state is settled when the constructor
        // returns. A child that dies first gives end of file, which counts as not held.
        _held = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
        _release = release[1];
    }
    // Closing the pipe ends the child's read, and only then can the child exit. Waiting before
    // closing would hang both processes.
    ~OtherProcessHolding() {
        ::close(_release);
        if (_child > 0) ::waitpid(_child, nullptr, 0);
    }
    bool Held() const { return _held; }

private:
    pid_t _child = -1;
    int _release = -1;
    bool _held = false;
};

// The second run must play on in memory: it reads a good profile but neither saves, moves a bad
// file aside nor removes the holder's temporary file.
TEST(ProfileDataFolder, WhileAnotherRunHoldsTheFolderNothingInItIsChanged) {
    enum class Holder { OtherProcess, ThisProcess };
    enum class Content { Nothing, Good, Bad };
    struct Case {
        std::size_t kind;
        Holder holder;
        Content content;
    };
    const std::vector<Kind> kinds = Kinds();
    // Not the full product: each provider meets both holders, and each content appears at least
    // once.
    for (const Case& c :
         {Case{0, Holder::OtherProcess, Content::Bad}, Case{0, Holder::ThisProcess, Content::Good},
          Case{1, Holder::OtherProcess, Content::Good}, Case{1, Holder::ThisProcess, Content::Nothing}}) {
        const Kind& kind = kinds[c.kind];
        SCOPED_TRACE(kind.name + (c.holder == Holder::OtherProcess ? ", held by another process"
                                                                   : ", held by a provider of this process"));
        LoomTest::TempFolder folder;
        if (c.content != Content::Nothing)
            folder.Write(kind.file, c.content == Content::Good ? kind.good : kind.bad);
        const std::string writing = kind.file + ".tmp-Ab12Cd";  // as the holder's save in progress names it
        {
            // Declared before p, so the holder outlives it. The end of this block gives the folder
            // up, which the run after it depends on.
            std::unique_ptr<OtherProcessHolding> other;
            std::unique_ptr<ProfileProvider> holder;
            if (c.holder == Holder::OtherProcess) {
                other = std::make_unique<OtherProcessHolding>(folder / kLock);
                ASSERT_TRUE(other->Held());
            } else {
                holder = kind.make(folder.Path());
            }
            // Planted only after the holder has started, because a provider that gets the folder
            // sweeps such files at its start, as the last part of the test shows.
            folder.Write(writing, std::string("half"));
            const std::vector<std::string> before = folder.List();
            // Starts after the holder is made, so nothing the holder logged is counted.
            Loom::LogCapture log;
            std::unique_ptr<ProfileProvider> p = kind.make(folder.Path());
            EXPECT_EQ(p->CoinsCount(), c.content == Content::Good ? 5 : 0);
            p->SetCoinsCount(9);
            p->AddDecor("Lamp");
            p->Flush();
            EXPECT_TRUE(p->SaveFailing());
            // One line tells that the folder is in use; a bad profile adds a second, saying that
            // it was left where it is.
            ASSERT_EQ(log.Lines().size(), c.content == Content::Bad ? 2u : 1u);
            EXPECT_NE(log.Lines()[0].find(
                          "another run of the game is using this data folder; playing without saving"),
                      std::string::npos)
                << log.Lines()[0];
            if (c.content == Content::Bad) {
                EXPECT_NE(log.Lines()[1].find("left where it is"), std::string::npos) << log.Lines()[1];
            }
            EXPECT_EQ(folder.List(), before) << "not swept, moved nor written";
            if (c.content != Content::Nothing) {
                EXPECT_EQ(folder.Read(kind.file), c.content == Content::Good ? kind.good : kind.bad);
            }
        }
        // The next run holds the folder: it sweeps the dead run's temporary file and saves.
        std::unique_ptr<ProfileProvider> next = kind.make(folder.Path());
        EXPECT_FALSE(folder.Has(writing));
        next->SetCoinsCount(11);
        next->Flush();
        EXPECT_FALSE(next->SaveFailing());
        // Read while next still holds the folder: that stops a second provider from saving, not
        // from reading.
        EXPECT_EQ(kind.make(folder.Path())->CoinsCount(), 11);
    }
}

}  // namespace
