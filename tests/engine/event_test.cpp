/*
 * Exercises the event type from subscription to removal. Handlers record the values they receive,
 * so comparing one vector shows which raises arrived, how often and in what order. Listeners are
 * told apart by object and method, while plain callables are removed through the token that
 * Subscribe returned. The listeners are locals or lambdas, except in one test that builds a world,
 * destroys the object owning the listener and then raises again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

struct Listener {
    std::vector<int> got;
    // Must point to the event before UnsubscribeSelf runs, since that handler dereferences it.
    // Handler does not touch it, so listeners using only Handler leave it null.
    Event<int>* source = nullptr;
    void Handler(int v) { got.push_back(v); }
    void UnsubscribeSelf(int v) {
        got.push_back(v);
        source->Unsubscribe(this, &Listener::UnsubscribeSelf);
    }
};

TEST(Event, RaisesOnlyWhenSomebodyListens) {
    Event<int> e;
    EXPECT_FALSE(e.HasListeners());
    e.Raise(1);  // nothing happens
    Listener l;
    e.Subscribe(&l, &Listener::Handler);
    EXPECT_TRUE(e.HasListeners());
    e.Raise(2);
    e.Unsubscribe(&l, &Listener::Handler);
    e.Raise(3);
    EXPECT_EQ(l.got, (std::vector<int>{2}));
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, SameHandlerTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Event<int> e;
    Listener l;
    e.Subscribe(&l, &Listener::Handler);
    e.Subscribe(&l, &Listener::Handler);
    e.Raise(1);
    e.Unsubscribe(&l, &Listener::Handler);
    e.Raise(2);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, 2}));
}

TEST(Event, HandlersAreToldApartByObjectAndMethod) {
    Event<int> e;
    Listener a, b;
    e.Subscribe(&a, &Listener::Handler);
    e.Subscribe(&b, &Listener::Handler);
    e.Unsubscribe(&a, &Listener::UnsubscribeSelf);  // not subscribed: nothing removed
    e.Unsubscribe(&a, &Listener::Handler);
    e.Raise(5);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<int>{5}));
}

TEST(Event, CallablesUnsubscribeByToken) {
    Event<> e;
    int calls = 0;
    EventToken t = e.Subscribe([&] { ++calls; });
    e.Raise();
    e.Unsubscribe(t);
    e.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, ARaiseUsesTheListAsItStoodWhenItBegan) {
    Event<int> e;
    Listener self, other;
    self.source = &e;
    EventToken later;
    e.Subscribe(&self, &Listener::UnsubscribeSelf);
    // Runs in both raises, so it adds one empty lambda each time, and its second removal of other
    // finds nothing. The list goes from 3 listeners to 2 after the first raise (self and other
    // out, one lambda in) and back to 3 after the second.
    e.Subscribe([&](int) {
        e.Unsubscribe(&other, &Listener::Handler);
        later = e.Subscribe([](int) {});
    });
    e.Subscribe(&other, &Listener::Handler);
    e.Raise(1);
    // Both still ran in the raise that removed them; neither runs in the next.
    EXPECT_EQ(self.got, (std::vector<int>{1}));
    EXPECT_EQ(other.got, (std::vector<int>{1}));
    e.Raise(2);
    EXPECT_EQ(self.got.size(), 1u);
    EXPECT_EQ(other.got.size(), 1u);
    EXPECT_EQ(e.ListenerCount(), 3u);  // the callable and two subscribed by it
}

TEST(Event, ClearDropsEveryone) {
    Event<int> e;
    Listener l;
    e.Subscribe(&l, &Listener::Handler);
    e.Clear();
    e.Raise(1);
    EXPECT_TRUE(l.got.empty());
}

class Receiver : public ComponentOf<Receiver> {
public:
    int calls = 0;
    void OnHit() { ++calls; }
};

TEST(Event, ListenerComponentThatIsGoneIsNeverCalled) {
    World world;
    Event<> hit;
    auto& o = world.scene().CreateObject("R");
    auto& r = o.AddComponent<Receiver>();
    hit.Subscribe(&r, &Receiver::OnHit);
    hit.Raise();
    EXPECT_EQ(r.calls, 1);
    world.scene().Destroy(o);
    // From here on r refers to a destroyed component, so r.calls must not be read again; getting
    // through the last raise is the check.
    world.Step(0.1f);
    hit.Raise();  // would read freed memory without the guard
}

TEST(Event, CopiesStartWithoutListeners) {
    Event<int> e;
    Listener l;
    e.Subscribe(&l, &Listener::Handler);
    Event<int> copy(e);
    EXPECT_FALSE(copy.HasListeners());
}

}  // namespace
