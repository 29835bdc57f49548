#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

TEST(ParticleSystemTest, PlaysForItsDurationOrUntilStoppedWhenLooping) {
    Engine engine;
    GameObject& object = engine.CreateObject("Effect");
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.duration = 0.5f;
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    engine.Frame(0.25);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.playTime(), 0.25f);
    effect.Play();
    engine.Frame(0.25);
    engine.Frame(0.2);
    EXPECT_TRUE(effect.isPlaying()) << "a second play starts over";
    engine.Frame(0.1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.playCount(), 2);

    effect.loop = true;
    effect.Play();
    for (int i = 0; i < 10; ++i) engine.Frame(0.25);
    EXPECT_TRUE(effect.isPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(object.activeSelf());
}

TEST(ParticleSystemTest, AnEffectOnItsOwnPlaysOnEnableAndGoesWhenDone) {
    Engine engine;
    GameObject& object = engine.CreateObject("Effect");
    ParticleSystem* effect = nullptr;
    {
        SceneGraph::ConstructionBatch batch(engine.objects());
        effect = &object.AddComponent<ParticleSystem>();
        effect->playOnAwake = true;
        effect->destroyWhenDone = true;
        effect->duration = 0.3f;
    }
    Ref<GameObject> alive(object);
    EXPECT_TRUE(effect->isPlaying());
    engine.Frame(0.2);
    EXPECT_TRUE(alive);
    engine.Frame(0.2);
    engine.Frame(0.1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace platform
