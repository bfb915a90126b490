#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Component;

// An asynchronous operation a routine can wait on: loads of scenes, assets
// and bundles. `progress` runs 0..1; a scene load holds at 0.9 while
// `allowSceneActivation` is false.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::function<void(AsyncOperation&)> completed;

  void Finish() {
    progress = 1.0f;
    isDone = true;
    if (completed) completed(*this);
  }
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Operation, Routine };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<struct RoutineState> routine;
};

inline Wait MakeWait(Wait::Kind kind, double seconds = 0) {
  Wait w;
  w.kind = kind;
  w.seconds = seconds;
  return w;
}
inline Wait NextFrame() { return MakeWait(Wait::Kind::NextFrame); }
inline Wait EndOfFrame() { return MakeWait(Wait::Kind::EndOfFrame); }
inline Wait WaitForSeconds(double s) { return MakeWait(Wait::Kind::ScaledSeconds, s); }
inline Wait WaitForSecondsRealtime(double s) { return MakeWait(Wait::Kind::RealSeconds, s); }
// g++ 12 destroys a lambda temporary made inside a co_await expression twice.
// A predicate that owns something (captures a shared_ptr, a string...) must
// therefore be named first:  auto ready = [sp] { ... }; co_await WaitUntil(ready);
// Predicates that only capture references or plain values may be written inline.
template <class F>
Wait WaitUntil(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                "bind a predicate that owns resources to a name before co_await WaitUntil(name)");
  Wait w = MakeWait(Wait::Kind::Until);
  w.predicate = std::function<bool()>(std::forward<F>(predicate));
  return w;
}
template <class F>
Wait WaitWhile(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                "bind a predicate that owns resources to a name before co_await WaitWhile(name)");
  Wait w = MakeWait(Wait::Kind::Until);
  w.predicate = [p = std::function<bool()>(std::forward<F>(predicate))] { return !p(); };
  return w;
}

class Routine;

// Bookkeeping of one running routine, shared by the scheduler and handles.
struct RoutineState {
  std::coroutine_handle<> handle;
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  Wait wait;
  double waitStart = 0;       // clock reading when the wait began
  std::int64_t waitFrame = 0;  // frame in which it suspended
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  std::string error;

  ~RoutineState();
  void Destroy();
};

// The return type of a routine: a C++20 coroutine that co_awaits Wait values,
// async operations, or other routines (which then run as children).
//
//   Routine Blink() { for (;;) { light->SetActive(!light->activeSelf()); co_await WaitForSeconds(0.5); } }
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Trivially destructible on purpose: the wait itself is parked in the
  // promise (g++ 12 mishandles awaiters that own non-trivial members).
  struct Awaiter {
    promise_type& promise;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Wait pending;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Operands are taken by reference: g++ 12 destroys a by-value parameter of
    // await_transform twice when the operand is a temporary.
    Awaiter await_transform(Wait&& wait) {
      pending = std::move(wait);
      return {*this};
    }
    Awaiter await_transform(const Wait& wait) {
      pending = wait;
      return {*this};
    }
    Awaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    Awaiter await_transform(const std::shared_ptr<Op>& op) {
      return await_transform(std::static_pointer_cast<AsyncOperation>(op));
    }
    Awaiter await_transform(Routine&& child);
    Awaiter await_transform(const class RoutineHandle& other);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names a started routine, for StopCoroutine and for waiting on it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool running() const { return state_ && !state_->finished; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Starts a routine for `owner` (runs it to its first wait). Null owners are
// allowed for engine-internal routines that belong to no component.
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Runs the routine until it waits again; used by the scheduler.
void ResumeRoutine(RoutineState& state);

}  // namespace eng
