/*
 * Checks the static events of Events_Manager from both ends: handlers join through Subscribe, and
 * the matching raiser calls them or, for the two searches, brings an answer back. The events
 * belong to the process and not to a test, so tests keep their subscriptions in locals, whose end
 * takes the handlers off again. A replaced operator new counts allocations, and the last test
 * reads that count before and after its raises to show that they cost none.
 */
#include "core/events_manager.h"
#include "platform/media/bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Every allocation of this program passes here, so that a test can tell whether a raise allocated. The deletes stay
// out of line: inlined, they would show the compiler a `free` of memory from `new` and draw a false warning.
namespace {
// Kept per thread, so work on other threads cannot disturb the difference a test measures, and the
// increment needs no lock when two threads subscribe at once.
thread_local std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory here, so a request for 0
    // bytes asks for 1.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace velmora {
namespace {

using ::testing::ElementsAre;

// The media types stay incomplete here: distinct addresses are enough to tell answers apart, and nothing reads them.
std::shared_ptr<const ui::Sprite> FakeSprite(const int& mark) {
    // The aliasing constructor pairs an empty owner with the address of mark: get() is not null,
    // yet there is no control block, so copies allocate nothing and nothing is freed. The caller's
    // int has to outlive the pointer.
    return {std::shared_ptr<void>(), reinterpret_cast<const ui::Sprite*>(&mark)};
}

TEST(EventsManager, EventsWithoutHandlersDoNothingAndQueriesAnswerNull) {
    Events_Manager::OnAdsTimerUpdate();
    Events_Manager::OnAuthApple(true);
    Events_Manager::OnSaveGameParameter("Music", 1);
    EXPECT_EQ(Events_Manager::OnSearchSpriteInBundle("Backgrounds/Street"), nullptr);
    EXPECT_FALSE(Events_Manager::OnSearchFileInBundle("Music/1"));
}

TEST(EventsManager, RaisersPassTheirArgumentsInOrder) {
    std::vector<std::string> seen;
    const auto button = Events_Manager::CreateChoiceButton.Subscribe(
        [&](std::string_view number, std::string_view text, std::string_view cost, int scriptLine, bool interactable) {
            // The bars between the fields make a swapped or lost argument change the recorded
            // text.
            seen.push_back(std::string(number) + "|" + std::string(text) + "|" + std::string(cost) + "|" +
                           std::to_string(scriptLine) + "|" + (interactable ? "on" : "off"));
        });
    const auto layer = Events_Manager::SaveContentLayer.Subscribe(
        [&](int character, std::string_view layerName, std::string_view idContent, int status) {
            seen.push_back(std::to_string(character) + "|" + std::string(layerName) + "|" + std::string(idContent) +
                           "|" + std::to_string(status));
        });
    const auto wardrobe = Events_Manager::ButtonWatdrobeChangeStatus.Subscribe([&] { seen.push_back("wardrobe"); });

    Events_Manager::OnCreateChoiceButton("2", "Пойти домой", "5", 41, true);
    Events_Manager::OnSaveContentLayer(0, "Hair", "hair_3", 1);
    Events_Manager::OnButtonWardrobeChangeStatus();

    EXPECT_THAT(seen, ElementsAre("2|Пойти домой|5|41|on", "0|Hair|hair_3|1", "wardrobe"));
}

TEST(EventsManager, EachSubscriptionCallsItsHandlerUntilDropped) {
    std::vector<int> scenes;
    const auto record = [&](int scene) { scenes.push_back(scene); };
    auto first = Events_Manager::Scene_Change.Subscribe(record);
    const auto second = Events_Manager::Scene_Change.Subscribe(record);

    Events_Manager::OnScene_Change(1);
    // Assigning an empty Subscription drops the first handler: scene 1 is recorded twice, scene 3
    // once, by second.
    first = Subscription();
    Events_Manager::OnScene_Change(3);

    EXPECT_THAT(scenes, ElementsAre(1, 1, 3));
}

TEST(EventsManager, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> calls;
    Subscription quitter;
    Subscription latecomer;
    quitter = Events_Manager::SetMessage.Subscribe([&](std::string_view, std::string_view message) {
        calls.push_back("quitter " + std::string(message));
        // The handler drops itself in mid-call and then still uses its captures, so the raise has
        // to keep it alive until it returns.
        quitter = Subscription();
        latecomer = Events_Manager::SetMessage.Subscribe(
            [&](std::string_view, std::string_view text) { calls.push_back("latecomer " + std::string(text)); });
    });
    const auto stayer = Events_Manager::SetMessage.Subscribe(
        [&](std::string_view, std::string_view message) { calls.push_back("stayer " + std::string(message)); });

    // This raise reaches quitter and stayer but not latecomer, which joins during it. The next one
    // reaches stayer, then latecomer, in order of subscription.
    Events_Manager::OnSetMessage("1", "Привет");
    Events_Manager::OnSetMessage("0", "Тишина");

    EXPECT_THAT(calls, ElementsAre("quitter Привет", "stayer Привет", "stayer Тишина", "latecomer Тишина"));
}

TEST(EventsManager, AHandlersExceptionReachesTheRaiserAndStopsTheRaise) {
    std::vector<int> saved;
    const auto before =
        Events_Manager::SaveStat.Subscribe([&](int number, std::string_view) { saved.push_back(number); });
    const auto failing = Events_Manager::SaveStat.Subscribe(
        [](int, std::string_view name) { throw std::runtime_error("no stat named " + std::string(name)); });
    // The negated number tells this handler from the first: had the raise gone on past the
    // exception, saved would hold 2, -2.
    const auto after =
        Events_Manager::SaveStat.Subscribe([&](int number, std::string_view) { saved.push_back(-number); });

    EXPECT_THROW(Events_Manager::OnSaveStat(2, "chrm"), std::runtime_error);
    EXPECT_THAT(saved, ElementsAre(2));
}

TEST(EventsManager, AQueryAnswersWithItsLastHandler) {
    // Equal values, but two objects with two addresses, and the address is what FakeSprite turns
    // into an answer. The handlers must capture them by reference, since a copy would have another
    // address.
    const int early = 0;
    const int late = 0;
    std::vector<std::string> asked;
    const auto first = Events_Manager::SearchSpriteInBundle.Subscribe([&](std::string_view fileName) {
        asked.emplace_back(fileName);
        return FakeSprite(early);
    });
    const auto second = Events_Manager::SearchSpriteInBundle.Subscribe([&](std::string_view fileName) {
        asked.emplace_back(fileName);
        return FakeSprite(late);
    });

    EXPECT_EQ(Events_Manager::OnSearchSpriteInBundle("Characters/2/1").get(), FakeSprite(late).get());
    EXPECT_THAT(asked, ElementsAre("Characters/2/1", "Characters/2/1"));
}

TEST(EventsManager, SubscriptionsFromTwoThreadsAtOnceAllCount) {
    constexpr int kPerThread = 500;
    std::vector<Subscription> left;
    std::vector<Subscription> right;
    // A plain int is enough, because the handlers run only in the raises below, on the test's own
    // thread, after both workers have been joined.
    int calls = 0;
    const auto subscribe = [&](std::vector<Subscription>& into, std::latch& start) {
        start.arrive_and_wait();
        for (int i = 0; i < kPerThread; ++i)
            into.push_back(Events_Manager::OperationComplete.Subscribe([&] { ++calls; }));
    };
    const auto drop = [](std::vector<Subscription>& from, std::latch& start) {
        start.arrive_and_wait();
        while (!from.empty()) from.pop_back();
    };

    {
        // The latch holds each thread until both have arrived, so that their calls overlap. It is
        // declared before the threads and so outlives them: the jthread destructors join at the
        // closing brace, before the raise.
        std::latch start(2);
        std::jthread a(subscribe, std::ref(left), std::ref(start));
        std::jthread b(subscribe, std::ref(right), std::ref(start));
    }
    Events_Manager::OnOperationComplete();
    EXPECT_EQ(calls, 2 * kPerThread);

    {
        std::latch start(2);
        std::jthread a(drop, std::ref(left), std::ref(start));
        std::jthread b(drop, std::ref(right), std::ref(start));
    }
    Events_Manager::OnOperationComplete();
    EXPECT_EQ(calls, 2 * kPerThread);
}

TEST(EventsManager, RaisingAllocatesNothing) {
    std::size_t lengths = 0;
    const auto count = [&](std::string_view name, std::string_view position, std::string_view effects) {
        lengths += name.size() + position.size() + effects.size();
    };
    const auto first = Events_Manager::SetBackground.Subscribe(count);
    const auto second = Events_Manager::SetBackground.Subscribe(count);
    const int mark = 0;
    const auto sprite = FakeSprite(mark);
    const auto answer = Events_Manager::SearchSpriteInBundle.Subscribe([&](std::string_view) { return sprite; });
    const auto other = Events_Manager::SearchSpriteInBundle.Subscribe([&](std::string_view) { return sprite; });

    // Whatever the setup above allocates lies before this reading, and the difference is taken
    // before the checks, which may allocate on their own. Both events have two handlers, so the
    // measured path includes replacing an earlier answer.
    const std::size_t before = allocations;
    Events_Manager::OnSetBackground("Backgrounds/Street_Night", "L", "shake");
    const auto found = Events_Manager::OnSearchSpriteInBundle("Backgrounds/Street_Night");
    const std::size_t during = allocations - before;

    EXPECT_EQ(during, 0u);
    // The name has 24 characters, the position 1 and the effects 5; two handlers add 30 each, 60
    // in all.
    EXPECT_EQ(lengths, 2u * (24 + 1 + 5));
    EXPECT_EQ(found, sprite);
}

}  // namespace
}  // namespace velmora
