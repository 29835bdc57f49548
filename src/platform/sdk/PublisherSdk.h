#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/scene/Object.h"

namespace platform {

class Engine;
class SdkJournal;

// Local stand-in for the publisher's SDK: initialisation with ready listeners, and the level
// notifications. Every call goes to the journal:
//   {"sdk":"publisher","call":"initialize"}
//   {"sdk":"publisher","call":"level_started","level":3}   (also level_completed, level_failed)
//
// Ready is always asynchronous, as on a device: Initialize() reports ready at the start of the next
// engine frame (the input stage, before any component updates), never inside the call. A listener
// is told once; one added after ready, or while listeners are being told, is told at the start of
// the frame after it was added. Initializing again writes the call but reports nothing new.
//
// Registers itself with the engine as a system; the engine must outlive it.
class PublisherSdk final : public EngineSystem {
public:
    PublisherSdk(SdkJournal& journal, Engine& engine);
    ~PublisherSdk() override;
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    // `owner` (may be null) bounds the listener's life: once it is destroyed the listener is dropped.
    void AddReadyListener(const Object* owner, std::function<void()> listener);
    void Initialize();
    bool IsReady() const { return state_ == State::Ready; }

    // `level` is the caller's level identifier, written as given.
    void NotifyLevelStarted(std::int64_t level) { Notify("level_started", level); }
    void NotifyLevelCompleted(std::int64_t level) { Notify("level_completed", level); }
    void NotifyLevelFailed(std::int64_t level) { Notify("level_failed", level); }

    void Input(Engine& engine) override;

private:
    enum class State { Idle, Initializing, Ready };

    struct Listener {
        std::function<void()> call;
        std::shared_ptr<ObjectLife> owner;  // null: unowned
        int addedFrame;
    };

    void Notify(const char* call, std::int64_t level);

    SdkJournal* journal_;
    Engine* engine_;
    State state_ = State::Idle;
    int initializeFrame_ = 0;
    std::vector<Listener> waiting_;  // not yet told
    std::vector<Listener> due_;      // being told this frame; kept to reuse its storage
};

}  // namespace platform
