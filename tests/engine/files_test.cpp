/*
 * Checks file reading, atomic replacement, moving, clean-up of temporary files and locking against
 * a real folder made afresh for each test. The tests set up the folder, with links, FIFOs, folders
 * or files already in the way where that matters, make the call, and then compare both the result
 * and the complete folder listing, so a leftover or a lost file shows up as well as wrong content.
 * Two tests go beyond a single thread: one races several writers against a reader, the other forks
 * a process to contend for a lock.
 */
#include "engine/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/file_lock.h"
#include "support/as_player.h"
#include "support/temp_folder.h"

using Loom::Files::ReadStatus;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The limit is inclusive: the ten-byte file reads under a limit of 10 and fails under 9. Missing
// is kept for a name that is not there; a path that goes through a regular file, as in
// "ten/below", counts as Unopenable instead.
TEST(Files, ReadAllTellsMissingFromUnopenableFromUnreadableAndRefusesFilesAboveTheLimit) {
    LoomTest::TempFolder folder;
    folder.Write("ten", std::string("0123456789"));
    folder.Write("locked", std::string("0123456789"));
    ::chmod((folder / "locked").c_str(), 0);
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(folder / "fifo", folder / "link-to-fifo");
    struct Case {
        std::string name;
        std::size_t limit;
        ReadStatus status;
        std::string content, reason;
    };
    // Root can read a file of mode 0, which would turn the "locked" case into Ok, so the cases run
    // through RunAsPlayer. When it returns false the test is skipped, not failed.
    bool ran = LoomTest::RunAsPlayer(folder.Path(), [&] {
        for (const Case& c :
             {Case{"ten", 10, ReadStatus::Ok, "0123456789", ""},
              Case{"ten", 9, ReadStatus::Failed, "", "more than the 9 allowed"},
              Case{"none", 10, ReadStatus::Missing, "", ""},
              Case{"locked", 10, ReadStatus::Unopenable, "",
                   "cannot open " + (folder / "locked") + ": Permission"},
              Case{"folder", 10, ReadStatus::Unopenable, "", "is a folder, not a regular file"},
              // Refused before it is opened: opening a FIFO to read waits for a writer.
              Case{"fifo", 10, ReadStatus::Unopenable, "", "is a FIFO, not a regular file"},
              Case{"link-to-fifo", 10, ReadStatus::Unopenable, "", "is a FIFO, not a regular file"},
              Case{"ten/below", 10, ReadStatus::Unopenable, "", "Not a directory"}}) {
            SCOPED_TRACE(c.name + " within " + std::to_string(c.limit));
            // Starts with one byte in it, so that the comparison with the expected content also
            // proves that ReadAll empties the buffer when it fails.
            std::vector<std::uint8_t> out = {1};
            std::string error;
            EXPECT_EQ(Loom::Files::ReadAll(folder / c.name, out, error, c.limit), c.status);
            EXPECT_EQ(out, Bytes(c.content));
            // Searching for an empty string succeeds at position 0, so cases without a reason pass
            // here whatever the error says.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    });
    if (!ran) GTEST_SKIP() << "runs as root, which permissions do not stop, and cannot give root up here";
}

TEST(Files, WriteAtomicallyReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    LoomTest::TempFolder folder;
    std::string error;
    // The longer content goes first on purpose: writing "short" over it in place would leave "ger
    // first version" behind it, which the comparison below would catch.
    ASSERT_TRUE(Loom::Files::WriteAtomically(folder / "p", Bytes("a longer first version"), error)) << error;
    ASSERT_TRUE(Loom::Files::WriteAtomically(folder / "p", Bytes("short"), error)) << error;
    EXPECT_EQ(folder.Read("p"), Bytes("short"));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"p"});
}

TEST(Files, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    LoomTest::TempFolder folder;
    std::string error;
    EXPECT_FALSE(Loom::Files::WriteAtomically(folder / "missing/p", Bytes("x"), error));
    // The message carries the name pattern with its six X still unfilled, so the failure comes
    // from creating the temporary file, before the target is touched.
    EXPECT_NE(error.find("cannot create " + (folder / "missing/p.tmp-XXXXXX")), std::string::npos) << error;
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
    // The first move took "new" away, so this one has no source. It has to report that instead of
    // disturbing "old".
    EXPECT_FALSE(Loom::Files::MoveReplacing(folder / "new", folder / "old", error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
}

// What stands in the folder before a write, planted to make it write somewhere else.
TEST(Files, WriteAtomicallyWritesANewFileOfItsOwnWhateverIsPlantedNextToIt) {
    struct Case {
        std::string name;
        std::function<void(const LoomTest::TempFolder&)> plant;
    };
    auto link = [](std::string name) {
        // Captures the name by value, because the returned lambda is called long after the
        // parameter has gone.
        return [name](const LoomTest::TempFolder& f) {
            std::filesystem::create_symlink(f / "victim", f / name);
        };
    };
    for (const Case& c : {
             Case{"a link at the temporary name earlier builds used", link("p.tmp")},
             Case{"the file itself is a link", link("p")},
             Case{"a FIFO at the temporary name earlier builds used",
                  [](const LoomTest::TempFolder& f) { ::mkfifo((f / "p.tmp").c_str(), 0644); }},
             Case{"a stale temporary file",
                  [](const LoomTest::TempFolder& f) { f.Write("p.tmp-Ab12Cd", std::string("x")); }},
         }) {
        SCOPED_TRACE(c.name);
        LoomTest::TempFolder folder;
        folder.Write("victim", std::string("not the game's"));
        c.plant(folder);
        std::vector<std::string> planted = folder.List();
        // The write may add just the name "p", so it is put into the expected list at its sorted
        // place: {"p.tmp", "victim"} becomes {"p", "p.tmp", "victim"}. Where "p" itself was
        // planted as a link, the list holds it already and must not get it twice.
        if (!folder.Has("p")) planted.insert(std::lower_bound(planted.begin(), planted.end(), "p"), "p");
        std::string error;
        ASSERT_TRUE(Loom::Files::WriteAtomically(folder / "p", Bytes("the profile"), error)) << error;
        // A write that followed the planted link would have ended up in the victim.
        EXPECT_EQ(folder.Read("victim"), Bytes("not the game's"));
        EXPECT_EQ(folder.Read("p"), Bytes("the profile"));
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "p"));
        // Read and write for the owner and nothing for anyone else, the mode 0600.
        EXPECT_EQ(std::filesystem::status(folder / "p").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(folder.List(), planted) << "nothing left behind, nothing planted removed";
    }
}

TEST(Files, RemoveStaleTemporariesRemovesOnlyTheTemporaryFilesOfThatFile) {
    LoomTest::TempFolder folder;
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        bool removed;
    };
    auto file = [&](const std::string& name) { folder.Write(name, std::string("x")); };
    auto link = [&](const std::string& name) {
        std::filesystem::create_symlink(folder / "p", folder / name);
    };
    auto directory = [&](const std::string& name) { std::filesystem::create_directory(folder / name); };
    // A name qualifies when it is the file's own name plus ".tmp", alone or followed by a dash and
    // exactly six letters or digits. Five, seven or an underscore among them rule it out, and so
    // does another file's name in front. Links and folders stay even when their name fits.
    const std::vector<Case> cases = {
        {"p.tmp-Ab12Cd", file, true},
        {"p.tmp-000000", file, true},
        {"p.tmp", file, true},
        {"p.tmp-Ab12C", file, false},
        {"p.tmp-Ab12Cde", file, false},
        {"p.tmp-Ab_2Cd", file, false},
        {"q.tmp-Ab12Cd", file, false},
        {"pp.tmp-Ab12Cd", file, false},
        {"p.tmp-Xy34Zw", link, false},
        {"p.tmp-Qr56St", directory, false},
        {"p", file, false},
        {"p.unreadable", file, false},
    };
    for (const Case& c : cases) c.make(c.name);
    std::size_t removed = Loom::Files::RemoveStaleTemporaries(folder / "p");
    std::size_t expected = 0;
    for (const Case& c : cases) {
        // symlink_status looks at the entry itself, so a link counts as present without regard to
        // its target.
        EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(folder / c.name)), c.removed)
            << c.name;
        expected += c.removed;
    }
    EXPECT_EQ(removed, expected);
}

