#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/routines/AsyncOperation.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;

// The engine's scheduler of resumable routines. Every routine belongs to a component and ends with
// it: the scene graph calls StopAll when a component is destroyed or its object deactivated, and a
// routine whose owner is gone is never resumed in any case.
//
// Waiting routines resume in the order they began to wait; one that begins waiting while its list
// is being resumed waits for the next pass. A routine ends when its body returns, when it is
// stopped, or when an exception escapes it (a RoutineFailure, given to the failure handler); a
// routine waiting for it then resumes at once, in the same call. Frames are destroyed as soon as the
// routine ends, never while one is executing: a routine stopped during its own step (or the step of
// a routine it waits for) ends when that step does. Slots and wait lists are reused, so a steady
// frame allocates nothing. Each owner's outermost routines are listed in start order, so StopAll
// costs that owner's routines, not every slot.
class Routines {
public:
    explicit Routines(Time& time);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the first step now; the handle reads not running if the routine never suspended. The
    // caller has checked that the owner is active (Component::StartRoutine refuses otherwise).
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends the routine and the ones it waits for (at once, or when the step that is executing ends)
    // and resets `handle`. Stopping a routine that is not running does nothing.
    void Stop(RoutineHandle& handle);
    void StopAll(const Component& owner);
    std::size_t RunningCount() const;

    // Receives every failure, after the failed routine's step and before it ends. Without a handler a
    // failure is logged as an error.
    void SetFailureHandler(std::function<void(RoutineFailure)> handler);

    // After each physics step: routines waiting for a fixed step.
    void ResumeFixedStep();
    // Once a frame, after Update and after operations of earlier frames completed: routines waiting
    // for a frame, for time or for an operation.
    void ResumeFrame();

private:
    friend class Routine::Awaiter;
    friend class RoutineHandle;

    enum class Wait : std::uint8_t { None, Frame, FixedStep, ScaledTime, RealTime, Operation, Inner };

    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;  // 0 names nothing; live slots count from 1
    };

    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // An owner's outermost routines, linked through their slots.
    struct OwnerList {
        std::uint32_t first = kNoSlot;
        std::uint32_t last = kNoSlot;
    };

    struct Slot {
        std::coroutine_handle<Routine::promise_type> frame;  // null while the slot is free
        Ref<Component> owner;
        // Outermost routines: the key of the owner list holding this slot (only compared, never read
        // through, so it may outlive the owner) and the neighbours in that list.
        const Component* listedUnder = nullptr;
        std::uint32_t previousOfOwner = kNoSlot;
        std::uint32_t nextOfOwner = kNoSlot;
        AsyncOperation operation;  // Wait::Operation
        double until = 0.0;        // Wait::ScaledTime, Wait::RealTime: clock reading to resume at
        int frameCount = 0;        // Wait::Frame: the frame in which the wait began
        Id waiter;                 // the routine waiting for this one to end
        Id inner;                  // the routine this one waits for
        std::uint32_t generation = 1;
        Wait wait = Wait::None;
        bool executing = false;
        bool stopRequested = false;
    };

    bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
    bool IsCurrent(Id id) const;
    Id Launch(Ref<Component> owner, Routine routine, Id waiter);
    bool Suspend(std::uint32_t slot, const Routine::Awaiter& awaiter);
    void WaitFrame(std::uint32_t slot, Wait wait);
    bool AwaitInner(std::uint32_t slot, Routine& inner);
    bool FrameWaitIsOver(const Slot& slot) const;
    void Run(std::uint32_t slot);
    void Step(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void ResumeWaiter(Id waiter);
    bool StopChain(Id id);
    void End(std::uint32_t slot);
    void List(std::uint32_t slot, const Component& owner);
    void Unlist(std::uint32_t slot);

    Time& time_;
    std::function<void(RoutineFailure)> failureHandler_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Id> frameWaits_;
    std::vector<Id> fixedWaits_;
    std::vector<Id> pass_;  // the list being resumed; new waits go to the live lists meanwhile
    // Owners with outermost routines; an entry goes with the owner's last one.
    std::unordered_map<const Component*, OwnerList> owners_;
};

}  // namespace platform
