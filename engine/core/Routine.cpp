/*
 * Starts, suspends and ends coroutines. StartRoutine moves the coroutine into a shared
 * RoutineState, registers it with the World and runs it to its first wait. Each co_await parks its
 * wait in the promise, and await_suspend moves it to the state together with the frame number and
 * clock reading.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

RoutineState::~RoutineState() { Destroy(); }

void RoutineState::Destroy() {
  // A coroutine must not be destroyed while it runs, so the call does nothing then; ResumeRoutine
  // calls again once the step has returned.
  if (handle && !running) {
    handle.destroy();
    handle = {};
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type. Nothing leaves this function, so the coroutine reaches its final
    // suspend and a failed routine still wakes its waiters.
    throw;
  } catch (const std::exception& e) {
    if (state) state->error = e.what();
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    if (state) state->error = "unknown exception";
    Log::Error("routine failed: unknown exception");
  }
}

bool Routine::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
  RoutineState* state = promise.state;
  Wait wait = std::move(promise.pending);
  promise.pending = Wait();
  // Returning false goes on without suspending, since a finished or null target leaves nothing to
  // wait for.
  if (wait.kind == Wait::Kind::Routine && (!wait.routine || wait.routine->finished)) return false;
  if (wait.kind == Wait::Kind::Operation && (!wait.operation || wait.operation->isDone)) return false;
  state->waitFrame = Time::frameCount();
  state->waitStart = wait.kind == Wait::Kind::RealSeconds ? Time::realtimeSinceStartup() : Time::time();
  state->wait = std::move(wait);
  return true;
}

Routine::Awaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
  pending = MakeWait(Wait::Kind::Operation);
  pending.operation = op;
  return {*this};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  Component* owner = state ? state->owner.get() : nullptr;
  // The child runs to its first wait inside this call and may already be finished, in which case
  // the parent does not suspend.
  std::shared_ptr<RoutineState> started = StartRoutine(owner, std::move(child)).state();
  pending = MakeWait(Wait::Kind::Routine);
  pending.routine = std::move(started);
  return {*this};
}

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  pending = MakeWait(Wait::Kind::Routine);
  pending.routine = other.state();
  return {*this};
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  Routine::Handle h = routine.release();
  // A raw pointer, because the state destroys the coroutine; a shared one would keep both alive
  // for good.
  h.promise().state = state.get();
  state->handle = h;
  state->owner = owner;
  state->ownerRaw = owner;
  World::Current().AddRoutine(state);
  ResumeRoutine(*state);
  return RoutineHandle(state);
}

void ResumeRoutine(RoutineState& state) {
  if (state.finished || !state.handle) return;
  // A stop requested between steps ends the routine here without running its body again.
  if (state.stopRequested) {
    state.finished = true;
    state.Destroy();
    return;
  }
  state.running = true;
  state.handle.resume();
  state.running = false;
  // A stop requested during the step counts even if the body also ended, so waiters are resumed
  // only after a completed run.
  if (state.handle.done() || state.stopRequested) {
    bool completed = !state.stopRequested;
    state.finished = true;
    state.Destroy();
    // A parent waiting on this routine goes on in the same frame.
    if (completed) World::Current().ResumeWaitersOf(state);
  }
}

}  // namespace eng