// Two runs of the game saving the same file at once: each write is whole, whoever wins.
TEST(Files, ConcurrentWritersNeverLeaveAPartialFile) {
    LoomTest::TempFolder folder;
    constexpr int kWriters = 3;
    // Each writer fills its 64 KiB with a letter of its own, 'a', 'b' or 'c'. A whole file is
    // therefore one of full size whose bytes all equal the first, and a mix of two writers cannot
    // pass for one.
    constexpr std::size_t kSize = 64 << 10;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            std::vector<std::uint8_t> bytes(kSize, static_cast<std::uint8_t>('a' + w));
            std::string error;
            while (!stop) EXPECT_TRUE(Loom::Files::WriteAtomically(folder / "p", bytes, error)) << error;
        });
    int reads = 0, partial = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
         std::chrono::steady_clock::now() < until;) {
        std::vector<std::uint8_t> out;
        std::string error;
        // Until the first writer has put the file in place there is nothing to read, so failed
        // reads are passed over and not counted.
        if (Loom::Files::ReadAll(folder / "p", out, error, kSize) != ReadStatus::Ok) continue;
        ++reads;
        // The size is tested first: when it differs, the || stops there and out[0] is not read
        // from a possibly empty buffer.
        partial +=
            out.size() != kSize || std::count(out.begin(), out.end(), out[0]) != static_cast<long>(kSize);
    }
    // Has to come before the joins, since the writers loop until they see it.
    stop = true;
    for (std::thread& t : writers) t.join();
    // Without at least one successful read, a count of zero partial files would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partial, 0);
}

