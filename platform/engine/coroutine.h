#pragma once
// Timed sequences: C++20 coroutines bound to a behaviour's entity. A sequence runs synchronously up to its
// first wait when started with Behaviour::StartCoroutine, then the engine resumes it; it is destroyed (its
// locals destructed) when its entity is destroyed or deactivated, or when its behaviour stops it.
//
//   mox::Task Blink() { for (int i = 0; i < 5; ++i) { co_await mox::WaitSeconds{0.1f}; ... } }
#include <coroutine>
#include <exception>
#include <utility>

namespace mox {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Task {
 public:
  struct promise_type {
    WaitRequest wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  WaitRequest Wait() const { return handle_ ? handle_.promise().wait : WaitRequest{}; }
  void Resume() {
    if (!Done()) handle_.resume();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many scaled seconds, and always at least until the next frame. A time scale of 0 holds it.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
  return {{WaitKind::Seconds, seconds}};
}
// Waits until the sequence pass of the next frame.
inline detail::WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0}};
}
// Waits until the end of this frame, after drawing and the GUI.
inline detail::WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0}};
}

}  // namespace mox
