/*
 * Registers one handler for each of a fixed list of event names; an event that arrives appends its
 * name, its argument and the engine's current frame to a single list. Tests compare that list, or
 * the names or frames drawn from it, in order of arrival.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/engine/Engine.h"

namespace platform {

// A receiver of the events the animation tests use, noting each call with the frame it came in.
class EventJournal : public AnimationEventReceiver {
public:
    struct Entry {
        std::string function;
        std::string argument;
        int frame;
    };

    EventJournal() {
        for (const char* f : {"Tick", "Quarter", "Half", "End", "Say", "AtThrow", "AtJumpStar"}) {
            // f points at a string literal, so the copied pointer stays good after the loop. The
            // captured this ties the handlers to this journal's address.
            Register(f, [this, f](std::string_view argument) {
                entries.push_back({f, std::string(argument), engine().time().frameCount});
            });
        }
    }

    std::vector<std::string> Functions() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.function);
        return out;
    }
    std::vector<int> FramesOf(std::string_view function) const {
        std::vector<int> out;
        for (const auto& e : entries) {
            if (e.function == function) out.push_back(e.frame);
        }
        return out;
    }

    std::vector<Entry> entries;
};

}  // namespace platform
