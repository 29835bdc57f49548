/*
 * Keeps scene builders by build index and holds at most one requested load until
 * ProcessPendingLoad carries it out. A load tears down the old objects before the builder runs,
 * and its operation completes only after the new components have been woken.
 */
#include "platform/scene/SceneManager.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneGraph.h"

namespace platform {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    scenes_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error(fmt::format("Scene with build index {} is not registered.", buildIndex));
        return {};
    }
    // A later request replaces an earlier one that has not happened yet; both operations finish.
    AsyncOperation previous = pendingOperation_;
    pendingIndex_ = buildIndex;
    pendingOperation_ = AsyncOperation::Create();
    // If scene 1 and then scene 2 are requested, only 2 loads, and completing its operation
    // completes the first.
    if (!previous.IsDone()) pendingOperation_.OnCompleted([previous]() mutable { previous.Complete(); });
    return pendingOperation_;
}

void SceneManager::ProcessPendingLoad() {
    if (!pendingIndex_) return;
    const int index = *pendingIndex_;
    // Cleared before loading, so a request made by a builder or callback is kept for the next
    // call.
    pendingIndex_.reset();
    AsyncOperation op = pendingOperation_;
    pendingOperation_ = {};
    LoadScene(index);
    op.Complete();
}

void SceneManager::LoadScene(int buildIndex) {
    const auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error(fmt::format("Scene with build index {} is not registered.", buildIndex));
        return;
    }
    SceneGraph& graph = engine_->objects();
    graph.DestroyScene(SceneGraph::kAllScenes);
    graph.DestroyPending();
    active_ = ActiveScene{nextSceneId_++, buildIndex, it->second.name};
    graph.SetActiveScene(active_.id);
    // Closes when this function returns, waking components after the whole scene is built.
    SceneGraph::ConstructionBatch batch(graph);
    it->second.builder(*engine_);
}

}  // namespace platform
