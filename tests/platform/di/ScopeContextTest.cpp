/*
 * Tests how a ScopeContext in a template or a scene gets a scope of its own, runs its installers
 * and injects the objects it covers. Probes write to one shared journal, so a single list shows
 * the order of installing, injecting and waking. The fixture chains a project scope to a scene
 * scope, and instantiating the level template adds a level scope below them. The scene tests
 * instead build their objects in a registered scene builder and end it with InjectScene.
 */
#include "platform/di/ScopeContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/BindingBuilder.h"
#include "platform/di/InjectionProbe.h"
#include "platform/di/Installer.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

struct GlobalService {};
struct LevelTuning {
    float speed = 1.0f;
};
class LevelService : public Component {};
class Spawned : public InjectionProbe {
    using InjectionProbe::InjectionProbe;
};

// Takes a level-bound, a project-bound and the injecting scope, like a level's manager does.
class LevelUser : public InjectionProbe {
public:
    using InjectionProbe::InjectionProbe;
    // Hides the probe's Construct, so the explicit call to it is what records the scope and the
    // journal entry. A scope calls this one alone: if it ran both, "user.inject" would appear
    // twice in the expected journals.
    void Construct(LevelService& service, GlobalService& global, Scope& scope) {
        InjectionProbe::Construct(scope);
        this->service = &service;
        this->global = &global;
        this->scope = &scope;
    }

    LevelService* service = nullptr;
    GlobalService* global = nullptr;
    Scope* scope = nullptr;
};

// Binds what a level template's builder handed it.
class LevelInstaller : public Installer {
public:
    void InstallBindings(Scope& scope) override {
        journal->push_back("install");
        scope.Bind<LevelService>().FromInstance(*service).Eager();
        // Eager makes the object when the level scope starts, before the level's own components
        // are injected. That is why the "spawned" entries come right after "install" in the
        // journal.
        scope.Bind<Spawned>().FromTemplate(*spawned).Eager();
        scope.Bind<LevelTuning>().FromAsset(tuning);
    }

    // The builder must fill these before the tree is injected, because InstallBindings
    // dereferences journal, service and spawned. They are plain pointers to things owned
    // elsewhere; only tuning shares ownership.
    Journal* journal = nullptr;
    LevelService* service = nullptr;
    const Template* spawned = nullptr;
    std::shared_ptr<const LevelTuning> tuning;
};

// Binds a scene's own service, as a scene's context installer does.
class ServiceInstaller final : public Installer {
public:
    void InstallBindings(Scope& scope) override { scope.Bind<LevelService>().FromInstance(*service); }
    LevelService* service = nullptr;
};

// Binds nothing and only logs its name, so the journal shows the order in which the installers
// ran.
class NamedInstaller : public Installer {
public:
    NamedInstaller(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    void InstallBindings(Scope&) override { journal_->push_back("install " + name_); }

private:
    Journal* journal_;
    std::string name_;
};

class ScopeContextTest : public ::testing::Test {
protected:
    // Declared before the scopes that are constructed from it. Members are destroyed in reverse
    // order, so scene goes first, then its parent project, and the engine last.
    Engine engine;
    GlobalService global;
    Scope project{engine, "Project"};
    Scope scene{engine, "GameScene", &project};
    Journal journal;
    std::shared_ptr<const LevelTuning> tuning = std::make_shared<const LevelTuning>();

    // Both builders capture the fixture and read its members when they run, not when the template
    // is made. An instance therefore gets the journal and tuning of the moment it is instantiated.
    const Template spawned{"Spawned", [this](Engine& e) -> GameObject& {
                               GameObject& root = e.CreateObject("Spawned");
                               root.AddComponent<Spawned>(journal, "spawned");
                               return root;
                           }};
    // "Level" (probe, context, installer) with a child "Services" (service, user).
    const Template level{"Level", [this](Engine& e) -> GameObject& {
                             GameObject& root = e.CreateObject("Level");
                             root.AddComponent<InjectionProbe>(journal, "root");
                             // The context is added after the probe on the same object, yet it
                             // must still claim that probe for the child scope. Injecting
                             // components strictly in order with the outer scope would get this
                             // wrong.
                             root.AddComponent<ScopeContext>();
                             auto& installer = root.AddComponent<LevelInstaller>();
                             GameObject& services = e.CreateObject("Services", &root.transform());
                             // The installer can be filled this late because adding components
                             // does not install anything. Installing starts once the builder has
                             // returned the root and the scope injects the tree.
                             installer.journal = &journal;
                             installer.service = &services.AddComponent<LevelService>();
                             installer.spawned = &spawned;
                             installer.tuning = tuning;
                             services.AddComponent<LevelUser>(journal, "user");
                             return root;
                         }};

