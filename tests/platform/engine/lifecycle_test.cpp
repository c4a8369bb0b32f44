/*
 * Pins down when the stage creates, shows, updates and destroys components, and how routines and
 * tweens live and end with them. Recorders write each call into a shared journal, which the tests
 * compare line by line; the other components run coroutines and leave their results in fields.
 * Time passes through RunFrame, and what was put off, such as a scene load or a destruction, is
 * carried out by Settle. The later tests guard the coroutine frames: what a routine needs after a
 * wait has to live in its own frame.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/stage.h"
#include "platform/engine/tween.h"

namespace velmora::engine {
namespace {

// Global, so that lines can still be written while objects are being destroyed and be read after
// they are gone.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string name, bool destroyWhenCreated = false)
        : _name(std::move(name)), _destroyWhenCreated(destroyWhenCreated) {}

protected:
    void OnCreate() override {
        journal.push_back(_name + ".create");
        // Destroying the owner during its own creation does not cut the creation short: it is
        // still shown, and goes at the end of the frame.
        if (_destroyWhenCreated) Owner().Destroy();
    }
    void OnShow() override { journal.push_back(_name + ".show"); }
    void OnHide() override { journal.push_back(_name + ".hide"); }
    void OnFirstFrame() override { journal.push_back(_name + ".first"); }
    void OnFrame() override { journal.push_back(_name + ".frame"); }
    void OnDestroyed() override { journal.push_back(_name + ".destroyed"); }

private:
    std::string _name;
    bool _destroyWhenCreated;
};

// Settle comes last, so an object destroyed during a frame may still be updated in it, and so may
// its tweens.
void RunFrame() {
    Stage::Get().Update();
    tween::UpdateAll(1.0f / 60);
    Stage::Get().Settle();
}

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Stage::Get().Clear();
    }
    void TearDown() override { Stage::Get().Clear(); }
};

TEST_F(Lifecycle, LoadingCreatesEverythingThenAnnouncesThenRunsFirstFrames) {
    Stage& stage = Stage::Get();
    stage.RegisterScene(5, [](Scene& scene) {
        scene.Create("a").Add<Recorder>("a");
        Object& b = scene.Create("b");
        b.Add<Recorder>("b");
        // Switched off before the recorder is added, so the recorder is not even created until the
        // object is activated.
        b.AddChild("hidden").SetActive(false);
        b.Child("hidden")->Add<Recorder>("hidden");
        scene.Create("copy").Add<Recorder>("copy", true);
    });
    const Subscription announce =
        stage.ActiveSceneChanged.Subscribe([](int index) { journal.push_back("scene " + std::to_string(index)); });
    stage.LoadScene(5);
    stage.Settle();
    RunFrame();
    // "hidden" leaves no line, being inactive. "copy" is gone before the first frames run, so it
    // has neither "first" nor "frame". Both first frames come before the first regular one.
    EXPECT_THAT(journal,
                testing::ElementsAre("a.create", "a.show", "b.create", "b.show", "copy.create", "copy.show", "scene 5",
                                     "copy.hide", "copy.destroyed", "a.first", "b.first", "a.frame", "b.frame"));

    journal.clear();
    stage.Find("b")->Child("hidden")->SetActive(true);
    stage.Find("a")->SetActive(false);
    // Activation and deactivation act at once, without waiting for Settle.
    EXPECT_THAT(journal, testing::ElementsAre("hidden.create", "hidden.show", "a.hide"));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
    Object& object = Stage::Get().Create("doomed");
    object.Add<Recorder>("r");
    const Ref<Object> weak = object.Weak();
    object.Destroy();
    // The weak reference still holds after Destroy and lets go only once Settle has removed the
    // object.
    EXPECT_TRUE(weak);
    Stage::Get().Settle();
    EXPECT_FALSE(weak);
    EXPECT_THAT(journal, testing::ElementsAre("r.create", "r.show", "r.hide", "r.destroyed"));
}

// Asks to be kept from inside its own creation, while the scene that makes it is still being
// built.
class Keeper : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void OnCreate() override {
        Recorder::OnCreate();
        Owner().KeepAcrossScenes();
    }
};

TEST_F(Lifecycle, KeptObjectsSurviveSceneLoads) {
    Stage& stage = Stage::Get();
    stage.RegisterScene(0, [](Scene& scene) {
        scene.Create("Keeper").Add<Keeper>("first");
        scene.Create("Other").Add<Keeper>("second");
    });
    stage.RegisterScene(1, [](Scene& scene) { scene.Create("Menu"); });
    stage.LoadScene(0);
    stage.Settle();
    stage.LoadScene(1);
    stage.Settle();
    EXPECT_NE(stage.Find("Keeper"), nullptr);
    EXPECT_NE(stage.Find("Other"), nullptr);
    // Finding "Menu" shows that the second scene really was loaded, so the two keepers did outlive
    // a change.
    EXPECT_NE(stage.Find("Menu"), nullptr);
    EXPECT_THAT(journal, testing::IsSupersetOf({"first.create", "second.create"}));
    EXPECT_EQ(stage.ActiveScene(), 1);
}

class Counter : public Component {
public:
    int steps = 0;
    bool finished = false;

    // Counts one step before each wait and one more in the nested routine, which has no wait and
    // so ends within the same resumption.
    Routine ICount(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            co_await NextFrame();
        }
        co_await INested();
        finished = true;
    }
    Routine INested() {
        ++steps;
        co_return;
    }
    Routine IThrow() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

TEST_F(Lifecycle, RoutinesRunToTheirFirstWaitAtOnceThenOnceAFrame) {
    Counter& counter = Stage::Get().Create("c").Add<Counter>();
    const Ref<Routine> routine = counter.Start(counter.ICount(2));
    // ICount(2) makes step 1 inside Start and step 2 in the first frame. The second frame ends the
    // loop and runs the nested step, 3, and the finished routine's reference becomes empty.
    EXPECT_EQ(counter.steps, 1);
    RunFrame();
    EXPECT_EQ(counter.steps, 2);
    RunFrame();
    EXPECT_EQ(counter.steps, 3);
    EXPECT_TRUE(counter.finished);
    EXPECT_FALSE(routine);
}

TEST_F(Lifecycle, AnExceptionEndsOnlyItsRoutine) {
    Counter& counter = Stage::Get().Create("c").Add<Counter>();
    counter.Start(counter.IThrow());
    counter.Start(counter.ICount(3));
    RunFrame();
    RunFrame();
    // The other routine throws in the first frame, yet this one goes on: one step at its start and
    // one in each of two frames.
    EXPECT_EQ(counter.steps, 3);
}

TEST_F(Lifecycle, RoutinesAndTweensEndWithTheirComponent) {
    Object& object = Stage::Get().Create("c");
    Counter& counter = object.Add<Counter>();
    counter.Start(counter.ICount(100));
    float value = 0;
    bool completed = false;
    Tween tween = tween::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    // Owned by the component, the tween is dropped with it, and being dropped does not count as
    // completing.
    counter.Own(tween).OnComplete([&] { completed = true; });
    RunFrame();
    EXPECT_GT(value, 0);
    object.Destroy();
    RunFrame();
    RunFrame();
    // Read after two frames, because the tween may still move in the frame whose Settle removes
    // the object.
    const float frozen = value;
    // A hundred frames are about 1.67 seconds, more than the tween's one second, so a tween still
    // alive would have finished.
    for (int i = 0; i < 100; ++i) RunFrame();
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace velmora::engine

namespace velmora::engine {
namespace {

// One routine starts another while it is itself being resumed. The flag catches the second one
// being woken by the first one's condition.
class Chain : public Component {
public:
    Task<> first;
    Task<> second;
    bool secondDone = false;
    bool resumedEarly = false;

    Routine IFirst() {
        co_await Completed(first);
        Start(ISecond());
    }
    Routine ISecond() {
        co_await Completed(second);
        if (!second.IsCompleted()) resumedEarly = true;
        secondDone = true;
    }
};

TEST_F(Lifecycle, ARoutineStartedByAnotherWaitsForItsOwnCondition) {
    Chain& chain = Stage::Get().Create("chain").Add<Chain>();
    chain.Start(chain.IFirst());
    RunFrame();
    chain.first.Succeed();
    // Several frames pass with `second` still open, so an early resumption has time to show.
    for (int i = 0; i < 5; ++i) RunFrame();
    EXPECT_FALSE(chain.secondDone);
    chain.second.Succeed();
    RunFrame();
    EXPECT_TRUE(chain.secondDone);
    EXPECT_FALSE(chain.resumedEarly);
}

}  // namespace
}  // namespace velmora::engine

namespace velmora::engine {
namespace {

// Both parameters are taken by value and so live in the coroutine's frame. The caller's
// temporaries are gone by the time the wait ends, and references to them would dangle.
template <class Value>
Routine IAwaitThen(Task<Value> task, std::function<void(const Task<Value>&)> then) {
    co_await Completed(task);
    then(task);
}

class Relay : public Component {
public:
    Task<int> first;
    Task<int> second;
    int seen = 0;

    void Go() {
        // Forty characters are more than common string implementations keep inline, so the label
        // has its own heap memory. It belongs to the closure in this routine's frame; ISecond
        // takes copies because that frame may end while ISecond still waits.
        Start(IAwaitThen<int>(
            first, [this, label = std::string(40, 'x')](const Task<int>&) { Start(ISecond(label, label)); }));
    }
    Routine ISecond(std::string a, std::string b) {
        // The copy shares its state with `second`, so a later Succeed on the field is seen here.
        const Task<int> task = second;
        co_await Completed(task);
        seen = task.Result() + static_cast<int>(a.size() + b.size());
    }
};

TEST_F(Lifecycle, ARoutineStartedFromAContinuationKeepsItsFrame) {
    Relay& relay = Stage::Get().Create("relay").Add<Relay>();
    relay.Go();
    relay.first.Succeed(1);
    for (int i = 0; i < 3; ++i) RunFrame();
    relay.second.Succeed(2);
    RunFrame();
    // The result 2 plus two labels of 40 characters; a lost or damaged frame would give another
    // number.
    EXPECT_EQ(relay.seen, 82);
}

}  // namespace
}  // namespace velmora::engine

namespace velmora::engine {
namespace {

class Waiter : public Component {
public:
    bool succeeded = false;
    // The task is a local, kept alive by the frame, and already done before the wait.
    Routine IWaitForDoneTask() {
        Task<std::string> task;
        task.Succeed(std::string(64, 'y'));
        co_await Completed(task);
        succeeded = task.Succeeded() && task.Result().size() == 64;
    }
};

TEST_F(Lifecycle, WaitingForATaskThatIsAlreadyDoneGoesOnWithIt) {
    Waiter& waiter = Stage::Get().Create("waiter").Add<Waiter>();
    waiter.Start(waiter.IWaitForDoneTask());
    // No frame is run: the routine must reach its end inside Start.
    EXPECT_TRUE(waiter.succeeded);
}

}  // namespace
}  // namespace velmora::engine
