/*
 * Pins down how EventBus delivers: by event type, in subscription order, and fully before Publish
 * returns. Most tests subscribe listeners through the fixture's Record, publish, and compare the
 * shared calls log with the exact order expected. The harder cases change the bus from inside a
 * handler, by nested publishing, subscribing, unsubscribing, clearing or destroying a listener.
 * Others cover listener lifetime, throwing handlers and refused subscriptions.
 */
#include "engine/events/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Ping {
    int value = 0;
};

struct Pong {
    std::string text;
};

// Appends rather than prepends: g++ 12 warns falsely on "text" + std::string temporaries.
std::string Tag(std::string_view prefix, int value) {
    std::string out(prefix);
    out += std::to_string(value);
    return out;
}

// Makes the end of an Object's life available on its own, so a test can separate it from the
// release of the memory.
class Listener : public Object {
public:
    explicit Listener(std::string label = {}) : name(std::move(label)) {}
    // What deferred destruction does before the memory goes.
    void EndLifeNow() { EndLife(); }
    std::string name;
};

// A game-style event record: one shared instance that each trigger overwrites, then publishes.
struct SharedEvent {
    int value = 0;
    static SharedEvent e;
    // Overwrites the one shared instance before publishing, so a nested Trigger changes e while an
    // outer delivery is still under way.
    static void Trigger(EventBus& bus, int value) {
        e.value = value;
        bus.Publish(e);
    }
};
// A static member of the class's own type can only be defined once the class is complete.
SharedEvent SharedEvent::e;

class EventBusTest : public ::testing::Test {
protected:
    // Subscribes `who` to Ping, recording "name:value" on each call.
    void Record(Listener& who) {
        // The handler holds who by reference and reads its name when called, so running it after
        // the listener is gone would read a dead object.
        bus.Subscribe<Ping>(
            &who, [this, &who](Ping& ping) { calls.push_back(Tag(who.name + ":", ping.value)); });
    }

    // Members are destroyed in reverse order, so the three listeners go while the bus still
    // exists.
    EventBus bus;
    std::vector<std::string> calls;
    Listener a{"a"}, b{"b"}, c{"c"};
};

// Subscribing c first keeps the expected order apart from both the names and the order of
// declaration.
TEST_F(EventBusTest, DeliversInSubscriptionOrderBeforePublishReturns) {
    Record(c);
    Record(a);
    Record(b);
    bus.Publish(Ping{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"c:7", "a:7", "b:7"}));
}

TEST_F(EventBusTest, SecondSubscriptionKeepsFirstPlaceAndHandler) {
    Record(a);
    Record(b);
    // The repeat is dropped whole: it neither replaces the first handler nor moves a behind b.
    bus.Subscribe<Ping>(&a, [this](Ping&) { calls.push_back("a again"); });
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventBusTest, ResubscribingAfterUnsubscribeGoesToTheEnd) {
    Record(a);
    Record(b);
    bus.Unsubscribe<Ping>(&a);
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&a));
    // After a real unsubscribe this is a new subscription, so a now comes after b.
    Record(a);
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a:2"}));
}

TEST_F(EventBusTest, TypesAreSeparate) {
    int pongs = 0;
    Record(a);
    bus.Subscribe<Pong>(&a, [&](Pong&) { ++pongs; });
    // Removing a from Pong must leave its Ping subscription in place.
    bus.Unsubscribe<Pong>(&a);
    EXPECT_TRUE(bus.IsSubscribed<Ping>(&a));
    EXPECT_FALSE(bus.IsSubscribed<Pong>(&a));
    bus.Publish(Pong{"x"});
    bus.Publish(Ping{3});
    EXPECT_EQ(pongs, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventBusTest, EventWithoutSubscribersIsDroppedSilently) {
    LogCapture log;
    bus.Publish(Pong{"never subscribed"});
    Record(a);
    bus.Unsubscribe<Ping>(&a);
    bus.Publish(Ping{4});
    bus.Unsubscribe<Pong>(&a);  // never subscribed: nothing to do
    EXPECT_TRUE(calls.empty());
    // Neither a type that never had a subscriber nor one whose last subscriber left may log
    // anything.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventBusTest, EachHandlerGetsItsOwnCopy) {
    Ping sent{10};
    std::vector<int> seen;
    bus.Subscribe<Ping>(&a, [&](Ping& ping) {
        seen.push_back(ping.value);
        // Spoils only this handler's copy: the later handlers and the sender's own object still
        // hold 10.
        ping.value = 99;
    });
    bus.Subscribe<Ping>(&b, [&](Ping& ping) { seen.push_back(ping.value); });
    bus.Subscribe<Ping>(&c, [&](Ping ping) { seen.push_back(ping.value); });
    bus.Publish(sent);
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(sent.value, 10);
}

// Trigger(1) calls a, which triggers 2; that inner delivery runs a and b to the end before the
// outer one resumes. So b hears 2 before 1, and the resumed a still holds 1 although e now holds
// 2.
TEST_F(EventBusTest, NestedTriggerOfTheSameTypeCompletesFirstAndOuterKeepsTheOriginal) {
    std::vector<std::string> seen;
    bus.Subscribe<SharedEvent>(&a, [&](SharedEvent& event) {
        seen.push_back(Tag("a", event.value));
        if (event.value == 1) SharedEvent::Trigger(bus, 2);
        // The shared instance now holds the nested value; this handler's copy does not.
        seen.push_back(Tag(Tag("a", event.value) + " after, e=", SharedEvent::e.value));
    });
    bus.Subscribe<SharedEvent>(&b,
                               [&](SharedEvent& event) { seen.push_back(Tag("b", event.value)); });
    SharedEvent::Trigger(bus, 1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"a1", "a2", "a2 after, e=2", "b2", "a1 after, e=2", "b1"}));
}

