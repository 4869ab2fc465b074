/*
 * Exercises Event: handlers run in the order they were added, a token removes its handler, and a
 * raise works with the handlers that were there when it began. Adding and removing may also happen
 * on several threads at once. EventRevoker ties a removal to a scope and does nothing once the
 * event's owner is gone.
 */
#include <platform/foundation/Event.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace platform::foundation;

TEST(EventTests, HandlersRunInOrderAndRemovalTakesEffect)
{
    Event<std::string const&> event;
    std::vector<std::string> calls;
    auto const first = event.Add([&](std::string const& value) { calls.push_back("first " + value); });
    event.Add([&](std::string const& value) { calls.push_back("second " + value); });
    event("a");
    event.Remove(first);
    event("b");
    event.Remove(EventToken { 424242 }); // unknown token: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string> { "first a", "second a", "second b" }));
}

TEST(EventTests, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<> event;
    std::vector<std::string> calls;
    EventToken self;
    // The token is known only after Add returns, so the handler captures the variable by
    // reference. It is filled in before the first raise.
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);
        event.Add([&] { calls.push_back("added"); });
    });
    event.Add([&] { calls.push_back("other"); });
    event();
    EXPECT_EQ(calls, (std::vector<std::string> { "self", "other" }));
    calls.clear();
    event();
    // The handler added during the first raise joins at the end, behind the one that was already
    // there.
    EXPECT_EQ(calls, (std::vector<std::string> { "other", "added" }));
}

TEST(EventTests, ConcurrentSubscribersAreNeitherLostNorDuplicated)
{
    Event<> event;
    std::atomic<int> calls { 0 };
    constexpr int threads = 8;
    constexpr int perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<EventToken> mine;
            for (int i = 0; i < perThread; ++i)
                mine.push_back(event.Add([&] { ++calls; }));
            // Remove every other one again while the others add theirs.
            for (std::size_t i = 0; i < mine.size(); i += 2)
                event.Remove(mine[i]);
        });
    }
    for (auto& worker : workers)
        worker.join();
    event();
    // Each of the 8 threads adds 200 handlers and removes the 100 at even positions, which leaves
    // 8 * 100 = 800, each adding one to the count.
    EXPECT_EQ(calls.load(), threads * perThread / 2);
}

TEST(EventTests, RevokerRemovesOnceAndNotAfterTheOwnerIsGone)
{
    auto owner = std::make_shared<Event<>>();
    int calls = 0;
    {
        // The revoker's scope ends after one raise and its destructor removes the handler, so the
        // raise after the block adds nothing.
        EventRevoker const revoker(owner, *owner, owner->Add([&] { ++calls; }));
        (*owner)();
    }
    (*owner)();
    EXPECT_EQ(calls, 1);

    EventRevoker late(owner, *owner, owner->Add([] { }));
    // This is the last owning pointer: the event is destroyed here although a revoker for it still
    // exists.
    owner.reset();
    late.Revoke(); // the event is gone: must not touch it
}
