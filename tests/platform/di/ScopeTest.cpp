/*
 * Tests the scope itself: binding, looking up through parents, making objects from templates,
 * injecting them and destroying them. A request is answered by the nearest scope that binds the
 * type, and a template binding makes its object once. Instantiate builds a tree, injects all of it
 * and only then wakes it. Failures are checked through ErrorOf and Mentions, which look for the
 * type and scope names in the message. The fixture supplies an engine, a parentless project scope
 * and a recipe helper that logs each build.
 */
#include "platform/di/Scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/BindingBuilder.h"
#include "platform/di/BindingError.h"
#include "platform/di/ErrorText.h"
#include "platform/di/InjectionProbe.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

struct Settings {
    int value = 0;
};
struct Clock {
    int id = 0;
};
// No test binds this type, so asking for it exercises the missing-binding paths.
struct Unbound {};

class Service : public Component {};
class First : public Component {};
class Second : public Component {};

class ScopeTest : public ::testing::Test {
protected:
    // Declared before project, which is constructed from it and so must be destroyed first.
    Engine engine;
    Scope project{engine, "Project"};
    std::vector<std::string> built;  // names of the templates built, in order

    // A root object named `name` carrying C, noting each build.
    template <class C = Service>
    Template Recipe(const std::string& name) {
        // The name is captured by value because the builder runs long after the parameter is gone.
        // The fixture is captured by pointer, so a recipe must not be built after its test has
        // ended.
        return Template(name, [this, name](Engine& e) -> GameObject& {
            built.push_back(name);
            GameObject& root = e.CreateObject(name);
            root.AddComponent<C>();
            return root;
        });
    }
};

TEST_F(ScopeTest, ResolvesOwnBindingsBeforeTheParentsAndAScopeResolvesItself) {
    Clock projectClock{1};
    Clock levelClock{2};
    Settings settings{7};
    project.Bind<Clock>().FromInstance(projectClock);
    project.Bind<Settings>().FromInstance(settings);
    Scope level(engine, "Level", &project);
    level.Bind<Clock>().FromInstance(levelClock);

    EXPECT_EQ(&level.Resolve<Clock>(), &levelClock) << "a child's binding shadows its parent's";
    EXPECT_EQ(&project.Resolve<Clock>(), &projectClock);
    EXPECT_EQ(&level.Resolve<Settings>(), &settings) << "unbound here: asked of the parent";
    // A mutable binding also answers a request for the const type, and with the same object. The
    // reverse is refused, as the asset test shows.
    EXPECT_EQ(&level.Resolve<const Settings>(), &settings);
    // Nothing binds Scope here. The answer is the scope that was asked, not its parent, so a
    // component taking a Scope& gets the one that injects it.
    EXPECT_EQ(&level.Resolve<Scope>(), &level);
    EXPECT_EQ(level.parent(), &project);
}

TEST_F(ScopeTest, TryResolveIsNullWhenNoScopeInTheChainBindsTheType) {
    Clock clock;
    project.Bind<Clock>().FromInstance(clock);
    Scope level(engine, "Level", &project);
    EXPECT_EQ(level.TryResolve<Unbound>(), nullptr);
    EXPECT_EQ(level.TryResolve<const Unbound>(), nullptr);
    EXPECT_EQ(level.TryResolve<Clock>(), &clock);
    EXPECT_EQ(project.TryResolve<Scope>(), &project);
}

TEST_F(ScopeTest, AMissingBindingNamesTheTypeAndEveryScopeSearched) {
    Scope scene(engine, "GameScene", &project);
    Scope level(engine, "Level_03", &scene);
    // The lookup climbs from Level_03 through GameScene to Project before it fails, and the
    // message must list all three, so that a reader can tell where a binding could have gone.
    const auto message = ErrorOf<ResolveError>([&] { level.Resolve<Unbound>(); });
    EXPECT_TRUE(Mentions(
        message, {"platform::(anonymous namespace)::Unbound", "'Level_03'", "'GameScene'", "'Project'"}));
}

