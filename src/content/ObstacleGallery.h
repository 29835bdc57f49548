#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ShapeKit.h"

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
class Engine;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}
namespace VALMOR::Obstacles {
class Obstacle;
}

namespace content {

// Shows the obstacle kinds of the content. One by one: each kind on a step of its own (the player's
// column, the stand, the reference throw drawn as dots), shown for a few seconds, then hidden and
// the next, looping. As a sheet: every kind at once in a grid facing the camera, each with its name,
// each shown.
class ObstacleGallery final : public platform::Component {
public:
    enum class Layout { OneByOne, Sheet };

    struct Exhibit {
        std::string name;
        const platform::Template* recipe = nullptr;
    };

    Layout layout = Layout::OneByOne;
    std::vector<Exhibit> exhibits;
    // The step the one-by-one exhibits stand on.
    const platform::Template* columnTemplate = nullptr;
    const platform::Template* standTemplate = nullptr;
    int stepDistance = 7;
    float secondsPerExhibit = 4.0f;
    // Draws the reference throw's dots.
    std::shared_ptr<ShapeKit> kit = std::make_shared<ShapeKit>();

    platform::Ref<platform::Camera> camera;
    // One by one: the name of the kind on show.
    platform::Ref<platform::Text> caption;
    // Sheet: a label per exhibit, in order: the kind's location over the rest of its name.
    struct Label {
        platform::Ref<platform::RectTransform> rect;
        platform::Ref<platform::Text> location;
        platform::Ref<platform::Text> name;
    };
    std::vector<Label> labels;

    // The reference throw of a step from a column at the origin: through the apex of the step's
    // tables, down into the ring.
    static float ArcHeight(int stepDistance, const platform::Vector3& ring, float z);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowNext();
    void BuildStep();
    void LayOutSheet();

    platform::Ref<VALMOR::Obstacles::Obstacle> shown_;
    platform::Vector3 ring_{0.0f};
    int next_ = 0;
    float shownFor_ = 0.0f;
    float aspect_ = 0.0f;  // the camera's when the sheet was laid out
    // Sheet: each exhibit's root, and its drawn extent around the root in the camera's right and up
    // axes at scale 1 (min x, min y, max x, max y), measured when it was built.
    std::vector<platform::Ref<platform::GameObject>> sheet_;
    std::vector<glm::vec4> extents_;
};

// The gallery scene: a camera, a light, the gallery and its UI.
void BuildObstacleGalleryScene(platform::Engine& engine, const VALMOR::Core::ConfigAssets::ContentPack& pack,
                               ObstacleGallery::Layout layout);

}  // namespace content
