// The camera rig's frame: a brain blending between two framed virtual cameras that follow moving
// targets, with the frame's cost and its heap allocations (the goal is none). And each location's
// scenery following a camera that runs along a level, its tiles jumping ahead as the view passes:
// the frame's cost and heap allocations (the goal is none).
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {

// Walks along +z, as the player and the aim point move from step to step.
class Walker : public platform::Component {
protected:
    void Update() override {
        platform::Transform& t = transform();
        t.SetPosition(t.position() + platform::Vector3(0.0f, 0.0f, engine().time().deltaTime));
    }
};

platform::VirtualCamera& MakeVCam(platform::Engine& engine, const char* name, platform::Transform& target) {
    platform::GameObject& object = engine.CreateObject(name);
    object.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    auto& vcam = object.AddComponent<platform::VirtualCamera>();
    auto& framing =
        engine.CreateObject("Body", &object.transform()).AddComponent<platform::VirtualCameraFraming>();
    framing.screenY = 0.7f;
    framing.damping = {0.5f, 0.5f, 0.5f};
    vcam.SetFollow(&target);
    return vcam;
}

void BM_CameraRigFrame(benchmark::State& state) {
    platform::Engine engine;
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.AddComponent<platform::Camera>().orthographic = true;
    cameraObject.AddComponent<platform::CameraBrain>().defaultBlend.time = 0.5f;
    platform::GameObject& player = engine.CreateObject("Player");
    player.AddComponent<Walker>();
    platform::GameObject& aim = engine.CreateObject("Aim");
    aim.transform().SetPosition({0.0f, 4.0f, 8.0f});
    aim.AddComponent<Walker>();
    MakeVCam(engine, "Main", player.transform()).priority = 10;
    platform::VirtualCamera& tracking = MakeVCam(engine, "Tracking", aim.transform());
    tracking.priority = 0;
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        // A throw a second: the tracking camera takes over for half of it, blends included.
        if (frames % 30 == 0) tracking.priority = tracking.priority == 0 ? 11 : 0;
        const long long before = bench::Allocations();
        engine.Frame(1.0 / 60.0);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CameraRigFrame)->Unit(benchmark::kMicrosecond);

constexpr const char* kSceneries[] = {
    content::TemplateNames::kBackgroundCity,     content::TemplateNames::kBackgroundClouds,
    content::TemplateNames::kBackgroundIslands,  content::TemplateNames::kBackgroundLollipops,
    content::TemplateNames::kBackgroundTribunes, content::TemplateNames::kBackgroundParking};

void BM_SceneryFollowsTheCamera(benchmark::State& state) {
    VALMOR::Core::ConfigAssets::ContentLibrary library;
    content::RegisterTemplates(library);
    platform::Engine engine;
    library.Get(kSceneries[state.range(0)]).Build(engine);
    // Turned as the level cameras are, 30 m back from the level's line, running along it at
    // 6 m/s: a 90 m level in 15 s.
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetEulerAngles({15.0f, -65.0f, 0.0f});
    cameraObject.transform().SetPosition(platform::Vector3(0.0f, 1.5f, 0.0f) -
                                         30.0f * cameraObject.transform().forward());
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.isMainCamera = true;
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        platform::Transform& view = cameraObject.transform();
        view.SetPosition(view.position() + platform::Vector3(0.0f, 0.0f, 0.1f));
        const long long before = bench::Allocations();
        engine.Frame(1.0 / 60.0);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetLabel(kSceneries[state.range(0)]);
}
BENCHMARK(BM_SceneryFollowsTheCamera)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
