#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/routines/AsyncOperation.h"

namespace platform {

class Engine;

// Scenes by build index. A scene is a builder function run inside a construction batch, so a
// scene's scope can inject its objects before they wake. Loading is single-mode: every object not
// kept with DontDestroyOnLoad is destroyed first.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    struct ActiveScene {
        int id = 0;
        int buildIndex = -1;
        std::string name;
    };

    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

    // The load happens at the start of the next frame; the operation completes then.
    AsyncOperation LoadSceneAsync(int buildIndex);
    // Loads at once (start-up and tests).
    void LoadScene(int buildIndex);
    const ActiveScene& activeScene() const { return active_; }

    // Called by the engine at the start of each frame.
    void ProcessPendingLoad();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };

    Engine* engine_;
    std::map<int, Entry> scenes_;
    ActiveScene active_;
    int nextSceneId_ = 1;
    std::optional<int> pendingIndex_;
    AsyncOperation pendingOperation_;
};

}  // namespace platform