TEST_F(ScopeTest, BindingMistakesAreErrorsNamingTypeAndScope) {
    struct Case {
        const char* what;
        std::function<void(Scope&, Clock&)> mistake;
    };
    // Each lambda ends in a step that must throw. Bind without a source is accepted at first,
    // since the source is named by a later call on the builder, so its absence can only be found
    // at Start.
    const Case cases[] = {
        {"bound twice",
         [](Scope& s, Clock& c) {
             s.Bind<Clock>().FromInstance(c);
             s.Bind<Clock>().FromInstance(c);
         }},
        {"two sources",
         [](Scope& s, Clock& c) { s.Bind<Clock>().FromInstance(c).FromAsset(std::make_shared<Clock>()); }},
        {"no source, found at start",
         [](Scope& s, Clock&) {
             s.Bind<Clock>();
             s.Start();
         }},
        {"bound after start",
         [](Scope& s, Clock& c) {
             s.Start();
             s.Bind<Clock>().FromInstance(c);
         }},
        {"missing asset", [](Scope& s, Clock&) { s.Bind<Clock>().FromAsset(nullptr); }},
    };
    for (const Case& c : cases) {
        // A fresh scope for each case, because a mistake can leave a binding or a started scope
        // behind that would trip the next one.
        Scope scope(engine, "Level", &project);
        Clock clock;
        // Only a BindingError is caught here; an exception of another type escapes and fails the
        // test.
        const auto message = ErrorOf<BindingError>([&] { c.mistake(scope, clock); });
        EXPECT_TRUE(Mentions(message, {"::Clock", "'Level'"})) << c.what;
    }
}

TEST_F(ScopeTest, AnAssetIsTheSharedObjectItselfResolvedOnlyAsConst) {
    auto asset = std::make_shared<const Settings>(Settings{42});
    const std::weak_ptr<const Settings> watch = asset;
    auto scope = std::make_unique<Scope>(engine, "Level", &project);
    scope->Bind<Settings>().FromAsset(asset);
    // Leaves the scope's binding as the only owner, so the weak pointer tells exactly how long the
    // binding holds the asset.
    asset.reset();

    const Settings& resolved = scope->Resolve<const Settings>();
    EXPECT_EQ(&resolved, watch.lock().get()) << "injected by reference, never copied";
    EXPECT_EQ(resolved.value, 42);
    // The type is bound, but only for reading. Assets are shared, so a mutable reference would let
    // one user change the object for all the others.
    const auto message = ErrorOf<ResolveError>([&] { scope->Resolve<Settings>(); });
    EXPECT_TRUE(Mentions(message, {"const platform::(anonymous namespace)::Settings&"}))
        << "a mutable reference to an asset is refused";

    EXPECT_FALSE(watch.expired()) << "the binding keeps the asset alive";
    scope.reset();
    EXPECT_TRUE(watch.expired()) << "and lets it go with the scope";
}

TEST_F(ScopeTest, FromTemplateMakesOneObjectOnFirstRequestOrAtStartWhenEager) {
    // Without Eager the build count goes 0 after binding, 0 after Start and 1 after two requests.
    // With Eager it goes 0, 1, 1. In both cases the second request returns the object already
    // made.
    for (const bool eager : {false, true}) {
        built.clear();
        Scope scope(engine, "Level", &project);
        const Template recipe = Recipe("Service");
        auto binding = scope.Bind<Service>().FromTemplate(recipe);
        if (eager) binding.Eager();
        EXPECT_TRUE(built.empty()) << "binding builds nothing";

        scope.Start();
        EXPECT_EQ(built.size(), eager ? 1u : 0u) << "eager " << eager;

        Service& first = scope.Resolve<Service>();
        Service& again = scope.Resolve<Service>();
        EXPECT_EQ(built.size(), 1u) << "eager " << eager;
        EXPECT_EQ(&first, &again);
        EXPECT_EQ(first.gameObject().name(), "Service");
    }
}