TEST_F(EventBusTest, NestedPublishOfAnotherTypeCompletesBeforeOuterGoesOn) {
    bus.Subscribe<Ping>(&a, [&](Ping&) {
        calls.push_back("a ping");
        bus.Publish(Pong{"from a"});
        calls.push_back("a ping done");
    });
    bus.Subscribe<Ping>(&b, [&](Ping&) { calls.push_back("b ping"); });
    bus.Subscribe<Pong>(&c, [&](Pong& pong) { calls.push_back("c " + pong.text); });
    bus.Publish(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a ping", "c from a", "a ping done", "b ping"}));
}

TEST_F(EventBusTest, DeepRecursionDeliversAtEveryLevel) {
    int depth = 0;
    int calledB = 0;
    bus.Subscribe<Ping>(&a, [&](Ping& ping) {
        depth = std::max(depth, ping.value);
        // The bound ends the recursion at 64. Each of the 64 publishes still owes b its call, and
        // these are paid as the levels unwind.
        if (ping.value < 64) bus.Publish(Ping{ping.value + 1});
    });
    bus.Subscribe<Ping>(&b, [&](Ping&) { ++calledB; });
    bus.Publish(Ping{1});
    EXPECT_EQ(depth, 64);
    EXPECT_EQ(calledB, 64);
}

TEST_F(EventBusTest, UnsubscribedDuringDeliveryIsSkipped) {
    bus.Subscribe<Ping>(&a, [&](Ping&) {
        calls.push_back("a");
        // b is subscribed when the publish starts, but its turn has not come, so it is passed over
        // and c still gets its call.
        bus.Unsubscribe<Ping>(&b);
    });
    Record(b);
    Record(c);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c:1"}));
}

TEST_F(EventBusTest, NewcomerDuringDeliveryWaitsForTheNextPublish) {
    bus.Subscribe<Ping>(&a, [&](Ping&) {
        calls.push_back("a");
        // Runs on both publishes, but the second time c is already subscribed, so it is called
        // once and not twice.
        Record(c);
    });
    Record(b);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:1"}));
    calls.clear();
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:2", "c:2"}));
}

// Coming back does not restore b's place in the running delivery. It is skipped for ping 1 and
// stands behind c for ping 2.
TEST_F(EventBusTest, UnsubscribedAndResubscribedDuringDeliveryCountsAsNewcomer) {
    bus.Subscribe<Ping>(&a, [&](Ping& ping) {
        calls.push_back("a");
        // Only ping 1 reshuffles the list, so ping 2 shows the order that resulted.
        if (ping.value != 1) return;
        bus.Unsubscribe<Ping>(&b);
        Record(b);
    });
    Record(b);
    Record(c);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c:1"}));
    calls.clear();
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c:2", "b:2"}));
}

TEST_F(EventBusTest, HandlerUnsubscribingItselfKeepsItsCapturesUntilItReturns) {
    // The capture lives on the heap so that freeing the handler mid-call would show under ASan.
    auto text = std::make_shared<std::string>(100, 'x');
    std::size_t lengthSeenAfter = 0;
    int calledA = 0;
    // The handler removes itself, clears the bus and then reads its capture, so the bus has to
    // keep a running handler alive until it returns.
    bus.Subscribe<Ping>(&a, [&, text](Ping&) {
        ++calledA;
        bus.Unsubscribe<Ping>(&a);
        bus.Clear();
        lengthSeenAfter = text->size();
    });
    bus.Publish(Ping{});
    bus.Publish(Ping{});
    EXPECT_EQ(calledA, 1);
    EXPECT_EQ(lengthSeenAfter, 100u);
    EXPECT_EQ(text.use_count(), 1);  // the handler went once no delivery needed it
}

// The inner publish of 2 reaches b, which removes c. The outer delivery of 1 then goes on to b and
// must skip c, although c was subscribed when it began.
TEST_F(EventBusTest, InnerPublishUnsubscribingAnOuterListenerSkipsItOutside) {
    bus.Subscribe<Ping>(&a, [&](Ping& ping) {
        calls.push_back(Tag("a", ping.value));
        if (ping.value == 1) bus.Publish(Ping{2});
    });
    bus.Subscribe<Ping>(&b, [&](Ping& ping) {
        calls.push_back(Tag("b", ping.value));
        bus.Unsubscribe<Ping>(&c);
    });
    Record(c);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(EventBusTest, ClearDuringDeliveryStopsItAndTheBusStaysUsable) {
    bus.Subscribe<Ping>(&a, [&](Ping&) {
        calls.push_back("a");
        // b has not been reached yet, so clearing here cancels its call as well as its
        // subscription.
        bus.Clear();
    });
    Record(b);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&b));
    calls.clear();
    Record(b);
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2"}));
}

