#pragma once
// Resumable routines on C++20 coroutines.
//
// A routine is a coroutine returning Routine. It is started by a component
// (Component::StartCoroutine), runs at once up to its first wait, and is then resumed by
// the frame loop after the frame hooks, once its wait is over. It can wait for:
//   co_await NextFrame{};                      one frame
//   co_await WaitForSeconds{s};                s seconds of game time (scaled)
//   co_await WaitForSecondsRealtime{s};        s seconds of real time
//   co_await WaitWhile{pred}; / WaitUntil{pred};  checked at once, then every frame
//   co_await OtherRoutine(...);               runs the other routine to its end first
//   co_await handle;                          waits for a routine started elsewhere
// Shared wait objects (a cached `const WaitForSeconds&`) may be awaited by any number of
// routines: a wait records its deadline in the awaiting routine, not in the wait object.
//
// A routine belongs to its component: it stops when the component's object is deactivated
// or destroyed, or when stopped through its handle or StopAllCoroutines. A stopped routine
// never resumes; its frame is destroyed at the next safe point.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class RoutineState;

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Predicate waits. GCC 12 destroys the temporaries of a co_await expression twice, so
// these hold their predicate through a plain pointer (destroying the wait itself does
// nothing) and the awaiting routine takes the predicate over when it awaits. A wait is
// meant to be awaited once; one that is never awaited leaks its predicate.
// For the same reason, a lambda written inside a co_await must capture only references,
// pointers and plain values; when it must own something (a shared pointer, a string),
// name the wait first:  engine::WaitUntil w{[p] { return p->done; }};  co_await w;
struct PredicateWait {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> PredicateWait(
        F&& f)  // NOLINT: written inline as WaitUntil{[..] { .. }}
        : predicate(new std::function<bool()>(std::forward<F>(f))) {}
    // Hands the predicate to the caller (empty once taken).
    std::function<bool()> Take() const {
        if (predicate == nullptr) return {};
        std::function<bool()> out = std::move(*predicate);
        delete predicate;
        predicate = nullptr;
        return out;
    }
    mutable std::function<bool()>* predicate;
};
struct WaitWhile : PredicateWait {
    using PredicateWait::PredicateWait;
};
struct WaitUntil : PredicateWait {
    using PredicateWait::PredicateWait;
};

// A started routine, seen from outside. Safe to keep after the routine ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<RoutineState>& state)
        : state_(state), raw_(state.get()) {}

    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

  private:
    friend class RoutineScheduler;
    // Asked as a weak reference is (Weak<T>): while the state has an owner it is still
    // there to be read through the plain pointer, without taking a share of it. Routines
    // run on the frame loop's thread only.
    std::weak_ptr<RoutineState> state_;
    RoutineState* raw_ = nullptr;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, While, Until, Handle };
    Kind kind = Kind::None;
    double deadline = 0.0;
    std::function<bool()> predicate;
    RoutineHandle handle;

    // Back to no wait, then of the given kind. Only a predicate or handle wait holds
    // something to let go of; the others (a frame, some seconds) are a kind and a number,
    // so a routine's every step stays cheap.
    void Become(Kind next) {
        if (kind == Kind::While || kind == Kind::Until) predicate = nullptr;
        if (kind == Kind::Handle) handle = RoutineHandle();
        kind = next;
        deadline = 0.0;
    }
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        RoutineState* state = nullptr;  // set on the outermost routine only

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(const WaitForSeconds& w);
        WaitAwaiter await_transform(const WaitForSecondsRealtime& w);
        WaitAwaiter await_transform(const WaitWhile& w);
        WaitAwaiter await_transform(const WaitUntil& w);
        WaitAwaiter await_transform(const RoutineHandle& h);

        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child || child.done(); }
            bool await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

// One started routine: its coroutine and its owner.
class RoutineState {
  public:
    Routine::Handle root;
    Component* owner = nullptr;
    std::string debugName;
    bool stopped = false;
    bool running = false;  // inside resume right now
    std::uint64_t order = 0;
    // While the game clock is below this, the innermost wait (some seconds of game time)
    // is surely not over and the frame's pass does not resume the routine (set after each
    // resume; minus infinity for every other wait).
    double asleepBelow = -std::numeric_limits<double>::infinity();

    bool Finished() const { return stopped || !root || root.done(); }
};

inline bool RoutineHandle::IsRunning() const {
    return !state_.expired() && !raw_->Finished();
}

// Every started routine of the program, resumed once per frame in the order started.
class RoutineScheduler {
  public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string debugName);
    // Resumes every routine whose wait is over; routines started during the pass run their
    // first step at once and are next resumed on the following frame.
    static void Tick();
    static void StopAll(const Component* owner);
    static std::size_t ActiveCount();
    // Drops every routine (tests, shutdown).
    static void Clear();

  private:
    static bool Advance(Routine::Handle h);
    static void Resume(RoutineState& state);
    static void Release(RoutineState& state);
    static inline std::vector<std::shared_ptr<RoutineState>> routines_;
    static inline std::vector<std::shared_ptr<RoutineState>> parked_;  // see Clear
    static inline int ticking_ = 0;                                    // inside Tick
    static inline std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
