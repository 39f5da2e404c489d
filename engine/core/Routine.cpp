#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Set when a routine may have finished or been stopped since the last sweep of the list:
// most frames none does, and the sweep is skipped.
bool g_sweepDue = false;

}  // namespace

void RoutineHandle::Stop() {
    if (state_.expired()) return;
    raw_->stopped = true;
    g_sweepDue = true;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The routine ends here; its frame is destroyed by the scheduler.
}

using WA = Routine::promise_type::WaitAwaiter;

WA Routine::promise_type::await_transform(NextFrame) {
    wait.Become(RoutineWait::Kind::NextFrame);
    return {false};
}

WA Routine::promise_type::await_transform(const WaitForSeconds& w) {
    wait.Become(RoutineWait::Kind::GameTime);
    wait.deadline = Time::time() + w.seconds;
    return {false};
}

WA Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    wait.Become(RoutineWait::Kind::RealTime);
    wait.deadline = Time::realtimeSinceStartup() + w.seconds;
    return {false};
}

WA Routine::promise_type::await_transform(const WaitWhile& w) {
    std::function<bool()> predicate = w.Take();
    if (!predicate || !predicate()) return {true};
    wait.Become(RoutineWait::Kind::While);
    wait.predicate = std::move(predicate);
    return {false};
}

WA Routine::promise_type::await_transform(const WaitUntil& w) {
    std::function<bool()> predicate = w.Take();
    if (!predicate || predicate()) return {true};
    wait.Become(RoutineWait::Kind::Until);
    wait.predicate = std::move(predicate);
    return {false};
}

WA Routine::promise_type::await_transform(const RoutineHandle& h) {
    if (!h.IsRunning()) return {true};
    wait.Become(RoutineWait::Kind::Handle);
    wait.handle = h;
    return {false};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.Release()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) {
    // The awaited routine runs at once, up to its first wait; the parent continues without
    // suspending when it finishes right away.
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;
    }
    parent.promise().child = child;
    return true;
}

namespace {

// A wait for game time is over once the clock reaches this.
double GameTimeWaitBorder(const RoutineWait& w) {
    return w.deadline - 1e-9;
}

bool WaitOver(RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return Time::time() >= GameTimeWaitBorder(w);
        case RoutineWait::Kind::RealTime:
            return Time::realtimeSinceStartup() >= w.deadline - 1e-9;
        case RoutineWait::Kind::While:
            return !w.predicate();
        case RoutineWait::Kind::Until:
            return w.predicate();
        case RoutineWait::Kind::Handle:
            return !w.handle.IsRunning();
    }
    return true;
}

}  // namespace

// Resumes the innermost awaited routine first; returns true when h has finished.
bool RoutineScheduler::Advance(Routine::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!Advance(p.child)) return false;
        p.child.destroy();
        p.child = nullptr;
        h.resume();
        return h.done();
    }
    if (!WaitOver(p.wait)) return false;
    p.wait.Become(RoutineWait::Kind::None);
    h.resume();
    return h.done();
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Finished()) return;
    state.running = true;
    if (Advance(state.root)) {
        g_sweepDue = true;
    } else if (state.root) {
        Routine::Handle inner = state.root;
        while (inner.promise().child) inner = inner.promise().child;
        const RoutineWait& w = inner.promise().wait;
        state.asleepBelow = w.kind == RoutineWait::Kind::GameTime
                                ? GameTimeWaitBorder(w)
                                : -std::numeric_limits<double>::infinity();
    }
    state.running = false;
}

void RoutineScheduler::Release(RoutineState& state) {
    if (!state.root) return;
    // Nested frames are owned by their parents' promises; destroy from the inside out.
    Routine::Handle h = state.root;
    std::vector<Routine::Handle> chain;
    while (h) {
        chain.push_back(h);
        h = h.promise().child;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
    state.root = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string debugName) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->owner = owner;
    state->debugName = std::move(debugName);
    state->order = nextOrder_++;
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Tick() {
    const std::size_t count = routines_.size();
    ++ticking_;
    // By index: a resumed routine may start others, which grows the list (they wait for
    // the next frame), or clear it, which parks the states until the pass is over.
    // A routine waiting for game time that has not come is passed over: its wait would
    // answer that it is not over, and nothing else would happen.
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (Time::time() < s.asleepBelow) continue;
        Resume(s);
    }
    --ticking_;
    // A routine still running (a pass inside a routine) keeps the sweep due for the outer one.
    if (g_sweepDue) {
        g_sweepDue = false;
        std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
            if (!s->Finished()) return false;
            if (s->running) {
                g_sweepDue = true;
                return false;
            }
            Release(*s);
            return true;
        });
    }
    if (ticking_ == 0) {
        for (auto& s : parked_)
            if (!s->running) Release(*s);
        parked_.clear();
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) {
            s->stopped = true;
            g_sweepDue = true;
        }
}

std::size_t RoutineScheduler::ActiveCount() {
    std::size_t n = 0;
    for (auto& s : routines_)
        if (!s->Finished()) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& s : routines_) {
        s->stopped = true;
        if (!s->running) Release(*s);
    }
    // Cleared from inside a routine: the states stay until the frame's pass is over.
    if (ticking_ > 0) parked_.insert(parked_.end(), routines_.begin(), routines_.end());
    routines_.clear();
}

}  // namespace engine