TEST_F(ScopeTest, ProjectObjectsSurviveSceneLoadsAndEveryScopeDestroysItsObjectsWhenItGoes) {
    // The scene is empty, so an object still alive after the load was kept and not built again by
    // the scene.
    engine.scenes().Register(1, "Game", [](Engine&) {});
    const Template projectRecipe = Recipe<First>("Manager");
    const Template levelRecipe = Recipe<Second>("Spawned");
    // Run has no parent and Level is its child. That decides where their objects live: the manager
    // outlasts the load, while the spawned object goes with the scene.
    auto root = std::make_unique<Scope>(engine, "Run");
    root->Bind<First>().FromTemplate(projectRecipe).Eager();
    root->Start();
    Scope level(engine, "Level", root.get());
    level.Bind<Second>().FromTemplate(levelRecipe).Eager();
    level.Start();
    const Ref<GameObject> manager(root->Resolve<First>().gameObject());
    const Ref<GameObject> spawned(level.Resolve<Second>().gameObject());

    engine.scenes().LoadScene(1);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(manager) << "the project scope's objects are kept through scene loads";
    EXPECT_FALSE(spawned) << "a level scope's objects live in the scene";

    // The parent goes first, against the usual order, while the child scope is still alive. The
    // child's parent pointer must be cleared, or it would dangle in later lookups.
    root.reset();
    EXPECT_TRUE(manager) << "destruction waits for the end of the frame";
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(manager) << "a scope destroys its objects when it goes";
    EXPECT_EQ(level.parent(), nullptr) << "a child outliving its parent no longer points at it";
}

// Resolves its own bound type while the template that makes it is being injected.
class SelfNeeding : public Component {
public:
    void Construct(SelfNeeding&) {}
};

TEST_F(ScopeTest, BoundObjectsThatCannotBeMadeOrAreGoneAreReported) {
    // The builder succeeds, but its root carries no Service, so there is nothing to hand out. The
    // message adds the template's name to the type and scope.
    const Template empty("Empty", [](Engine& e) -> GameObject& { return e.CreateObject("Empty"); });
    project.Bind<Service>().FromTemplate(empty);
    auto message = ErrorOf<ResolveError>([&] { project.Resolve<Service>(); });
    EXPECT_TRUE(Mentions(message, {"'Empty'", "::Service", "'Project'"}));

    // Resolving builds the object and injects it; its Construct then asks for the same type. The
    // binding has no finished object yet, so the second request must be refused instead of
    // building again without end.
    const Template loop = Recipe<SelfNeeding>("Loop");
    project.Bind<SelfNeeding>().FromTemplate(loop);
    message = ErrorOf<ResolveError>([&] { project.Resolve<SelfNeeding>(); });
    EXPECT_TRUE(Mentions(message, {"circular", "::SelfNeeding"}))
        << "a request for an object while it is being made is not a stack overflow";

    GameObject& holder = engine.CreateObject("Holder");
    First& first = holder.AddComponent<First>();
    project.Bind<First>().FromInstance(first);
    engine.Destroy(holder);
    // Destruction is carried out in the frame, so without this line the instance would not yet be
    // gone when it is requested.
    engine.Frame(1.0 / 60.0);
    message = ErrorOf<ResolveError>([&] { project.Resolve<First>(); });
    EXPECT_TRUE(Mentions(message, {"::First", "destroyed"})) << "a destroyed instance is never handed out";
}

// Not a Component: Call injects through a member function pointer and works on a plain object. A
// reference parameter is required, a pointer parameter is optional, and Scope& is the scope that
// makes the call.
struct Consumer {
    void Construct(Clock& clock, const Settings& settings, Unbound* unbound, Clock* optionalClock,
                   Scope& scope) {
        this->clock = &clock;
        this->settings = &settings;
        this->unbound = unbound;
        this->optionalClock = optionalClock;
        this->scope = &scope;
    }
    // Second comes first here, while the test binds First before Second. The build log therefore
    // tells parameter order from binding order.
    void Order(Second&, First&) {}
    void NeedUnbound(Unbound&) {}

    Clock* clock = nullptr;
    const Settings* settings = nullptr;
    Unbound* unbound = nullptr;
    Clock* optionalClock = nullptr;
    Scope* scope = nullptr;
};

