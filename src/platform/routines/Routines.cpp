#include "platform/routines/Routines.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace platform {

Routines::Routines(Time& time) : time_(time) {}

Routines::~Routines() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].frame) End(i);
    }
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    const Id id = Launch(Ref<Component>(owner), std::move(routine), {});
    Run(id.slot);
    return RoutineHandle(*this, id.slot, id.generation);
}

void Routines::Stop(RoutineHandle& handle) {
    const RoutineHandle stopped = std::exchange(handle, {});
    const Id id{stopped.slot_, stopped.generation_};
    // Handles only name outermost routines, so no waiter is left to resume.
    if (stopped.routines_ == this && IsCurrent(id) && !slots_[id.slot].stopRequested) StopChain(id);
}

void Routines::StopAll(const Component& owner) {
    // Only outermost routines are listed: an inner one shares its waiter's owner and ends with its
    // chain. Ending a routine destroys its frame, which may start or stop others, so each stop walks
    // the list again from its start; what remains listed is stopped but still executing.
    for (;;) {
        const auto found = owners_.find(&owner);
        if (found == owners_.end()) return;
        std::uint32_t index = found->second.first;
        while (index != kNoSlot && slots_[index].stopRequested) index = slots_[index].nextOfOwner;
        if (index == kNoSlot) return;
        StopChain({index, slots_[index].generation});
    }
}

void Routines::SetFailureHandler(std::function<void(RoutineFailure)> handler) {
    failureHandler_ = std::move(handler);
}

std::size_t Routines::RunningCount() const {
    std::size_t count = 0;
    for (const Slot& slot : slots_) {
        if (slot.frame && slot.owner && !slot.stopRequested) ++count;
    }
    return count;
}

void Routines::ResumeFixedStep() {
    pass_.swap(fixedWaits_);
    for (const Id id : pass_) {
        if (IsCurrent(id) && slots_[id.slot].wait == Wait::FixedStep) Run(id.slot);
    }
    pass_.clear();
}

void Routines::ResumeFrame() {
    pass_.swap(frameWaits_);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        const Id id = pass_[i];
        if (!IsCurrent(id)) continue;
        const Slot& slot = slots_[id.slot];
        if (slot.owner && !FrameWaitIsOver(slot)) {
            pass_[kept++] = id;
            continue;
        }
        Run(id.slot);
    }
    // Those still waiting began before anything that started waiting during this pass.
    pass_.resize(kept);
    pass_.insert(pass_.end(), frameWaits_.begin(), frameWaits_.end());
    frameWaits_.clear();
    pass_.swap(frameWaits_);
}

bool Routines::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
    if (!IsCurrent({slot, generation})) return false;
    const Slot& s = slots_[slot];
    return s.owner && !s.stopRequested;
}

bool Routines::IsCurrent(Id id) const {
    return id.generation != 0 && id.slot < slots_.size() && slots_[id.slot].generation == id.generation;
}

Routines::Id Routines::Launch(Ref<Component> owner, Routine routine, Id waiter) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.frame = std::exchange(routine.handle_, {});
    slot.frame.promise().scheduler_ = this;
    slot.frame.promise().slot_ = index;
    slot.owner = std::move(owner);
    slot.waiter = waiter;
    if (!IsCurrent(waiter)) List(index, *slot.owner);
    return {index, slot.generation};
}

bool Routines::Suspend(std::uint32_t index, const Routine::Awaiter& awaiter) {
    using Kind = Routine::Awaiter::Kind;
    Slot& slot = slots_[index];
    // A routine stopped during its step ends at its next co_await, whatever it waits for.
    if (slot.stopRequested) return true;
    switch (awaiter.kind_) {
        case Kind::NextFrame:
            WaitFrame(index, Wait::Frame);
            return true;
        case Kind::NextFixedStep:
            slot.wait = Wait::FixedStep;
            fixedWaits_.push_back({index, slot.generation});
            return true;
        case Kind::ScaledTime:
        case Kind::RealTime: {
            if (!(awaiter.seconds_ > 0.0)) {
                WaitFrame(index, Wait::Frame);
                return true;
            }
            const bool real = awaiter.kind_ == Kind::RealTime;
            slot.until = (real ? time_.unscaledTime : time_.time) + awaiter.seconds_;
            WaitFrame(index, real ? Wait::RealTime : Wait::ScaledTime);
            return true;
        }
        case Kind::Operation:
            if (awaiter.operation_->IsDone()) return false;
            slot.operation = *awaiter.operation_;
            WaitFrame(index, Wait::Operation);
            return true;
        case Kind::Inner:
            break;
    }
    return AwaitInner(index, *awaiter.inner_);
}

