/*
 * Checks how a Ref behaves once its object is destroyed, reset or was never set: dereferencing
 * throws an error naming the type, while testing, get and comparison only report. The engine
 * destroys objects at the end of a frame, so a Ref stays usable between Destroy and that point.
 */
#include "platform/scene/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/DeadRefError.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Lives in the unnamed namespace, which therefore appears in the expected error text.
class Hoop : public Component {};

// What dereferencing threw, or "" when it did not.
std::string DereferenceError(const std::function<void()>& dereference) {
    try {
        dereference();
    } catch (const DeadRefError& e) {
        return e.what();
    }
    return {};
}

TEST(RefTest, DereferencingAnAbsentRefThrowsNamingTheType) {
    Engine engine;
    GameObject& object = engine.CreateObject("hoop");
    Ref<GameObject> destroyed(object);
    Ref<Hoop> component(object.AddComponent<Hoop>());
    Ref<const GameObject> reset(object);
    // Empties the ref by hand while its object is still alive, unlike the other two, which die
    // with the object.
    reset.Reset();
    engine.Destroy(object);
    // Carries out the destruction. Without it the refs would still be usable and nothing would
    // throw.
    engine.Frame(1.0 / 60.0);

    struct Case {
        const char* name;
        std::function<void()> dereference;
        const char* error;
    };
    // The const case expects plain GameObject, so the message leaves the qualifier out.
    const std::vector<Case> cases{
        {"destroyed object through ->", [&] { (void)destroyed->name(); },
         "dereferenced a dead Ref<platform::GameObject>"},
        {"destroyed object through *", [&] { (void)(*destroyed).name(); },
         "dereferenced a dead Ref<platform::GameObject>"},
        {"component of a destroyed object", [&] { (void)component->enabled(); },
         "dereferenced a dead Ref<platform::(anonymous namespace)::Hoop>"},
        {"reset, const", [&] { (void)reset->name(); }, "dereferenced a dead Ref<platform::GameObject>"},
        {"never set", [] { (void)Ref<Component>()->enabled(); },
         "dereferenced a dead Ref<platform::Component>"},
    };
    for (const Case& c : cases) EXPECT_EQ(DereferenceError(c.dereference), c.error) << c.name;

    // Asking whether it is there never throws.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(destroyed == Ref<GameObject>(destroyed)) << "still names the object that was there";
}

TEST(RefTest, AnObjectMarkedForDestructionIsThereUntilTheFrameEnds) {
    Engine engine;
    GameObject& object = engine.CreateObject("hoop");
    const Ref<GameObject> ref(object);
    engine.Destroy(object);
    // An empty string means nothing was thrown.
    EXPECT_EQ(DereferenceError([&] { EXPECT_TRUE(ref->IsPendingDestroy()); }), "");
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace platform