TEST_F(EventBusTest, DestroyedListenerIsNeverCalledAndItsHandlerIsDropped) {
    auto doomed = std::make_unique<Listener>("doomed");
    auto capture = std::make_shared<int>(0);
    Record(a);
    bus.Subscribe<Ping>(doomed.get(), [this, capture](Ping&) { calls.push_back("doomed"); });
    Record(b);
    doomed.reset();
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
    // Only the test's own pointer is left, so the bus has let go of the dead listener's handler by
    // the time Publish has returned.
    EXPECT_EQ(capture.use_count(), 1);
}

TEST_F(EventBusTest, ListenerDestroyedDuringDeliveryIsSkipped) {
    auto doomed = std::make_unique<Listener>("doomed");
    bus.Subscribe<Ping>(&a, [&](Ping&) {
        calls.push_back("a");
        // Destroys a listener that is still waiting for its turn in this very delivery.
        doomed.reset();
    });
    Record(*doomed);
    Record(b);
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:1"}));
}

TEST_F(EventBusTest, EndedLifeCountsAsDestroyedBeforeTheMemoryGoes) {
    Listener dying("dying");
    Record(dying);
    Record(a);
    // The object's memory is still valid here, so the bus must go by the ended life and not by the
    // address.
    dying.EndLifeNow();
    bus.Publish(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&dying));
    // It can never be called, so subscribing it again adds nothing.
    Record(dying);
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&dying));
}

// Builds a second listener in the first one's storage, so the two share an address. The bus must
// not pass the old subscription on to the newcomer, nor let it block the newcomer's own.
TEST_F(EventBusTest, NewObjectAtADeadListenersAddressIsAStranger) {
    alignas(Listener) unsigned char storage[sizeof(Listener)];
    auto* first = new (storage) Listener("first");
    Record(*first);
    // The storage is a raw buffer, so each listener built in it has to be destroyed by hand.
    first->~Listener();
    auto* second = new (storage) Listener("second");
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_FALSE(bus.IsSubscribed<Ping>(second));
    bus.Publish(Ping{1});
    // The old handler refers to this same address, so a wrong call would have been logged as
    // "second:1".
    EXPECT_TRUE(calls.empty());
    Record(*second);
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"second:2"}));
    second->~Listener();
}

// An exception stays inside the bus: its text is logged, the next handler runs, and Publish
// returns normally.
TEST_F(EventBusTest, FailingHandlerIsLoggedAndTheRestStillRun) {
    LogCapture log;
    bus.Subscribe<Ping>(&a, [](Ping&) { throw std::runtime_error("boom"); });
    Record(b);
    bus.Publish(Ping{1});
    EXPECT_TRUE(log.ContainsError("EventBus: an event handler failed: boom"));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1"}));
    // The delivery depth came back: an unsubscribe now takes effect at once, and a newcomer
    // is called by the next publish.
    bus.Unsubscribe<Ping>(&a);
    Record(c);
    calls.clear();
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "c:2"}));
}

TEST_F(EventBusTest, SubscribeWithoutListenerOrHandlerIsAnError) {
    LogCapture log;
    bus.Subscribe<Ping>(nullptr, [](Ping&) {});
    bus.Subscribe<Ping>(&a, EventHandler<Ping>{});
    EXPECT_TRUE(log.ContainsError("EventBus: Subscribe without a listener is ignored"));
    EXPECT_TRUE(log.ContainsError("EventBus: Subscribe without a handler is ignored"));
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&a));
    EXPECT_FALSE(bus.IsSubscribed<Ping>(nullptr));
    // Nothing is expected of these two calls except that they return: a null listener is tolerated
    // and there is nobody to deliver to.
    bus.Unsubscribe<Ping>(nullptr);
    bus.Publish(Ping{1});
}

// The same event type on two buses shares no subscribers: b listens only on other, and a only on
// bus.
TEST_F(EventBusTest, BusesAreIndependent) {
    EventBus other;
    int otherCalls = 0;
    other.Subscribe<Ping>(&b, [&](Ping&) { ++otherCalls; });
    Record(a);
    bus.Publish(Ping{1});
    EXPECT_EQ(otherCalls, 0);
    other.Publish(Ping{1});
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(bus.IsSubscribed<Ping>(&b));
}

}  // namespace
}  // namespace engine
