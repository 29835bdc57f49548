/*
 * Turns initialisation into a frame-delayed event and forwards level notifications to the journal.
 * Initialize and AddReadyListener stamp the current frame count; Input, run by the engine,
 * compares those stamps with its own frame to become ready and to release listeners.
 */
#include "platform/sdk/PublisherSdk.h"

#include <cstddef>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

PublisherSdk::PublisherSdk(SdkJournal& journal, Engine& engine) : journal_(&journal), engine_(&engine) {
    engine.AddSystem(*this);
}

PublisherSdk::~PublisherSdk() {
    engine_->RemoveSystem(*this);
}

void PublisherSdk::AddReadyListener(const Object* owner, std::function<void()> listener) {
    waiting_.push_back({std::move(listener), owner ? owner->life() : nullptr, engine_->time().frameCount});
}

void PublisherSdk::Initialize() {
    journal_->Write({{"sdk", "publisher"}, {"call", "initialize"}});
    // Tested after the write, so a repeated call is journaled but cannot restart the wait.
    if (state_ != State::Idle) return;
    state_ = State::Initializing;
    initializeFrame_ = engine_->time().frameCount;
}

void PublisherSdk::Input(Engine& engine) {
    const int frame = engine.time().frameCount;
    // Initialised in frame 10, this stays Initializing for the rest of frame 10 and turns Ready in
    // frame 11.
    if (state_ == State::Initializing && frame > initializeFrame_) state_ = State::Ready;
    if (state_ != State::Ready || waiting_.empty()) return;

    // Due listeners leave the list before any is called: one that adds a listener only appends to
    // waiting_, which is told from the next frame.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].addedFrame < frame) {
            due_.push_back(std::move(waiting_[i]));
        } else {
            // Compacts in place and keeps the order; the test avoids moving an element onto
            // itself.
            if (kept != i) waiting_[kept] = std::move(waiting_[i]);
            ++kept;
        }
    }
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(kept), waiting_.end());
    for (Listener& l : due_) {
        // Ownership is checked just before each call, so a listener can still silence later ones
        // by destroying their owner.
        if (!l.owner || l.owner->object) l.call();
    }
    due_.clear();
}

void PublisherSdk::Notify(const char* call, std::int64_t level) {
    journal_->Write({{"sdk", "publisher"}, {"call", call}, {"level", level}});
}

}  // namespace platform