void Routines::WaitFrame(std::uint32_t index, Wait wait) {
    Slot& slot = slots_[index];
    slot.wait = wait;
    slot.frameCount = time_.frameCount;
    frameWaits_.push_back({index, slot.generation});
}

bool Routines::AwaitInner(std::uint32_t index, Routine& inner) {
    if (!inner.handle_) return false;
    const Id id{index, slots_[index].generation};
    const Id child = Launch(slots_[index].owner, std::move(inner), id);
    slots_[index].inner = child;
    slots_[index].wait = Wait::Inner;
    Run(child.slot);
    if (IsCurrent(child)) return true;
    // It ended at once: go on without suspending, unless this routine was stopped meanwhile.
    return slots_[index].stopRequested;
}

bool Routines::FrameWaitIsOver(const Slot& slot) const {
    if (slot.wait == Wait::Frame) return time_.frameCount > slot.frameCount;
    if (slot.wait == Wait::ScaledTime) return time_.time >= slot.until;
    if (slot.wait == Wait::RealTime) return time_.unscaledTime >= slot.until;
    return slot.operation.IsDone();  // Wait::Operation, the last kind the frame list holds
}

void Routines::Run(std::uint32_t index) {
    const Slot& slot = slots_[index];
    if (slot.owner && !slot.stopRequested) {
        Step(index);
        const Slot& after = slots_[index];
        if (!after.frame.done() && !after.stopRequested) return;
    }
    Finish(index);
}

void Routines::Step(std::uint32_t index) {
    const auto frame = slots_[index].frame;
    {
        Slot& slot = slots_[index];
        slot.executing = true;
        slot.wait = Wait::None;
        slot.operation = AsyncOperation();
    }
    frame.resume();
    // The step may have started routines, and so moved the slots.
    Slot& slot = slots_[index];
    slot.executing = false;
    if (const std::exception_ptr error = std::exchange(frame.promise().error_, nullptr)) {
        RoutineFailure failure(slot.owner.get(), error);
        if (failureHandler_) {
            failureHandler_(std::move(failure));
        } else {
            Log::Error(failure.what());
        }
    }
}

void Routines::Finish(std::uint32_t index) {
    const Id waiter = slots_[index].waiter;
    End(index);
    ResumeWaiter(waiter);
}

void Routines::ResumeWaiter(Id waiter) {
    if (!IsCurrent(waiter)) return;
    Slot& slot = slots_[waiter.slot];
    slot.inner = {};
    slot.wait = Wait::None;
    // An executing waiter is inside its co_await, which goes on by itself.
    if (!slot.executing) Run(waiter.slot);
}

bool Routines::StopChain(Id id) {
    slots_[id.slot].stopRequested = true;
    // Innermost first: an inner routine may still use what its waiter lent it.
    const Id inner = slots_[id.slot].inner;
    const bool innerEnded = !IsCurrent(inner) || StopChain(inner);
    if (!IsCurrent(id)) return true;
    if (!innerEnded || slots_[id.slot].executing) return false;
    End(id.slot);
    return true;
}

void Routines::End(std::uint32_t index) {
    if (slots_[index].listedUnder) Unlist(index);
    Slot& slot = slots_[index];
    const auto frame = std::exchange(slot.frame, {});
    slot.owner.Reset();
    slot.operation = AsyncOperation();
    slot.waiter = {};
    slot.inner = {};
    slot.wait = Wait::None;
    slot.executing = false;
    slot.stopRequested = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    // Last: what the frame held may start or stop routines as it goes.
    frame.destroy();
}

void Routines::List(std::uint32_t index, const Component& owner) {
    // Allocates only for an owner's first routine; its entry goes with its last one.
    OwnerList& list = owners_[&owner];
    Slot& slot = slots_[index];
    slot.listedUnder = &owner;
    slot.previousOfOwner = list.last;
    slot.nextOfOwner = kNoSlot;
    if (list.last == kNoSlot) {
        list.first = index;
    } else {
        slots_[list.last].nextOfOwner = index;
    }
    list.last = index;
}

void Routines::Unlist(std::uint32_t index) {
    Slot& slot = slots_[index];
    const auto found = owners_.find(slot.listedUnder);
    OwnerList& list = found->second;
    if (slot.previousOfOwner == kNoSlot) {
        list.first = slot.nextOfOwner;
    } else {
        slots_[slot.previousOfOwner].nextOfOwner = slot.nextOfOwner;
    }
    if (slot.nextOfOwner == kNoSlot) {
        list.last = slot.previousOfOwner;
    } else {
        slots_[slot.nextOfOwner].previousOfOwner = slot.previousOfOwner;
    }
    if (list.first == kNoSlot) owners_.erase(found);
    slot.listedUnder = nullptr;
    slot.previousOfOwner = kNoSlot;
    slot.nextOfOwner = kNoSlot;
}

}  // namespace platform