TEST_F(ScopeTest, CallResolvesReferencesPointersAndTheScopeLeftToRight) {
    Clock clock;
    project.Bind<Clock>().FromInstance(clock);
    project.Bind<Settings>().FromAsset(std::make_shared<const Settings>());
    const Template first = Recipe<First>("First");
    const Template second = Recipe<Second>("Second");
    project.Bind<First>().FromTemplate(first);
    project.Bind<Second>().FromTemplate(second);
    Scope level(engine, "Level", &project);

    Consumer consumer;
    level.Call(&consumer, &Consumer::Construct);
    EXPECT_EQ(consumer.clock, &clock);
    EXPECT_EQ(consumer.settings, &project.Resolve<const Settings>());
    EXPECT_EQ(consumer.unbound, nullptr) << "an unbound pointer parameter is null";
    EXPECT_EQ(consumer.optionalClock, &clock) << "a bound pointer parameter is filled";
    EXPECT_EQ(consumer.scope, &level) << "Scope& is the calling scope";

    // C++ leaves the evaluation order of function arguments open, so Call has to resolve them in
    // sequence itself. The order shows because each template is built on its first request.
    level.Call(&consumer, &Consumer::Order);
    EXPECT_EQ(built, (std::vector<std::string>{"Second", "First"}))
        << "parameters resolve in declaration order";
}

TEST_F(ScopeTest, CallReportsAMissingRequiredParameterWithTheTypeBeingInjected) {
    Consumer consumer;
    const auto message = ErrorOf<ResolveError>([&] { project.Call(&consumer, &Consumer::NeedUnbound); });
    // Besides the missing type and the scope, the message names the object's type, because the
    // request came from an injection and not from a direct Resolve.
    EXPECT_TRUE(Mentions(message, {"::Unbound", "'Project'", "injecting", "::Consumer"}));
}

TEST_F(ScopeTest, InstantiateInjectsTheWholeTreeInOrderBeforeAnythingWakes) {
    Journal journal;
    const Template tree("Tree", [&](Engine& e) -> GameObject& {
        GameObject& root = e.CreateObject("root");
        root.AddComponent<InjectionProbe>(journal, "root.a");
        root.AddComponent<InjectionProbe>(journal, "root.b");
        GameObject& child = e.CreateObject("child", &root.transform());
        child.AddComponent<InjectionProbe>(journal, "child");
        e.CreateObject("grandchild", &child.transform()).AddComponent<InjectionProbe>(journal, "grandchild");
        return root;
    });
    Scope level(engine, "Level", &project);

    GameObject& root = level.Instantiate(tree);
    // Parents come before children and components follow the order they were added. All four
    // injections come before the first awake; then each component is woken and enabled before the
    // next one.
    EXPECT_EQ(journal, (Journal{"root.a.inject", "root.b.inject", "child.inject", "grandchild.inject",
                                "root.a.awake", "root.a.enable", "root.b.awake", "root.b.enable",
                                "child.awake", "child.enable", "grandchild.awake", "grandchild.enable"}));
    for (InjectionProbe* probe : root.GetComponentsInChildren<InjectionProbe>()) {
        EXPECT_EQ(probe->injectedBy, (std::vector<Scope*>{&level}));
    }
    engine.Frame(1.0 / 60.0);
}

// Components that declare only Construct, as game components do.
class ClockUser : public Component {
public:
    void Construct(Clock& clock, Settings* settings) {
        this->clock = &clock;
        this->settings = settings;
        // Counts the calls, so a component injected twice shows up even though its pointers would
        // look right.
        ++constructs;
    }
    Clock* clock = nullptr;
    Settings* settings = nullptr;
    int constructs = 0;
};
// Declares no Construct of its own; the inherited one must be found and called once.
class InheritsConstruct final : public ClockUser {};
class NeedsUnbound final : public Component {
public:
    void Construct(Unbound&) {}

protected:
    void Awake() override { awoken = true; }

public:
    bool awoken = false;
};
// Has no Construct, so no scope asks anything of it.
class Plain final : public Component {
protected:
    void Awake() override { awoken = true; }

public:
    bool awoken = false;
};

