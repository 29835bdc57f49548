#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

// Names one handler of one event; pass it back to Unsubscribe. Default-constructed: names nothing.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast list of callbacks owned by the publisher. Handlers run in subscription order; a handler
// added during a raise runs from the next raise; a handler removed during a raise does not run
// after its removal; a handler whose owner was destroyed is dropped and never called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` (may be null) bounds the handler's life: once the owner is destroyed the handler goes.
    Subscription Subscribe(const Object* owner, Handler handler) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++nextId_;
        entry->handler = std::move(handler);
        if (owner) entry->owner = owner->life();
        entry->owned = owner != nullptr;
        entries_.push_back(std::move(entry));
        return Subscription{entries_.back()->id};
    }
    // A handler that lives as long as the event.
    Subscription Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    void Unsubscribe(Subscription subscription) {
        for (auto& e : entries_) {
            if (e->id == subscription.id) e->removed = true;
        }
        Compact();
    }
    // Removes every handler.
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Entries are boxed, so a handler that subscribes more (growing the list) or clears the
            // event (only marking, while raising) never moves or frees the running callable.
            Entry& e = *entries_[i];
            if (e.removed) continue;
            if (e.owned && !e.owner->object) {
                e.removed = true;
                continue;
            }
            e.handler(args...);
        }
        --raising_;
        Compact();
    }

    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(),
                            [](const auto& e) { return !e->removed && (!e->owned || e->owner->object); });
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        std::shared_ptr<ObjectLife> owner;
        bool owned = false;
        bool removed = false;
    };

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    int raising_ = 0;
};

}  // namespace platform
