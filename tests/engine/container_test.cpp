/*
 * Checks how the container makes, shares and wires objects by recording each construction,
 * injection and initialisation in a global log. Tests bind types first and then call Start, which
 * makes the eager singles, fills the queued objects and initialises last. Comparing the whole log
 * pins that order, and comparing addresses shows that different types lead to one instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/container/container.h"

using namespace Loom;

namespace {

// Shared by the helper types, which have no link to the running test. The fixture empties it
// before each test so that entries do not carry over.
std::vector<std::string> g_log;

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int Coins() const = 0;
};

class FileProfile : public IProfile {
public:
    FileProfile() { g_log.push_back("profile made"); }
    int Coins() const override { return 7; }
};

// Takes its dependency in the constructor, so the profile has to exist before it, and does its
// later work in Initialize, when the rest has been wired.
class Controller : public IInitializable {
public:
    explicit Controller(IProfile& p) : profile(p) { g_log.push_back("controller made"); }
    void Initialize() override { g_log.push_back("controller initialised"); }
    IProfile& profile;
};

// Gets its dependency through Inject instead of the constructor, which suits an object that the
// container did not make.
struct Screen {
    IProfile* profile = nullptr;
    void Inject(Container& c) {
        profile = &c.Resolve<IProfile>();
        g_log.push_back("screen injected");
    }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(ContainerTest, BuildsOneGraphAndInitialisesAfterWiring) {
    Container c;
    Screen screen;
    // The last argument asks for the object to be made at Start. The two template types make it
    // reachable both as the class and as the interface.
    c.BindSingle<FileProfile, IProfile>([](Container&) { return std::make_unique<FileProfile>(); }, true);
    c.BindSingle<Controller, IInitializable>(
        [](Container& k) { return std::make_unique<Controller>(k.Resolve<IProfile>()); }, true);
    // Binding makes the caller's own object resolvable, and queueing asks for its members to be
    // filled. They are separate requests, so both are needed here.
    c.BindInstance(screen);
    c.QueueForInject(screen);
    EXPECT_TRUE(g_log.empty());  // nothing made before start
    c.Start();
    EXPECT_EQ(g_log, (std::vector<std::string>{"profile made", "controller made", "screen injected",
                                               "controller initialised"}));
    // One instance, whichever type it is asked for by.
    EXPECT_EQ(&c.Resolve<IProfile>(), static_cast<IProfile*>(&c.Resolve<FileProfile>()));
    EXPECT_EQ(screen.profile, &c.Resolve<IProfile>());
    EXPECT_EQ(&c.Resolve<Controller>().profile, screen.profile);
    EXPECT_EQ(&c.Resolve<Screen>(), &screen);
}

// Without the eager flag Start leaves the single alone. The second Resolve adds no log entry, so
// the instance from the first is reused.
TEST_F(ContainerTest, LazySingleIsMadeOnFirstUseOnly) {
    Container c;
    c.BindSingle<FileProfile, IProfile>([](Container&) { return std::make_unique<FileProfile>(); });
    c.Start();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(c.Resolve<IProfile>().Coins(), 7);
    c.Resolve<IProfile>();
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(ContainerTest, MistakesAreReportedNotIgnored) {
    Container c;
    EXPECT_EQ(c.TryResolve<IProfile>(), nullptr);
    EXPECT_THROW(c.Resolve<IProfile>(), ContainerError);
    FileProfile a, b;
    c.BindInstance<FileProfile, IProfile>(a);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((c.BindInstance<FileProfile, IProfile>(b)), ContainerError);

    // Asks for itself while it is being constructed. The container has to notice this and throw,
    // since making another one each time would never end.
    struct Loop {
        explicit Loop(Container& k) { k.Resolve<Loop>(); }
    };
    Container d;
    d.BindSingle<Loop>([](Container& k) { return std::make_unique<Loop>(k); });
    EXPECT_THROW(d.Resolve<Loop>(), ContainerError);
}

// A service the container makes gets its members filled like a queued object, before any Initialize,
// whether it is made eagerly or first asked for by another injection.
TEST_F(ContainerTest, SinglesWithMembersAreInjectedBeforeInitialisation) {
    struct Haptics {
        IProfile* profile = nullptr;
        void Inject(Container& c) {
            profile = &c.Resolve<IProfile>();
            g_log.push_back("haptics injected");
        }
    };
    Container c;
    Screen screen;
    c.BindSingle<FileProfile, IProfile>([](Container&) { return std::make_unique<FileProfile>(); }, true);
    c.BindSingle<Controller, IInitializable>(
        [](Container& k) { return std::make_unique<Controller>(k.Resolve<IProfile>()); }, true);
    // Bound as lazy, so it is made only because the menu asks for it during Start. Its own
    // injection must still be done before the controller is initialised.
    c.BindSingle<Haptics>([](Container&) { return std::make_unique<Haptics>(); });
    struct Menu {
        Haptics* haptics = nullptr;
        void Inject(Container& k) { haptics = &k.Resolve<Haptics>(); }
    } menu;
    c.QueueForInject(menu);
    c.Start();
    EXPECT_EQ(g_log, (std::vector<std::string>{"profile made", "controller made", "haptics injected",
                                               "controller initialised"}));
    ASSERT_NE(menu.haptics, nullptr);
    EXPECT_EQ(menu.haptics->profile, &c.Resolve<IProfile>());
    // Once started, an object queued late is filled at once.
    Screen late;
    c.QueueForInject(late);
    EXPECT_EQ(late.profile, &c.Resolve<IProfile>());
}

}  // namespace
