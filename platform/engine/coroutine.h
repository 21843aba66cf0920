#pragma once
// Timed sequences: C++20 coroutines bound to a behaviour's entity. A sequence runs synchronously up to its
// first wait when it is made, then the engine resumes it (Behaviour::StartCoroutine hands it over); it is
// destroyed (its locals destructed) when its entity is destroyed or deactivated, or when its behaviour
// stops it. Main thread only.
//
// A sequence waits with co_await on WaitSeconds, NextFrame, EndOfFrame, Until(predicate) or another
// sequence (a child): the child runs at once up to its own first wait, the parent goes on when the child
// has finished, and a TaskOf<T> child hands its co_return value to the parent. The engine sees the wait
// of the innermost running child. The examples in tests/platform/engine/coroutine_test.cpp (the same
// ones docs/engine.md shows) are compiled and run there:
//
//   mox::Task Blink() {
//     for (int i = 0; i < 5; ++i) co_await mox::WaitSeconds(0.1f);
//   }
//   mox::TaskOf<int> CountDown(int from) {
//     while (from > 0) {
//       co_await mox::NextFrame();
//       --from;
//     }
//     co_return 3;
//   }
//   mox::Task Chain(bool& ready, int& result) {
//     co_await Blink();
//     result = co_await CountDown(2);
//     co_await mox::Until([&ready] { return ready; });
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace mox {

class Engine;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  std::function<bool()> until;  // WaitKind::Until: tested once a frame until it holds
};

namespace detail {

// What every sequence's promise shares, whatever it returns: its wait, and the chain of sequences that
// await each other (a parent awaits at most one child at a time).
struct PromiseBase {
  WaitRequest wait;
  std::coroutine_handle<> handle;
  PromiseBase* parent = nullptr;  // the sequence that awaits this one
  PromiseBase* child = nullptr;   // the sequence this one awaits

  PromiseBase* Leaf() {
    PromiseBase* p = this;
    while (p->child) p = p->child;
    return p;
  }

  struct FinalAwaiter {
    PromiseBase* self;
    bool await_ready() const noexcept { return false; }
    // A finished child hands control straight back to its parent, which goes on within the same resume.
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept {
      PromiseBase* parent = self->parent;
      if (!parent) return std::noop_coroutine();
      parent->child = nullptr;
      self->parent = nullptr;
      return parent->handle;
    }
    void await_resume() const noexcept {}
  };
  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {this}; }
  void unhandled_exception() { std::terminate(); }
};

template <class T>
struct ResultPromise : PromiseBase {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T Take() { return std::move(*value); }
};
template <>
struct ResultPromise<void> : PromiseBase {
  void return_void() {}
  void Take() {}
};

}  // namespace detail

// A sequence whose co_return gives a T to the sequence that awaits it; Task is the one returning nothing.
// Only a Task can be handed to Behaviour::StartCoroutine.
template <class T>
class TaskOf {
 public:
  struct promise_type : detail::ResultPromise<T> {
    TaskOf get_return_object() {
      auto h = std::coroutine_handle<promise_type>::from_promise(*this);
      this->handle = h;
      return TaskOf(h);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TaskOf() = default;
  TaskOf(TaskOf&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TaskOf& operator=(TaskOf&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~TaskOf() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }

  // Awaiting a child: the parent waits until the child's body has returned.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) const noexcept {
      detail::PromiseBase& p = parent.promise();
      p.child = &child.promise();
      child.promise().parent = &p;
    }
    T await_resume() const { return child.promise().Take(); }
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

 private:
  friend class Engine;
  explicit TaskOf(Handle h) : handle_(h) {}
  // The wait of the innermost sequence that is running, and resuming it.
  const WaitRequest& Wait() const {
    static const WaitRequest none;
    return handle_ ? handle_.promise().Leaf()->wait : none;
  }
  void Resume() {
    if (!Done()) handle_.promise().Leaf()->handle.resume();
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

using Task = TaskOf<void>;

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return request.kind == WaitKind::Until && request.until(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    h.promise().wait = request;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many scaled seconds, and always at least until the next frame. A time scale of 0 holds it.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
  return {{WaitKind::Seconds, seconds, {}}};
}
// Waits until the sequence pass of the next frame.
inline detail::WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0, {}}};
}
// Waits until the end of this frame, after drawing and the GUI.
inline detail::WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0, {}}};
}
// Goes on at once if PREDICATE holds; otherwise it is tested in the sequence pass of every later frame
// (after Update and the delayed calls), and the sequence goes on in the first one where it holds. The
// predicate runs on the main thread and must not outlive what it reads.
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
  return {{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace mox
