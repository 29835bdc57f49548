/*
 * Drives an Engine frame by frame and compares the exact sequence of lifecycle callbacks with an
 * expected list. Test components append entries to a journal owned by the test, and the fixture
 * empties it between steps, so an expectation covers only what happened since the last one. The
 * frame length picks the phases: tests that expect FixedUpdate run a frame of 0.02, while frames
 * of 0.001 are expected to produce none. Hooks on the recording component let a test destroy,
 * enable or add things in the middle of a phase. Refs taken beforehand show when an object is
 * really gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call it gets into a shared journal, prefixed with its name.
class Recorder : public Component {
public:
    // Keeps only a pointer to the journal, so the journal must outlive the component, including
    // its OnDestroy.
    Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    // Both hooks run after the component's own entry is written, so anything they cause shows up
    // behind it, as in "a.Update", "late.Awake". An unset hook is skipped.
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Tag "a" and callback "Awake" give the entry "a.Awake".
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
    Journal* journal_;
    std::string tag_;
};

// Each overrides one update hook, declared with a different access or inherited, the way engine
// and game components do.
class Noting : public Component {
public:
    Noting(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

protected:
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }

private:
    Journal* journal_;
    std::string tag_;
};
class PublicLateUpdate final : public Noting {
public:
    using Noting::Noting;
    void LateUpdate() override { Note("LateUpdate"); }
};
class PrivateFixedUpdate final : public Noting {
public:
    using Noting::Noting;

private:
    void FixedUpdate() override { Note("FixedUpdate"); }
};
class ProtectedUpdate : public Noting {
public:
    using Noting::Noting;

protected:
    void Update() override { Note("Update"); }
};
// Declares no hook of its own. Update comes from ProtectedUpdate, so the engine has to notice an
// override that sits in a base class between this one and Component.
class InheritedUpdate final : public ProtectedUpdate {
public:
    using ProtectedUpdate::ProtectedUpdate;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Before the engine: tearing the engine down still writes OnDisable / OnDestroy into it.
    Journal journal;
    Engine engine;

    // On an active object outside a construction batch, Awake and OnEnable are already in the
    // journal when this returns.
    Recorder& Add(GameObject& object, const std::string& tag) {
        return object.AddComponent<Recorder>(journal, tag);
    }
    // Moves the entries out and leaves an empty journal, so calling it without using the result
    // simply discards the setup noise.
    Journal Take() { return std::exchange(journal, {}); }
};

// Reaches the engine from its OnDestroy, as scope owners and players do when their objects go.
class DestroysAnotherOnDestroy final : public Component {
public:
    // The pointer is used at destruction time, so the other object must still exist when this
    // component's OnDestroy runs.
    explicit DestroysAnotherOnDestroy(GameObject& other) : other_(&other) {}

protected:
    void OnDestroy() override {
        engine().Destroy(*other_);
        (void)engine().FindObjectOfType<Recorder>();
    }

private:
    GameObject* other_;
};

// The engine tears its objects down while its systems stand: a component's OnDestroy that calls back
// into the engine reached a scene graph already half gone (a null one under libc++).
TEST(EngineTeardownTest, AnOnDestroyThatCallsTheEngineRunsWhileTheEngineStands) {
    // Declared outside the inner block because it is read after the engine is gone.
    Journal journal;
    {
        Engine engine;
        GameObject& other = engine.CreateObject("other");
        other.AddComponent<Recorder>(journal, "other");
        engine.CreateObject("owner").AddComponent<DestroysAnotherOnDestroy>(other);
        engine.Frame(0.02);
        // Drops the entries from creation and the first frame. What is left afterwards was written
        // by the engine's destructor at the end of the block.
        journal.clear();
    }
    // One pair only, although the object is both destroyed by the owner's OnDestroy and due to go
    // with the engine anyway.
    EXPECT_EQ(journal, (Journal{"other.OnDisable", "other.OnDestroy"}));
}

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedAndUpdateAndDestroyWaitsForFrameEnd) {
    GameObject& object = engine.CreateObject("a");
    Add(object, "a");
    // Waking happens inside AddComponent, without a frame. Start is missing here because it
    // belongs to the next frame.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));

    engine.Frame(0.02);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    engine.Destroy(object);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // Taken after Destroy was called: the object is still valid until the frame below ends, and
    // the ref must turn empty then.
    Ref<GameObject> ref(object);
    engine.Frame(0.02);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"})) << "a destroyed object no longer updates";
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivatedAndDeactivationDisables) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent.transform());
    // Done before the component is added, so the child is inactive through its parent while its
    // own flag stays true. The component is therefore attached without being woken.
    parent.SetActive(false);
    Add(child, "c");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    engine.Frame(0.001);
    EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";

    // The activation passes down to the child and delivers the Awake that was held back, straight
    // away and not at the next frame.
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    GameObject& object = engine.CreateObject("a");
    Recorder& r = Add(object, "a");
    // The component was enabled on being added, so this writes OnDisable, which the Take below
    // discards. No frame has run yet, so its Start is still owed.
    r.SetEnabled(false);
    Take();
    engine.Frame(0.001);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    engine.Frame(0.001);
    // OnEnable comes from SetEnabled itself. The frame then delivers the owed Start before the
    // first Update.
    EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionBatchDefersAwakeUntilItEnds) {
    GameObject* object = nullptr;
    {
        // Holds back waking for everything added in this scope. That is why "injected", written
        // after both Add calls, still comes first in the journal.
        SceneGraph::ConstructionBatch batch(engine.objects());
        object = &engine.CreateObject("built");
        Add(*object, "first");
        Add(engine.CreateObject("child", &object->transform()), "second");
        journal.push_back("injected");
    }
    // Components wake one at a time in the order they were added: Awake and OnEnable of the first,
    // then both for the second. It is not one pass of Awake followed by one of OnEnable.
    EXPECT_EQ(Take(),
              (Journal{"injected", "first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionBatchLeftByAnExceptionWakesNothing) {
    try {
        // Unwinding runs the batch's destructor too, but a half-built object must not be woken by
        // it, nor by the frames that follow.
        SceneGraph::ConstructionBatch batch(engine.objects());
        Add(engine.CreateObject("half"), "half");
        throw std::runtime_error("missing binding");
    } catch (const std::runtime_error&) {
    }
    engine.Frame(0.001);
    EXPECT_TRUE(Take().empty());
    // Waking at once here shows that the batch ended with the exception, since an open one would
    // hold this component back as well.
    Add(engine.CreateObject("later"), "later");
    EXPECT_EQ(Take(), (Journal{"later.Awake", "later.OnEnable"})) << "the graph is not stuck in the batch";
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root.transform());
    GameObject& grandchild = engine.CreateObject("grandchild", &child.transform());
    Add(root, "root");
    Add(child, "child");
    Add(grandchild, "grandchild");
    engine.Frame(0.001);
    Take();
    Ref<GameObject> childRef(child);
    engine.Destroy(root);
    EXPECT_TRUE(childRef) << "still there until the frame ends";
    // Only the root was passed to Destroy, yet the mark reaches its descendants immediately,
    // before any callback runs.
    EXPECT_TRUE(child.IsPendingDestroy());
    engine.Frame(0.001);
    // The deepest object goes first, so a component being destroyed still has the components of
    // its ancestors in place.
    EXPECT_EQ(Take(), (Journal{"grandchild.OnDisable", "grandchild.OnDestroy", "child.OnDisable",
                               "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(engine.objects().objects().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& object = engine.CreateObject("a");
    Recorder& r = Add(object, "a");
    Take();
    bool added = false;
    // std::exchange returns the old value, so the first Update sees false and adds the component,
    // and later ones see true. Without the guard each frame would add another.
    r.onUpdate = [&] {
        if (!std::exchange(added, true)) Add(object, "late");
    };
    engine.Frame(0.001);
    // Not started yet, so no LateUpdate either.
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
    engine.Frame(0.001);
    // The late component's Start precedes even the Update of the older one, because the Start pass
    // comes before the update phase.
    EXPECT_EQ(Take(), (Journal{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, EachPhaseVisitsTheTypesThatOverrideItHoweverTheyDeclareIt) {
    GameObject& object = engine.CreateObject("a");
    object.AddComponent<PublicLateUpdate>(journal, "public");
    object.AddComponent<PrivateFixedUpdate>(journal, "private");
    object.AddComponent<InheritedUpdate>(journal, "inherited");
    engine.CreateObject("b").AddComponent<ProtectedUpdate>(journal, "protected");
    engine.Frame(0.02);
    // Phases come first and creation order second: the LateUpdate component was added first but is
    // visited last, while the two Update components keep their creation order across objects.
    EXPECT_EQ(Take(),
              (Journal{"private.FixedUpdate", "inherited.Update", "protected.Update", "public.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsDestroyedOrDisabledDuringAPhaseAreSkippedForTheRestOfTheFrame) {
    GameObject& object = engine.CreateObject("a");
    // Created before the other two, so its Update runs while theirs are still to come in the same
    // phase.
    Recorder& first = Add(object, "first");
    Recorder& destroyed = Add(engine.CreateObject("b"), "destroyed");
    Recorder& disabled = Add(engine.CreateObject("c"), "disabled");
    Ref<Recorder> destroyedRef(destroyed);
    engine.Frame(0.001);
    Take();
    bool once = false;
    // Acts only in the first call. By the next frame the destroyed component is gone, and passing
    // it to Destroy again would use a dead reference.
    first.onUpdate = [&] {
        if (std::exchange(once, true)) return;
        engine.Destroy(destroyed);
        disabled.SetEnabled(false);
    };
    engine.Frame(0.001);
    // Disabling writes OnDisable on the spot. Destruction only marks the component, which misses
    // its Update and LateUpdate and gets its own OnDisable at the end of the frame.
    EXPECT_EQ(Take(), (Journal{"first.Update", "disabled.OnDisable", "first.LateUpdate",
                               "destroyed.OnDisable", "destroyed.OnDestroy"}));
    EXPECT_FALSE(destroyedRef);
    disabled.SetEnabled(true);
    engine.Frame(0.001);
    // No second Start: the component had already started in the first frame, and disabling it does
    // not reset that.
    EXPECT_EQ(Take(), (Journal{"disabled.OnEnable", "first.Update", "disabled.Update", "first.LateUpdate",
                               "disabled.LateUpdate"}))
        << "the phases keep creation order after a removal";
}

TEST_F(LifecycleTest, StartRunsOnceWhenAComponentBecomesActiveAndEnabled) {
    GameObject& object = engine.CreateObject("a");
    Recorder& starter = Add(object, "starter");
    Recorder& waiting = Add(object, "waiting");
    // Leaves a component that is awake but not started, so the hook below can enable it while the
    // Start pass is running.
    waiting.SetEnabled(false);
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    Add(hidden, "hidden");
    // Brings in two candidates during the pass, one that existed but was disabled and one that is
    // new.
    starter.onStart = [&] {
        waiting.SetEnabled(true);
        Add(object, "added");
    };
    Take();
    engine.Frame(0.001);
    EXPECT_EQ(Take(),
              (Journal{"starter.Start", "waiting.OnEnable", "added.Awake", "added.OnEnable", "waiting.Start",
                       "added.Start", "starter.Update", "waiting.Update", "added.Update",
                       "starter.LateUpdate", "waiting.LateUpdate", "added.LateUpdate"}))
        << "what a Start enables or adds starts in the same pass, before any Update";

    // Awake, OnEnable and OnDisable run inside these two calls, but Start needs the component to
    // be active when a pass comes round.
    hidden.SetActive(true);
    hidden.SetActive(false);
    engine.Frame(0.001);
    EXPECT_EQ(Take(), (Journal{"hidden.Awake", "hidden.OnEnable", "hidden.OnDisable", "starter.Update",
                               "waiting.Update", "added.Update", "starter.LateUpdate", "waiting.LateUpdate",
                               "added.LateUpdate"}))
        << "no Start for a component that was active only between two passes";
    // Update runs after the Start pass, so the first frame only enables the object. The second
    // starts and updates it, which gives one Start and one Update over two frames. Repeating
    // SetActive(true) there adds nothing.
    starter.onUpdate = [&] { hidden.SetActive(true); };
    engine.Frame(0.001);
    engine.Frame(0.001);
    const Journal frames = Take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "hidden.Start"), 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "hidden.Update"), 1) << "started the frame after";
}

TEST_F(LifecycleTest, AComponentEnabledAndDestroyedInOneFrameNeverStarts) {
    GameObject& object = engine.CreateObject("a");
    Recorder& driver = Add(object, "driver");
    GameObject& doomed = engine.CreateObject("doomed");
    Recorder& late = Add(doomed, "late");
    // Disabled before any frame, so its Start is still outstanding when the driver enables it.
    late.SetEnabled(false);
    engine.Frame(0.001);
    Take();
    // Enabling makes the component due to start in the next frame, but the object goes at the end
    // of this one, so the pending Start has to be dropped.
    driver.onUpdate = [&] {
        late.SetEnabled(true);
        engine.Destroy(doomed);
    };
    engine.Frame(0.001);
    // The hook refers to objects that the last frame destroyed, so it must not run again.
    driver.onUpdate = nullptr;
    engine.Frame(0.001);
    const Journal frames = Take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "late.Start"), 0);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "late.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = engine.CreateObject("a");
    Recorder& first = Add(object, "first");
    Add(object, "second");
    engine.Frame(0.001);
    Take();
    Ref<Recorder> firstRef(first);
    engine.Destroy(first);
    engine.Frame(0.001);
    // The destroyed component stops updating at once while its neighbour goes on as usual. Its own
    // callbacks come at the end of the frame.
    EXPECT_EQ(Take(), (Journal{"second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy"}));
    EXPECT_FALSE(firstRef);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>(), object.components()[0].get());
}

TEST_F(LifecycleTest, FindsComponentsByTypeOnActiveObjectsOnly) {
    struct Marker : Component {};
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.AddComponent<Marker>();
    // The hidden marker is older than the shown one, so a search that ignored activity would
    // return it and fail the checks below.
    hidden.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    GameObject& shown = engine.CreateObject("shown");
    Marker& m = shown.AddComponent<Marker>();
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &m);
    EXPECT_EQ(shown.GetComponentInParent<Marker>(), &m);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
    // Passing true includes inactive objects, which is the only difference from the call above.
    EXPECT_NE(hidden.GetComponentInChildren<Marker>(true), nullptr);
}

// Lookups find a component by its own class, by a base class or by an interface it also has.
struct Named {
    virtual ~Named() = default;
};
struct Base : Component {};
struct Derived final : Base, Named {};
// Sealed and Open differ only in final, so lookups are tried on a class that can have subclasses
// and on one that cannot.
struct Sealed final : Component {};
struct Open : Component {};

TEST_F(LifecycleTest, LookupsFindComponentsByTheirClassOrAnyBase) {
    GameObject& object = engine.CreateObject("object");
    Open& open = object.AddComponent<Open>();
    Derived& derived = object.AddComponent<Derived>();
    Sealed& sealed = object.AddComponent<Sealed>();
    EXPECT_EQ(object.GetComponent<Open>(), &open);
    EXPECT_EQ(object.GetComponent<Base>(), &derived) << "a base class";
    EXPECT_EQ(object.GetComponent<Derived>(), &derived);
    EXPECT_EQ(object.GetComponent<const Derived>(), &derived);
    // The compiler converts &derived to Named* for the comparison, so this checks that the lookup
    // returned the properly adjusted address of that base.
    EXPECT_EQ(object.GetComponent<Named>(), &derived) << "an interface";
    EXPECT_EQ(object.GetComponent<Sealed>(), &sealed);
    // Every component matches, so the order of adding decides and Open wins.
    EXPECT_EQ(object.GetComponent<Component>(), &open) << "the first of all";
    EXPECT_EQ(engine.FindObjectOfType<Named>(), &derived);
    EXPECT_EQ(engine.FindObjectOfType<Sealed>(), &sealed);

    // A child without components of its own: GetComponent stays on the object and finds nothing,
    // while GetComponentInParent climbs to the parent.
    GameObject& other = engine.CreateObject("other", &object.transform());
    EXPECT_EQ(other.GetComponent<Sealed>(), nullptr);
    EXPECT_EQ(other.GetComponent<Base>(), nullptr);
    EXPECT_EQ(other.GetComponentInParent<Sealed>(), &sealed);
    EXPECT_EQ(object.GetComponentsInChildren<Base>(), std::vector<Base*>{&derived});
}

TEST_F(LifecycleTest, SceneLoadDestroysOldObjectsButKeepsSurvivors) {
    engine.scenes().Register(0, "boot", [](Engine& e) { e.CreateObject("boot object"); });
    // The journal entry is written after the component is added but appears before its Awake: what
    // a scene builder creates wakes only once the builder has returned.
    engine.scenes().Register(1, "game", [&](Engine& e) {
        Add(e.CreateObject("game object"), "game");
        journal.push_back("built");
    });
    engine.scenes().LoadScene(0);
    GameObject& keeper = engine.CreateObject("keeper");
    keeper.DontDestroyOnLoad();
    // LoadScene has already built the scene by now, so the boot object is older than the keeper
    // and sits at the front of the list.
    Ref<GameObject> bootObject(engine.objects().objects().front().get());

    AsyncOperation load = engine.scenes().LoadSceneAsync(1);
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(bootObject) << "the load happens at the next frame";
    engine.Frame(0.001);
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(bootObject);
    EXPECT_EQ(engine.scenes().activeScene().name, "game");
    // The load comes before the Start pass of the frame, so the new object wakes, starts and
    // updates within that same frame.
    EXPECT_EQ(Take(), (Journal{"built", "game.Awake", "game.OnEnable", "game.Start", "game.Update",
                               "game.LateUpdate"}));
    // The keeper and the game object remain, with the survivor still ahead of the newcomer.
    ASSERT_EQ(engine.objects().objects().size(), 2u);
    EXPECT_EQ(engine.objects().objects()[0]->name(), "keeper");
}

}  // namespace
}  // namespace platform
