/*
 * Builds a game session over a content pack and steps it at a fixed frame length. The public
 * constructors end in one private constructor, which settles the content, data folder and pack
 * before it makes the session from them. Start or BootToFirstLevel then loads a scene, and Frame
 * moves engine, clock and frame count together; Frames and RunUntil are loops over it.
 */
#include "harness/GameHarness.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "content/DebugStartLevel.h"
#include "content/Scenes.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "game/LevelServices/TargetingSystem.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/time/DeviceClock.h"

namespace harness {

// A fresh folder under the system temp folder, apart per process and per harness.
class GameHarness::OwnFolder {
public:
    OwnFolder() {
        // Shared by the harnesses of the process, so two alive at once get different folders.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("hoops-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process that ended early may have left a folder under the same process id, so old
        // contents go first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~OwnFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

GameHarness::GameHarness(Options options)
    : GameHarness(std::make_unique<GameContent>(), nullptr, std::move(options)) {}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const GameContent& content, Options options)
    : GameHarness(nullptr, &content, std::move(options)) {}

// One of ownContent and content is set. ownContent_ is declared before content_, so the pointer
// can be taken from it here. pack_ is a copy, which keeps later adjustments out of content shared
// with other harnesses.
GameHarness::GameHarness(std::unique_ptr<GameContent> ownContent, const GameContent* content, Options options)
    : ownContent_(std::move(ownContent)),
      content_(ownContent_ ? ownContent_.get() : content),
      options_(std::move(options)),
      pack_(content_->pack()) {
    if (options_.dataDirectory.empty()) {
        ownFolder_ = std::make_unique<OwnFolder>();
        dataDirectory_ = ownFolder_->path();
    } else {
        dataDirectory_ = options_.dataDirectory;
    }
    if (options_.adjust) pack_ = options_.adjust(std::move(pack_));
    // Applied after adjust, so the start level is set on the adjusted pack.
    if (options_.level != 1) pack_ = content::WithDebugStartLevel(std::move(pack_), options_.level);
    session_ = std::make_unique<content::GameSession>(
        content::GameSession::Options{dataDirectory_, options_.seed, options_.diagnosticKeys}, library(),
        pack_);
    engine().clock().Drive(platform::DeviceClock::kFixedStepEpoch);
    if (options_.width && options_.height) engine().screen().SetSize(*options_.width, *options_.height);
    engine().screen().SetSafeAreaInsets(options_.insets);
}

// Defined here, where OwnFolder is a complete type. Members go in reverse order of declaration, so
// the session is destroyed before its folder is removed.
GameHarness::~GameHarness() = default;

void GameHarness::Start(int sceneBuildIndex) {
    session_->Start(sceneBuildIndex);
}

bool GameHarness::BootToFirstLevel() {
    Start(content::SceneIndex::kBoot);
    return RunUntil([this] { return Ready(); }, kMaxBootFrames);
}

bool GameHarness::Ready() {
    // Checked first, so the loading screen is not resolved until a level is up.
    if (!level()) return false;
    if (!session_->project().scope()->Resolve<VALMOR::Core::UI::UI_LoadingScreen>().IsFullyFadeOut())
        return false;
    auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
    return targeting && targeting->TargetObject() && targeting->BallObject();
}

void GameHarness::Frame() {
    if (options_.beforeFrame) options_.beforeFrame();
    engine().Frame(kFrameSeconds);
    engine().clock().Advance(kFrameSeconds);
    ++frames_;
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // The last frame may have met the condition, so it is tested once more; with maxFrames 0 this
    // is the only test.
    return done();
}

VALMOR::Core::GameScene::LevelManager* GameHarness::level() {
    auto* manager = engine().FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
    return manager ? manager->ActiveLevelManager() : nullptr;
}

}  // namespace harness
