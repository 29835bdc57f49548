/*
 * Checks that a TypeKey identifies the same type in different translation units, even where the
 * class is only forward-declared. The other_unit namespace supplies the far side: a key and a
 * binding made in another unit, which are compared with the ones seen from here.
 */
#include "platform/di/TypeKey.h"

#include <gtest/gtest.h>

#include "platform/di/OtherUnit.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

struct Complete {};
struct Other {};

TEST(TypeKeyTest, KeysOfOneTypeMatchAndOfTwoTypesDiffer) {
    EXPECT_EQ(TypeKey::Of<Complete>(), TypeKey::Of<Complete>());
    EXPECT_FALSE(TypeKey::Of<Complete>() == TypeKey::Of<Other>());
    EXPECT_FALSE(TypeKey::Of<Complete>() == TypeKey::Of<other_unit::OnlyDeclared>());
    EXPECT_EQ(TypeKey::Of<other_unit::OnlyDeclared>().name(), "platform::other_unit::OnlyDeclared");
}

// A class only forward-declared may have a type_info of each unit's own; the key must not care.
TEST(TypeKeyTest, AForwardDeclaredClassHasOneKeyInEveryTranslationUnit) {
    EXPECT_EQ(TypeKey::Of<other_unit::OnlyDeclared>(), other_unit::KeyOfOnlyDeclared());
}

TEST(TypeKeyTest, ABindingMadeInOneUnitIsFoundFromAUnitThatOnlyDeclaresTheType) {
    Engine engine;
    Scope project(engine, "Project");
    other_unit::Service& bound = other_unit::BindService(project);
    project.Start();
    // This scope has no binding of its own, so TryResolve has to reach project through the parent
    // pointer and match the key made in the other unit. Comparing addresses proves that the bound
    // object itself comes back.
    Scope level(engine, "Level", &project);
    EXPECT_EQ(level.TryResolve<other_unit::Service>(), &bound);
}

}  // namespace
}  // namespace platform
