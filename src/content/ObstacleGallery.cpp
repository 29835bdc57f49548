/*
 * Builds a viewing scene for the obstacle templates and runs it in one of two layouts.
 * BuildObstacleGalleryScene fills the gallery's fields, which Start then reads. One by one, Start
 * builds the step and Update calls ShowNext whenever the time of the current exhibit is up. As a
 * sheet, Start builds and measures every exhibit once, and LayOutSheet places them from those
 * measurements, again whenever the camera's aspect changes. The exhibits, roots, extents and
 * labels are matched by index, so they must be filled in the same order.
 */
#include "content/ObstacleGallery.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/ObstacleTemplates.h"
#include "content/ScenePieces.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "game/Utils.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using platform::Vector3;
namespace math = platform::math;

constexpr int kSheetColumns = 4;
constexpr float kSheetDistance = 60.0f;  // camera to grid; birds fly 9 m either side along the view
constexpr Vector3 kSheetCameraAngles{18.0f, -55.0f, 0.0f};
constexpr Vector3 kStepCameraAngles{12.0f, -68.0f, 0.0f};
constexpr platform::Color kDotColor{1.0f, 1.0f, 1.0f, 0.9f};
constexpr platform::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
// Share of a cell an exhibit may fill; the rest is the label's and the gap.
constexpr float kCellFillWidth = 0.85f;
// Together with the label's 0.24 this takes 0.90 of the cell's height, which leaves 0.10 for gaps.
constexpr float kCellFillHeight = 0.66f;
constexpr float kLabelShare = 0.24f;
constexpr float kLabelFontSize = 20.0f;
// Roughly how many glyphs of the UI font fit in one em of width.
constexpr float kGlyphsPerEm = 1.7f;

// The batch is open for the whole Build call and closes on return, before the caller moves the
// root or looks up its components.
platform::GameObject& BuildFrom(platform::Engine& engine, const platform::Template& recipe) {
    platform::SceneGraph::ConstructionBatch batch(engine.objects());
    return recipe.Build(engine);
}

// The drawn extent of a tree around its root along two camera axes.
glm::vec4 ExtentAlong(const platform::GameObject& root, const Vector3& right, const Vector3& up) {
    // Starts inside out, so the first corner replaces all four values. If no mesh is found the
    // minimum stays above the maximum, which the check at the end detects.
    glm::vec4 extent{1e9f, 1e9f, -1e9f, -1e9f};
    const Vector3 origin = root.transform().position();
    for (const platform::Renderer* renderer : root.GetComponentsInChildren<platform::Renderer>()) {
        if (!renderer->sharedMesh()) continue;
        const platform::Mesh::Bounds& bounds = renderer->sharedMesh()->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose between min and max: corner 5, binary
            // 101, takes max x, min y and max z. All eight are needed because the box may be
            // turned against the camera's axes.
            const Vector3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                                corner & 2 ? bounds.max.y : bounds.min.y,
                                corner & 4 ? bounds.max.z : bounds.min.z};
            // Taken relative to the root, so the extent holds wherever the root is moved later.
            const Vector3 world = renderer->transform().TransformPoint(local) - origin;
            const float x = glm::dot(world, right);
            const float y = glm::dot(world, up);
            extent = {std::min(extent.x, x), std::min(extent.y, y), std::max(extent.z, x),
                      std::max(extent.w, y)};
        }
    }
    // Nothing drawn yet (a row of birds before its birds): a cell-sized guess around the root.
    if (extent.x > extent.z) extent = {-1.0f, -1.0f, 1.0f, 1.0f};
    return extent;
}

// Sizes a label's lines to the cell's width in canvas pixels.
void FitLabel(const ObstacleGallery::Label& label, float cellPixels) {
    const auto fit = [cellPixels](platform::Text& line, float largest, float y) {
        // Counting at least 8 characters keeps the division valid for an empty location line. In a
        // 200 pixel cell, a 20 character name gets 1.7 x 0.92 x 200 / 20, about 15.6, while a
        // short one stops at the largest size.
        const float characters = std::max(static_cast<float>(line.text.size()), 8.0f);
        line.fontSize = std::min(largest, kGlyphsPerEm * 0.92f * cellPixels / characters);
        auto* rect = line.GetComponent<platform::RectTransform>();
        rect->sizeDelta = {cellPixels, 1.3f * line.fontSize};
        rect->anchoredPosition = {0.0f, y * line.fontSize};
    };
    // The offsets are multiples of each line's own font size, so the location stays above the name
    // when either line shrinks.
    if (platform::Text* location = label.location.get()) fit(*location, 0.75f * kLabelFontSize, 0.75f);
    if (platform::Text* name = label.name.get()) fit(*name, kLabelFontSize, -0.45f);
}

}  // namespace

