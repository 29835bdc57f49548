/*
 * Tests templates, which pair a name with a builder and may carry a prototype, and the library
 * that stores them by name. A prototype is a separate component that belongs to no object, so it
 * can answer questions without running the builder. The library hands out references to its stored
 * templates and throws on names that are unknown, taken or empty.
 */
#include "platform/di/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/di/ErrorText.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"

namespace platform {
namespace {

// Answers a question from its serialised field without an object, like an obstacle's spawn rule.
class Obstacle : public Component {
public:
    explicit Obstacle(float height) : height(height) {}
    float DefaultHeight() const { return height * 2.0f; }
    float height;
};
class Other : public Component {};

Template Named(const std::string& name) {
    // Captures the name by value, as the template outlives the parameter.
    return Template(name, [name](Engine& e) -> GameObject& { return e.CreateObject(name); });
}

TEST(TemplateTest, APrototypeAnswersBeforeAnythingIsBuilt) {
    Engine engine;
    const Template obstacle(
        "Obstacle",
        [](Engine& e) -> GameObject& {
            GameObject& root = e.CreateObject("Obstacle");
            root.AddComponent<Obstacle>(1.5f);
            return root;
        },
        std::make_shared<Obstacle>(1.5f));

    ASSERT_NE(obstacle.Prototype<Obstacle>(), nullptr);
    // The height of 1.5 is doubled to 3.
    EXPECT_EQ(obstacle.Prototype<Obstacle>()->DefaultHeight(), 3.0f);
    // A prototype can also be asked for by a base type and is then the same object.
    EXPECT_EQ(obstacle.Prototype<Component>(), obstacle.Prototype<Obstacle>());
    EXPECT_EQ(obstacle.Prototype<Other>(), nullptr) << "a prototype of another type is none";
    EXPECT_EQ(Named("Plain").Prototype<Obstacle>(), nullptr);
    EXPECT_TRUE(engine.objects().objects().empty()) << "asking the prototype builds nothing";
}

TEST(TemplateTest, ATemplateNeedsABuilder) {
    EXPECT_TRUE(Mentions(ErrorOf<std::invalid_argument>([] { Template("Broken", nullptr); }), {"'Broken'"}));
}

TEST(TemplateTest, TheLibraryFindsByNameAndRefusesDuplicatesAndUnknownNames) {
    TemplateLibrary library;
    const Template& level = library.Register(Named("Level_03"));
    library.Register(Named("Ball"));

    // Another template was registered after this one, so the reference from Register must stay
    // valid as the library grows.
    EXPECT_EQ(library.Find("Level_03"), &level);
    EXPECT_EQ(&library.Get("Level_03"), &level);
    EXPECT_EQ(library.Get("Ball").name(), "Ball");
    EXPECT_EQ(library.Find("Level_3"), nullptr);
    EXPECT_TRUE(
        Mentions(ErrorOf<std::out_of_range>([&] { library.Get("Level_3"); }), {"unknown", "'Level_3'"}));
    EXPECT_TRUE(Mentions(ErrorOf<std::invalid_argument>([&] { library.Register(Named("Ball")); }),
                         {"'Ball'", "twice"}));
    // Checks only that the empty name throws, not what the message says.
    EXPECT_TRUE(ErrorOf<std::invalid_argument>([&] { library.Register(Named("")); }));
    // The two refused registrations leave the library as it was.
    EXPECT_EQ(library.size(), 2u);
}

}  // namespace
}  // namespace platform
