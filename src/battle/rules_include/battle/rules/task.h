// A step of the battle that runs over frames. Every rule or action that
// shows frames, waits ticks or asks a question is a coroutine of this type:
// it suspends where it hands out a frame and the battle scene's frame loop
// resumes it (rules/flow.h). A task starts when it is awaited and hands its
// result (or its exception) to the task that awaited it.
#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace ost {

template <class T = void>
class [[nodiscard]] TBattleTask;

namespace battle_task {

// What every task's promise shares: the task that awaits it, and an
// exception thrown inside it.
struct TPromiseBase {
  std::coroutine_handle<> Continuation;
  std::exception_ptr Error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct TFinal {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      // Back to the task that awaited this one; a task awaited by nobody
      // (the battle's root) returns to whoever resumed it.
      if (auto c = h.promise().Continuation) return c;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  TFinal final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { Error = std::current_exception(); }
};

template <class T>
struct TPromise : TPromiseBase {
  std::optional<T> Value;
  TBattleTask<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    Value.emplace(std::forward<U>(v));
  }
  T Take() {
    if (Error) std::rethrow_exception(Error);
    return std::move(*Value);
  }
};

template <>
struct TPromise<void> : TPromiseBase {
  TBattleTask<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void Take() {
    if (Error) std::rethrow_exception(Error);
  }
};

}  // namespace battle_task

template <class T>
class [[nodiscard]] TBattleTask {
 public:
  using promise_type = battle_task::TPromise<T>;
  using THandle = std::coroutine_handle<promise_type>;

  TBattleTask() = default;
  explicit TBattleTask(THandle h) noexcept : Handle_(h) {}
  TBattleTask(TBattleTask&& o) noexcept : Handle_(std::exchange(o.Handle_, {})) {}
  TBattleTask& operator=(TBattleTask&& o) noexcept {
    if (this != &o) {
      Reset();
      Handle_ = std::exchange(o.Handle_, {});
    }
    return *this;
  }
  TBattleTask(const TBattleTask&) = delete;
  TBattleTask& operator=(const TBattleTask&) = delete;
  ~TBattleTask() { Reset(); }

  // Awaiting a task runs it until it ends; the awaiting task goes on then.
  bool await_ready() const noexcept { return !Handle_ || Handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    Handle_.promise().Continuation = awaiting;
    return Handle_;
  }
  T await_resume() { return Handle_.promise().Take(); }

  // For the loop that drives a root task (rules/flow.h).
  bool Valid() const noexcept { return bool(Handle_); }
  bool Done() const noexcept { return !Handle_ || Handle_.done(); }
  THandle Handle() const noexcept { return Handle_; }
  // The result of a root task that has ended (rethrows what it threw).
  T Result() { return Handle_.promise().Take(); }
  // Destroys the coroutine wherever it stands (the frames of the tasks it
  // awaits go with it: each is owned by the task that awaits it).
  void Reset() noexcept {
    if (Handle_) Handle_.destroy();
    Handle_ = {};
  }

 private:
  THandle Handle_{};
};

namespace battle_task {

template <class T>
TBattleTask<T> TPromise<T>::get_return_object() noexcept {
  return TBattleTask<T>(std::coroutine_handle<TPromise<T>>::from_promise(*this));
}

inline TBattleTask<void> TPromise<void>::get_return_object() noexcept {
  return TBattleTask<void>(std::coroutine_handle<TPromise<void>>::from_promise(*this));
}

}  // namespace battle_task

}  // namespace ost