float ObstacleGallery::ArcHeight(int stepDistance, const Vector3& ring, float z) {
    // The result's x is the distance along z and its y the height of the apex.
    const platform::Vector2 top = VALMOR::Utils::GetTopCenterTrajectoryVector2(stepDistance);
    // Solves the parabola so that it meets the ring exactly; the ring must not lie at the apex's
    // z, or this divides by zero. With the apex at z 3.5 and height 4, and the ring at z 6 and
    // height 1.5, fall is 2.5 / 6.25 = 0.4, so at z 1.5 the arc is 2.4 high.
    const float fall = (top.y - ring.y) / ((ring.z - top.x) * (ring.z - top.x));
    return top.y - fall * (z - top.x) * (z - top.x);
}

void ObstacleGallery::Start() {
    if (exhibits.empty()) {
        platform::Log::Error("ObstacleGallery: nothing to show");
        return;
    }
    if (layout == Layout::OneByOne) {
        // The step comes first because ShowNext passes the ring's position on when it places an
        // obstacle.
        BuildStep();
        ShowNext();
        return;
    }
    const platform::Quaternion view = camera ? camera->transform().rotation() : math::Identity();
    const Vector3 right = view * math::kRight;
    const Vector3 up = view * math::kUp;
    const Vector3 forward = view * math::kForward;
    for (const Exhibit& exhibit : exhibits) {
        platform::GameObject& root = BuildFrom(engine(), *exhibit.recipe);
        // A row of birds flies along the view, so that its birds stay in its cell.
        if (root.GetComponentsInChildren<platform::Renderer>().empty()) {
            // The quarter turn about y brings the root's x axis onto z, which LookRotation then
            // points along the view.
            root.transform().SetRotation(math::LookRotation(forward) * math::Euler({0.0f, -90.0f, 0.0f}));
        }
        // Measured before LayOutSheet scales anything, since the stored extents must be those at
        // scale 1.
        extents_.push_back(ExtentAlong(root, right, up));
        sheet_.emplace_back(root);
    }
    // Comes before AtShowUp, so with a camera each obstacle is already at its place and scale in
    // the grid when it is told to show.
    LayOutSheet();
    for (const auto& root : sheet_) {
        if (auto* obstacle = root->GetComponent<VALMOR::Obstacles::Obstacle>()) obstacle->AtShowUp();
    }
}

void ObstacleGallery::Update() {
    if (layout == Layout::Sheet) {
        // The cells' width follows the aspect, and LayOutSheet stores the value it used, so an
        // unchanged view costs only this comparison.
        if (camera && camera->aspect() != aspect_) LayOutSheet();
        return;
    }
    shownFor_ += engine().time().deltaTime;
    if (shownFor_ >= secondsPerExhibit) ShowNext();
}

// A column to throw from, the stand's column and stand, and the reference throw as a row of dots.
void ObstacleGallery::BuildStep() {
    const float standZ = static_cast<float>(stepDistance);
    if (columnTemplate) {
        // The thrower's column stays at the origin where it was built; only the second one moves
        // to the stand.
        BuildFrom(engine(), *columnTemplate);
        BuildFrom(engine(), *columnTemplate).transform().SetPosition({0.0f, 0.0f, standZ});
    }
    // Stands in for the target when there is no stand to ask: at a step distance of 7 it lies at z
    // 6.12.
    ring_ = {0.0f, 1.5f, standZ - 0.88f};
    if (standTemplate) {
        platform::GameObject& stand = BuildFrom(engine(), *standTemplate);
        stand.transform().SetPosition({0.0f, 0.0f, standZ});
        if (auto* placed = stand.GetComponent<VALMOR::StandSystems::Stand>()) {
            // Read after the stand has been moved, because this is a world position.
            ring_ = placed->GetTargetTransform().position();
        }
    }
    platform::GameObject& arc = engine().CreateObject("ReferenceThrow");
    constexpr int kDots = 28;
    for (int i = 0; i < kDots; ++i) {
        // Dividing by kDots - 1 puts the first dot at z 0.3 and the last exactly at the ring.
        const float z = 0.3f + (ring_.z - 0.3f) * static_cast<float>(i) / (kDots - 1);
        kit->Add(engine(), arc, "Dot", platform::SphereShape{0.05f, 8, 4}, kDotColor,
                 {0.0f, ArcHeight(stepDistance, ring_, z), z});
    }
}

