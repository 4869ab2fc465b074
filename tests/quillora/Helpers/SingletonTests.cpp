#include <quillora/Helpers/Singleton.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using Quillora::Helpers::Singleton;

namespace singletontests {

// Each test uses classes of its own: instances live as long as the process.
struct SettingsService {
    int value = 42;
};
struct AssociationService { };

struct FailsOnce {
    static inline int attempts = 0;
    FailsOnce()
    {
        if (++attempts == 1)
            throw std::runtime_error("first construction fails");
    }
};

// The first construction waits until a second one has started, so the two
// first reads really race inside the get-or-add.
struct Raced {
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline int constructed = 0;
    static inline std::atomic<int> alive = 0;

    Raced()
    {
        std::unique_lock lock(mutex);
        bool const first = ++constructed == 1;
        changed.notify_all();
        if (first) // the guard ends the wait should the other reader never construct
            changed.wait_for(lock, std::chrono::seconds(10), [] { return constructed >= 2; });
        ++alive;
    }
    ~Raced() { --alive; }
};

} // namespace singletontests

using namespace singletontests;

TEST(SingletonTests, EveryReadGivesTheOneInstanceOfItsClass)
{
    auto const first = Singleton<SettingsService>::Instance();
    auto const second = Singleton<SettingsService>::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->value, 42) << "made with the parameterless constructor";
    auto const other = Singleton<AssociationService>::Instance();
    EXPECT_NE(static_cast<void const*>(other.get()), static_cast<void const*>(first.get()));
    EXPECT_EQ(other, Singleton<AssociationService>::Instance());
}

TEST(SingletonTests, AThrowingConstructorLeavesNoEntry)
{
    EXPECT_THROW(Singleton<FailsOnce>::Instance(), std::runtime_error);
    auto const made = Singleton<FailsOnce>::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(Singleton<FailsOnce>::Instance(), made);
    EXPECT_EQ(FailsOnce::attempts, 2);
}

TEST(SingletonTests, RacingFirstReadsAllGetTheStoredInstance)
{
    std::shared_ptr<Raced> results[2];
    std::thread first([&] { results[0] = Singleton<Raced>::Instance(); });
    {
        // Start the second reader only once the first is inside the constructor.
        std::unique_lock lock(Raced::mutex);
        Raced::changed.wait(lock, [] { return Raced::constructed >= 1; });
    }
    std::thread second([&] { results[1] = Singleton<Raced>::Instance(); });
    first.join();
    second.join();

    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], Singleton<Raced>::Instance());
    EXPECT_EQ(Raced::constructed, 2) << "the constructor runs outside the map's lock";
    EXPECT_EQ(Raced::alive.load(), 1) << "the instance that lost the race was dropped";
}