TEST(Files, MoveToFreeNameNeverReplacesAnEarlierCopy) {
    struct Case {
        std::vector<std::string> taken;
        std::string into;
    };
    // The first free name wins, counting from the bare one: "u", then "u.2", then "u.3". A lone
    // "u.2" does not matter while "u" is free. Any entry counts as taken, be it a file, a folder
    // (marked here by '/') or a dangling link (marked by '@').
    for (const Case& c : {Case{{}, "u"}, Case{{"u"}, "u.2"}, Case{{"u", "u.2"}, "u.3"}, Case{{"u.2"}, "u"},
                          Case{{"u/"}, "u.2"}, Case{{"u@"}, "u.2"}}) {
        LoomTest::TempFolder folder;
        for (std::string name : c.taken) {
            if (name.ends_with('/'))  // a folder
                std::filesystem::create_directory(folder / name);
            else if (name.ends_with('@'))  // a link to nowhere
                std::filesystem::create_symlink(folder / "nowhere", folder / name.substr(0, name.size() - 1));
            else
                folder.Write(name, std::string("earlier ") + name);
        }
        SCOPED_TRACE(folder.List().size());
        folder.Write("p", std::string("unreadable"));
        Loom::Result<std::string> moved = Loom::Files::MoveToFreeName(folder / "p", folder / "u");
        ASSERT_TRUE(moved) << moved.error();
        EXPECT_EQ(*moved, folder / c.into);
        EXPECT_EQ(folder.Read(c.into), Bytes("unreadable"));
        for (const std::string& name : c.taken)
            if (!name.ends_with('/') && !name.ends_with('@')) {
                EXPECT_EQ(folder.Read(name), Bytes("earlier " + name));
            }
    }
}

TEST(Files, AFileLockIsHeldAgainstEveryOtherHolderUntilReleased) {
    LoomTest::TempFolder folder;
    const std::string path = folder / "lock";
    {
        Loom::Files::FileLock first, second;
        // The outer Result tells whether the lock could be tried, and the bool inside whether it
        // was obtained. A lock held elsewhere is thus a successful call with the value false, not
        // an error.
        ASSERT_TRUE(*first.TryTake(path));
        EXPECT_TRUE(*first.TryTake(path)) << "held already";
        EXPECT_FALSE(*second.TryTake(path)) << "another holder in this process";
        pid_t child = ::fork();
        if (child == 0) {
            Loom::Files::FileLock other;
            Loom::Result<bool> taken = other.TryTake(path);
            // The child reports through its exit code: 0 only if the attempt worked and was
            // refused, 1 if it got the lock or met an error. _Exit skips destructors and exit
            // handlers, so the copy of the test runner in the child does no clean-up of its own.
            std::_Exit(taken && !*taken ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process";
    }
    Loom::Files::FileLock again;
    EXPECT_TRUE(*again.TryTake(path)) << "released with its holder";

    // The link's target does not exist, so opening the link with creation allowed would make it;
    // the last check looks for exactly that.
    std::filesystem::create_symlink(folder / "elsewhere", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    // These paths must give an error, not the value false, which would wrongly mean that somebody
    // else holds the lock.
    for (const char* hostile : {"link", "fifo", "missing/lock"}) {
        Loom::Files::FileLock lock;
        Loom::Result<bool> taken = lock.TryTake(folder / hostile);
        EXPECT_FALSE(taken) << hostile;
        EXPECT_FALSE(lock.Held());
    }
    EXPECT_FALSE(folder.Has("elsewhere")) << "never made through a link";
}

}  // namespace