void ObstacleGallery::ShowNext() {
    // Empty on the first call. The obstacle hears AtHidden while it still exists, then its object
    // is destroyed.
    if (VALMOR::Obstacles::Obstacle* leaving = shown_.get()) {
        leaving->AtHidden();
        engine().Destroy(leaving->gameObject());
    }
    const Exhibit& exhibit = exhibits[static_cast<std::size_t>(next_)];
    // The prototype was configured like the component on the built root, so it can answer for the
    // spawn position. Without one the root stays where it was built.
    const auto* prototype = exhibit.recipe->Prototype<VALMOR::Obstacles::Obstacle>();
    platform::GameObject& root = BuildFrom(engine(), *exhibit.recipe);
    if (prototype) {
        root.transform().SetPosition(prototype->GetDefaultSpawnPosition(
            Vector3(0.0f), {0.0f, 0.0f, static_cast<float>(stepDistance)}, ring_, stepDistance));
    }
    if (auto* obstacle = root.GetComponent<VALMOR::Obstacles::Obstacle>()) {
        obstacle->AtShowUp();
        shown_ = *obstacle;
    }
    if (caption) {
        caption->text = fmt::format("{}  ({} of {})", exhibit.name, next_ + 1, exhibits.size());
    }
    // Wraps round to the first exhibit after the last. The caption above has already used the old
    // index, counted from 1.
    next_ = (next_ + 1) % static_cast<int>(exhibits.size());
    shownFor_ = 0.0f;
}

// Rows of cells over the camera's view, each exhibit scaled down to fit its cell and centred in it,
// its label under it.
void ObstacleGallery::LayOutSheet() {
    if (!camera) return;
    aspect_ = camera->aspect();
    // Rounds up, so a part-filled last row still counts: 25 exhibits in 4 columns make 7 rows.
    const int rows = (static_cast<int>(sheet_.size()) + kSheetColumns - 1) / kSheetColumns;
    // The orthographic size is half the view's height: 18 gives 36 units, or about 5.14 per row
    // with 7 rows.
    const float height = 2.0f * camera->orthographicSize;
    const float width = height * aspect_;
    const float cellWidth = width / kSheetColumns;
    const float cellHeight = height / static_cast<float>(rows);
    const platform::Quaternion view = camera->transform().rotation();
    const Vector3 right = view * math::kRight;
    const Vector3 up = view * math::kUp;
    const Vector3 centre = camera->transform().position() + view * math::kForward * kSheetDistance;
    for (std::size_t i = 0; i < sheet_.size(); ++i) {
        platform::GameObject* root = sheet_[i].get();
        if (!root) continue;
        const int column = static_cast<int>(i) % kSheetColumns;
        const int row = static_cast<int>(i) / kSheetColumns;
        // Measured from the view's centre to the cell's centre. With a view 64 wide, the cells are
        // 16 wide and the columns sit at -24, -8, 8 and 24.
        const float cellX = (static_cast<float>(column) + 0.5f) * cellWidth - width / 2.0f;
        const float cellY = height / 2.0f - (static_cast<float>(row) + 0.5f) * cellHeight;
        const glm::vec4& e = extents_[i];
        // The tighter direction decides, and the 1 keeps small exhibits from being enlarged. In a
        // 16 x 5.14 cell, an exhibit 10 wide and 8 high is held by its height: 0.66 x 5.14 / 8,
        // about 0.42.
        const float scale = std::min(
            {1.0f, kCellFillWidth * cellWidth / (e.z - e.x), kCellFillHeight * cellHeight / (e.w - e.y)});
        // A root need not be in the middle of what it draws, so the scaled offset of that middle
        // is taken off the position below.
        const float middleX = (e.x + e.z) / 2.0f * scale;
        const float middleY = (e.y + e.w) / 2.0f * scale;
        // Sets the scale outright from the extents at scale 1, so laying out again does not shrink
        // it further.
        root->transform().SetLocalScale(Vector3(scale));
        // Raised by 0.12 of the cell's height, a full-height exhibit spans -0.21 to 0.45 around
        // the cell's centre, clear of the label band that ends at -0.26.
        root->transform().SetPosition(centre + right * (cellX - middleX) +
                                      up * (cellY + kLabelShare * cellHeight / 2.0f - middleY));
        if (i < labels.size() && labels[i].rect) {
            platform::RectTransform& label = *labels[i].rect;
            // Both anchors meet at the middle of the label band, as a share of the canvas counted
            // from the bottom. In the top one of 7 rows that is 1 - 0.88 / 7, about 0.874.
            label.anchorMin = label.anchorMax = {
                (static_cast<float>(column) + 0.5f) / kSheetColumns,
                1.0f - (static_cast<float>(row) + 1.0f - kLabelShare / 2.0f) / static_cast<float>(rows)};
            FitLabel(labels[i], static_cast<float>(camera->pixelWidth()) / kSheetColumns);
        }
    }
}