    // Neither project nor scene is started in these tests: instantiating and resolving work
    // without it.
    void SetUp() override { project.Bind<GlobalService>().FromInstance(global); }

    static Scope& ScopeOf(GameObject& instance) {
        Scope* scope = instance.GetComponent<ScopeContext>()->scope();
        EXPECT_NE(scope, nullptr);
        return *scope;
    }
    static LevelUser& UserOf(GameObject& instance) { return *instance.GetComponentInChildren<LevelUser>(); }
};

TEST_F(ScopeContextTest, ATemplatesContextGetsAChildOfTheInstantiatingScopeThatInjectsItsSubtree) {
    GameObject& instance = scene.Instantiate(level);
    Scope& levelScope = ScopeOf(instance);
    EXPECT_EQ(levelScope.parent(), &scene);
    EXPECT_EQ(levelScope.name(), "Level");

    // Both injections come before the first awake, so an Awake may rely on every component of the
    // subtree being injected. After that each probe gets its awake and enable together.
    // LevelService and the installer are no probes and leave no entry.
    EXPECT_EQ(journal, (Journal{"install", "spawned.inject", "spawned.awake", "spawned.enable", "root.inject",
                                "user.inject", "root.awake", "root.enable", "user.awake", "user.enable"}))
        << "installed, started (eager objects made), then the subtree injected before it wakes";
    EXPECT_EQ(instance.GetComponent<InjectionProbe>()->injectedBy, (std::vector<Scope*>{&levelScope}))
        << "components before the context on its own object belong to the child scope too";

    LevelUser& user = UserOf(instance);
    EXPECT_EQ(user.scope, &levelScope);
    EXPECT_EQ(user.service, instance.GetComponentInChildren<LevelService>());
    EXPECT_EQ(user.global, &global) << "the chain reaches the project scope";
    EXPECT_EQ(scene.TryResolve<LevelService>(), nullptr) << "level bindings stay in the level";
}

TEST_F(ScopeContextTest, TwoInstantiationsGetTwoIndependentScopes) {
    GameObject& first = scene.Instantiate(level);
    GameObject& second = scene.Instantiate(level);
    Scope& firstScope = ScopeOf(first);
    Scope& secondScope = ScopeOf(second);
    ASSERT_NE(&firstScope, &secondScope);
    EXPECT_EQ(secondScope.parent(), &scene);

    EXPECT_EQ(UserOf(first).injectedBy, (std::vector<Scope*>{&firstScope}))
        << "the first level's objects are never injected by the second scope";
    EXPECT_EQ(UserOf(second).injectedBy, (std::vector<Scope*>{&secondScope}));
    EXPECT_EQ(UserOf(second).service, second.GetComponentInChildren<LevelService>());
    EXPECT_EQ(&firstScope.Resolve<LevelService>(), first.GetComponentInChildren<LevelService>());
    // Both scopes use the same template, but each makes and keeps its own object for the binding.
    EXPECT_NE(&firstScope.Resolve<Spawned>(), &secondScope.Resolve<Spawned>());
}

TEST_F(ScopeContextTest, DestroyingTheInstanceDestroysItsScopeAndTheScopesObjects) {
    GameObject& instance = scene.Instantiate(level);
    // A Ref tests false once its object is destroyed, so it can be checked after the frame where a
    // plain reference would dangle.
    const Ref<GameObject> made(ScopeOf(instance).Resolve<Spawned>().gameObject());
    const std::weak_ptr<const LevelTuning> asset = tuning;
    // Drops the fixture's share. The installer component holds one too, so the asset can expire
    // only when both that component and the scope's binding are gone.
    tuning.reset();
    ASSERT_FALSE(asset.expired()) << "the level scope holds its asset";

    engine.Destroy(instance);
    // Destroy only marks the object; the destruction itself happens in the frame.
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(made) << "an object the level scope made goes with it, though it is no child of the level";
    EXPECT_TRUE(asset.expired()) << "the level scope itself is gone";
}

TEST_F(ScopeContextTest, InstallersRunInTheOrderGivenOrElseInComponentOrder) {
    // Both passes add the components in the order a, b. The second hands them to the context as b,
    // a, so its result shows that a given order wins over component order.
    for (const bool explicitOrder : {false, true}) {
        journal.clear();
        GameObject& holder = engine.CreateObject("Holder");
        auto& context = holder.AddComponent<ScopeContext>();
        auto& a = holder.AddComponent<NamedInstaller>(journal, "a");
        auto& b = holder.AddComponent<NamedInstaller>(journal, "b");
        if (explicitOrder) {
            context.AddInstaller(b);
            context.AddInstaller(a);
        }
        scene.InjectTree(holder);
        EXPECT_EQ(journal,
                  explicitOrder ? (Journal{"install b", "install a"}) : (Journal{"install a", "install b"}));
        EXPECT_EQ(context.scope()->parent(), &scene);
    }
}

TEST_F(ScopeContextTest, InjectSceneInjectsEveryObjectOfTheSceneOnceBeforeItWakes) {
    const Template persistent("Persistent", [this](Engine& e) -> GameObject& {
        GameObject& root = e.CreateObject("Persistent");
        root.AddComponent<Spawned>(journal, "persistent");
        return root;
    });
    // This scope has no parent, so the object it makes is kept through the scene load. It is
    // therefore alive while InjectScene runs and must be skipped.
    Scope run(engine, "Run");
    run.Bind<Spawned>().FromTemplate(persistent).Eager();
    run.Start();
    Spawned& kept = run.Resolve<Spawned>();

    ScopeContext* context = nullptr;
    GameObject* lamp = nullptr;
    // LoadScene runs this builder and wakes the objects before it returns, which is why context
    // and lamp can be used right after it and no frame is needed.
    engine.scenes().Register(1, "Game", [&](Engine& e) {
        GameObject& contextObject = e.CreateObject("GameSceneContext");
        context = &contextObject.AddComponent<ScopeContext>();
        // A root object beside the context, not below it: InjectScene covers the whole scene,
        // while a template's context covers its subtree.
        lamp = &e.CreateObject("Lamp");
        lamp->AddComponent<InjectionProbe>(journal, "lamp");
        e.CreateObject("Bulb", &lamp->transform()).AddComponent<InjectionProbe>(journal, "bulb");
        // Drops the entries of the persistent object. An awake of lamp or bulb before this point
        // would be lost here and then missing from the expected list.
        journal.clear();
        context->InjectScene(run);
    });
    engine.scenes().LoadScene(1);

    ASSERT_NE(context->scope(), nullptr);
    EXPECT_EQ(context->scope()->parent(), &run);
    EXPECT_EQ(journal, (Journal{"lamp.inject", "bulb.inject", "lamp.awake", "lamp.enable", "bulb.awake",
                                "bulb.enable"}));
    for (InjectionProbe* probe : lamp->GetComponentsInChildren<InjectionProbe>()) {
        EXPECT_EQ(probe->injectedBy, (std::vector<Scope*>{context->scope()}));
    }
    EXPECT_EQ(kept.injectedBy, (std::vector<Scope*>{&run}))
        << "kept objects of the project are not injected again";
}

TEST_F(ScopeContextTest, ASceneScopeCallsConstructOfTheScenesComponentsWithItsOwnAndInheritedBindings) {
    ScopeContext* context = nullptr;
    engine.scenes().Register(1, "Game", [&](Engine& e) {
        GameObject& contextObject = e.CreateObject("GameSceneContext");
        context = &contextObject.AddComponent<ScopeContext>();
        contextObject.AddComponent<ServiceInstaller>().service =
            &e.CreateObject("Service").AddComponent<LevelService>();
        e.CreateObject("User").AddComponent<LevelUser>(journal, "user");
        // Must come last in the builder: the installer needs its service pointer set, and the user
        // must already exist to be injected.
        context->InjectScene(project);
    });
    engine.scenes().LoadScene(1);

    const LevelUser* user = engine.FindObjectOfType<LevelUser>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(journal, (Journal{"user.inject", "user.awake", "user.enable"}));
    EXPECT_EQ(user->service, engine.FindObjectOfType<LevelService>());
    EXPECT_EQ(user->global, &global);
    EXPECT_EQ(user->scope, context->scope());
}

}  // namespace
}  // namespace platform