TEST_F(ScopeTest, InstantiateCallsEachComponentsOwnOrInheritedConstructOnce) {
    Clock clock;
    project.Bind<Clock>().FromInstance(clock);
    const Template recipe("Users", [](Engine& e) -> GameObject& {
        GameObject& root = e.CreateObject("Users");
        root.AddComponent<ClockUser>();
        root.AddComponent<Plain>();
        e.CreateObject("child", &root.transform()).AddComponent<InheritsConstruct>();
        return root;
    });
    Scope level(engine, "Level", &project);

    GameObject& root = level.Instantiate(recipe);
    for (ClockUser* user : root.GetComponentsInChildren<ClockUser>()) {
        EXPECT_EQ(user->clock, &clock) << user->gameObject().name();
        EXPECT_EQ(user->settings, nullptr) << "an optional parameter stays empty when unbound";
        EXPECT_EQ(user->constructs, 1) << user->gameObject().name();
    }
    // The search also finds the derived InheritsConstruct on the child, hence two. Without this
    // check the loop above would pass on an empty list.
    EXPECT_EQ(root.GetComponentsInChildren<ClockUser>().size(), 2u);
    EXPECT_TRUE(root.GetComponent<Plain>()->awoken) << "a component without Construct is left alone";
}

TEST_F(ScopeTest, AConstructThatCannotBeSatisfiedFailsTheInstantiationWithTheTypeScopeAndComponent) {
    const Template recipe("Broken", [](Engine& e) -> GameObject& {
        GameObject& root = e.CreateObject("Broken");
        // Plain comes before the component that fails. If components were woken one by one as they
        // are injected, it would already be awake when the error is thrown.
        root.AddComponent<Plain>();
        root.AddComponent<NeedsUnbound>();
        return root;
    });
    Scope level(engine, "Level", &project);
    const auto message = ErrorOf<ResolveError>([&] { level.Instantiate(recipe); });
    EXPECT_TRUE(Mentions(
        message, {"nothing binds", "::Unbound", "'Level'", "'Project'", "injecting", "::NeedsUnbound"}));
    // A failed Instantiate throws but leaves the tree it built in the engine, as the newest
    // object. The name check makes sure this is the one being examined.
    GameObject* broken = engine.objects().objects().back().get();
    ASSERT_EQ(broken->name(), "Broken");
    EXPECT_FALSE(broken->GetComponent<Plain>()->awoken) << "a tree that failed injection never wakes";
    EXPECT_FALSE(broken->GetComponent<NeedsUnbound>()->awoken);
}

TEST_F(ScopeTest, InstantiatePlacesTheRootLocallyOrAtAWorldPose) {
    const Template recipe("Thing", [](Engine& e) -> GameObject& {
        GameObject& root = e.CreateObject("Thing");
        root.transform().SetLocalPosition({0, 2, 0});
        return root;
    });
    GameObject& holder = engine.CreateObject("Holder");
    // The holder is moved and turned so that local and world poses differ. The template's local
    // (0, 2, 0) ends up at world (1, 2, 0), since a turn about Y leaves that offset alone.
    holder.transform().SetPositionAndRotation({1, 0, 0}, math::Euler({0, 90, 0}));
    const Vector3 position{3, 4, 5};
    const Quaternion rotation = math::Euler({0, 45, 0});

    GameObject& local = project.Instantiate(recipe, &holder.transform());
    EXPECT_EQ(local.transform().parent(), &holder.transform());
    EXPECT_EQ(local.transform().localPosition(), Vector3(0, 2, 0))
        << "the template's pose is local to the parent";

    // The pose is in world space with or without a parent. Below the holder, which is turned by 90
    // about Y, a world turn of 45 needs a local turn of -45. The cast gives both list elements one
    // type, which the loop needs to deduce the list.
    for (Transform* parent : {&holder.transform(), static_cast<Transform*>(nullptr)}) {
        GameObject& placed = project.Instantiate(recipe, position, rotation, parent);
        EXPECT_EQ(placed.transform().parent(), parent);
        const Vector3 actual = placed.transform().position();
        EXPECT_NEAR(glm::distance(actual, position), 0.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
        // match as 1.
        EXPECT_NEAR(std::abs(glm::dot(placed.transform().rotation(), rotation)), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace platform