void BuildObstacleGalleryScene(platform::Engine& engine, const VALMOR::Core::ConfigAssets::ContentPack& pack,
                               ObstacleGallery::Layout layout) {
    engine.CreateObject("Directional Light").AddComponent<platform::Light>();
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.isMainCamera = true;
    camera.orthographic = true;
    camera.backgroundColor = {0.45f, 0.7f, 0.92f, 1.0f};

    platform::GameObject& canvasObject = engine.CreateObject("GalleryCanvas");
    canvasObject.AddComponent<platform::Canvas>();
    const auto addText = [&engine](platform::GameObject& parent, const std::string& text,
                                   float size) -> platform::Text& {
        platform::GameObject& object = engine.CreateObject("Text", &parent.transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.sizeDelta = {size * 12.0f, size * 1.5f};
        auto& label = object.AddComponent<platform::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = kLabelColor;
        return label;
    };

    auto& gallery = engine.CreateObject("ObstacleGallery").AddComponent<ObstacleGallery>();
    gallery.layout = layout;
    gallery.camera = camera;
    const auto& dictionary = pack.ObstaclePrefabsConfig->EnumToPrefabDict;
    for (const ObstacleKind& kind : ObstacleKinds()) {
        const auto found = dictionary.find(kind.type);
        // Skips the label along with the exhibit, which keeps the two lists in step.
        if (found == dictionary.end() || !found->second) {
            platform::Log::Warning(
                fmt::format("ObstacleGallery: {} has no template in the content", kind.kindName));
            continue;
        }
        // Only a pointer to the template is kept, so the templates must outlive the gallery.
        gallery.exhibits.push_back({kind.kindName, found->second});
        if (layout == ObstacleGallery::Layout::Sheet) {
            platform::GameObject& label = engine.CreateObject("Label", &canvasObject.transform());
            auto& rect = label.AddComponent<platform::RectTransform>();
            rect.sizeDelta = {0.0f, 0.0f};
            // "Islands_PlankWithRing_V2" reads as the location over the obstacle.
            const std::string name = kind.kindName;
            // Cuts at the first underscore only, leaving "PlankWithRing_V2" whole.
            // "SlowMotionTrigger" has none, so its location line is empty.
            const std::size_t cut = name.find('_');
            gallery.labels.push_back(
                {rect, addText(label, cut == std::string::npos ? "" : name.substr(0, cut), kLabelFontSize),
                 addText(label, cut == std::string::npos ? name : name.substr(cut + 1), kLabelFontSize)});
        }
    }

    if (layout == ObstacleGallery::Layout::Sheet) {
        camera.orthographicSize = 18.0f;
        cameraObject.transform().SetLocalEulerAngles(kSheetCameraAngles);
        // Backs the camera off from the origin by the same distance at which LayOutSheet puts the
        // grid, so the grid is centred on the origin.
        cameraObject.transform().SetPosition(-(math::Euler(kSheetCameraAngles) * math::kForward) *
                                             kSheetDistance);
        return;
    }
    gallery.columnTemplate = ScenePieces::FirstLevelColumn(pack);
    const auto& stands = pack.GameSettings->StandPrefabsHolder->StandsDictionary;
    // Takes the dictionary's first stand; with none, BuildStep uses its own ring position.
    if (!stands.empty()) gallery.standTemplate = stands.begin()->second;
    camera.orthographicSize = 8.0f;
    // Looks at the middle of the step, z 3.5 for a distance of 7, at a height of 2.
    const Vector3 target{0.0f, 2.0f, static_cast<float>(gallery.stepDistance) / 2.0f};
    cameraObject.transform().SetLocalEulerAngles(kStepCameraAngles);
    cameraObject.transform().SetPosition(target - math::Euler(kStepCameraAngles) * math::kForward * 30.0f);
    platform::Text& caption = addText(canvasObject, "", 30.0f);
    auto& rect = *caption.GetComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.92f};
    gallery.caption = caption;
}

}  // namespace content
