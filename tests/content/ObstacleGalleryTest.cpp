/*
 * Opens the gallery scene in a live engine and checks which obstacles it shows in each of its two
 * layouts. The suite loads the content once into static members; a test then opens a layout, steps
 * the engine and compares the living obstacles with the list of kinds. The sheet test also
 * projects the obstacles through the gallery's camera to see where they land in the picture. Both
 * tests assert the load report before Open, because Open dereferences the pack.
 */
#include "content/ObstacleGallery.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "content/ObstacleTemplates.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Obstacles/Obstacle.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

// The gallery scene over the shipped content.
class ObstacleGalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = std::make_unique<ContentLibrary>();
        // Load reads the content against this library, so the templates must be registered first.
        RegisterTemplates(*library_);
        result_ = std::make_unique<VALMOR::Core::ConfigAssets::ContentLoader::Result>(
            VALMOR::Core::ConfigAssets::ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, *library_));
    }
    static void TearDownTestSuite() {
        // Goes before the library it was loaded against.
        result_.reset();
        library_.reset();
    }

    ObstacleGallery& Open(ObstacleGallery::Layout layout) {
        BuildObstacleGalleryScene(engine, *result_->pack, layout);
        return *engine.FindObjectOfType<ObstacleGallery>();
    }
    // The obstacles alive, by the names of their roots.
    std::multiset<std::string> Shown() {
        // A multiset, so that two obstacles of one kind count as two and fail the comparison.
        std::multiset<std::string> names;
        for (const auto& object : engine.objects().objects()) {
            // An object marked for destruction can still be in the list and must not count as
            // shown.
            if (object->IsPendingDestroy() || !object->GetComponent<VALMOR::Obstacles::Obstacle>()) continue;
            names.insert(object->name());
        }
        return names;
    }
    void Run(double seconds) {
        // Twenty frames a second, rounded to the nearest frame: 1.0 s gives 20.5, cut to 20.
        for (int i = 0; i < static_cast<int>(seconds * 20.0 + 0.5); ++i) engine.Frame(0.05);
    }

    static std::unique_ptr<ContentLibrary> library_;
    static std::unique_ptr<VALMOR::Core::ConfigAssets::ContentLoader::Result> result_;
    // Not static: gtest makes a new fixture for each test, so no scene carries over.
    platform::Engine engine;
};

std::unique_ptr<ContentLibrary> ObstacleGalleryTest::library_;
std::unique_ptr<VALMOR::Core::ConfigAssets::ContentLoader::Result> ObstacleGalleryTest::result_;

TEST_F(ObstacleGalleryTest, OneByOneShowsEachKindInTurnWithItsNameAndLoops) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    ObstacleGallery& gallery = Open(ObstacleGallery::Layout::OneByOne);
    const auto kinds = ObstacleKinds();
    ASSERT_EQ(gallery.exhibits.size(), kinds.size());
    // Looked at half-way through each turn.
    Run(gallery.secondsPerExhibit / 2.0f);
    // One turn more than there are kinds; the modulo brings the last one back to the first kind,
    // which proves the loop.
    for (std::size_t i = 0; i <= kinds.size(); ++i) {
        const ObstacleKind& kind = kinds[i % kinds.size()];
        SCOPED_TRACE(kind.kindName);
        EXPECT_EQ(Shown(), std::multiset<std::string>{kind.templateName});
        // Searching back from position 0 can match only there, so this means "starts with".
        EXPECT_EQ(gallery.caption->text.rfind(kind.kindName, 0), 0u) << gallery.caption->text;
        Run(gallery.secondsPerExhibit);
    }
}

TEST_F(ObstacleGalleryTest, SheetShowsEveryKindAtOnceInCellsOfTheirOwnOnScreen) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    ObstacleGallery& gallery = Open(ObstacleGallery::Layout::Sheet);
    Run(1.0);

    std::multiset<std::string> expected;
    for (const ObstacleKind& kind : ObstacleKinds()) expected.insert(kind.templateName);
    EXPECT_EQ(Shown(), expected);
    const platform::Camera& camera = *gallery.camera;
    // Column and row of each obstacle: 60% across gives 2.4, column 2; 35% of the height gives
    // 3.5, row 3. The set drops repeats, so a shared cell leaves it too small.
    std::set<std::pair<int, int>> cells;
    for (const auto& object : engine.objects().objects()) {
        if (!object->GetComponent<VALMOR::Obstacles::Obstacle>()) continue;
        SCOPED_TRACE(object->name());
        const platform::Vector3 at = camera.WorldToScreenPoint(object->transform().position());
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, static_cast<float>(camera.pixelWidth()));
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, static_cast<float>(camera.pixelHeight()));
        // A point behind the camera can still project inside the picture, so depth is checked too.
        EXPECT_GT(at.z, 0.0f) << "behind the camera";
        // Cells of a quarter of the width; rows well over a tenth of the height.
        cells.emplace(static_cast<int>(at.x * 4.0f / static_cast<float>(camera.pixelWidth())),
                      static_cast<int>(at.y * 10.0f / static_cast<float>(camera.pixelHeight())));
    }
    EXPECT_EQ(cells.size(), expected.size()) << "two kinds share a cell";
    ASSERT_EQ(gallery.labels.size(), expected.size());
    for (const ObstacleGallery::Label& label : gallery.labels) {
        EXPECT_FALSE(label.name->text.empty());
        EXPECT_GT(label.name->fontSize, 8.0f) << label.name->text << " too small to read";
    }
}

}  // namespace
}  // namespace content
