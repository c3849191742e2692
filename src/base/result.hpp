// The result type that crosses every module border: a value or a failure text.
// Failures are ordinary values, never exceptions; callers test them and pass
// them on with OAK_TRY / OAK_ASSIGN_OR_RETURN.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace oak {

// A failure text, as the system's messages are worded.
struct Failure {
  std::string message;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const std::string& error() const& {
    assert(!ok());
    return std::get<1>(state_).message;
  }
  std::string error() && {
    assert(!ok());
    return std::move(std::get<1>(state_).message);
  }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure.message)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const& {
    assert(!ok_);
    return failure_;
  }
  std::string error() && {
    assert(!ok_);
    return std::move(failure_);
  }

 private:
  std::string failure_;
  bool ok_ = true;
};

using Status = Result<void>;

}  // namespace oak

#define OAK_CONCAT_INNER(a, b) a##b
#define OAK_CONCAT(a, b) OAK_CONCAT_INNER(a, b)

// Returns the failure of `expr` from the enclosing function.
#define OAK_TRY(expr)                                                        \
  do {                                                                       \
    auto&& oak_try_result_ = (expr);                                         \
    if (!oak_try_result_) return ::oak::Failure{std::move(oak_try_result_).error()}; \
  } while (0)

// `OAK_ASSIGN_OR_RETURN(auto docs, load(...));` declares `docs` from the value of
// the result, or returns its failure from the enclosing function.
#define OAK_ASSIGN_OR_RETURN(lhs, expr) OAK_ASSIGN_OR_RETURN_IMPL(OAK_CONCAT(oak_result_, __LINE__), lhs, expr)
#define OAK_ASSIGN_OR_RETURN_IMPL(tmp, lhs, expr)             \
  auto tmp = (expr);                                          \
  if (!tmp) return ::oak::Failure{std::move(tmp).error()};    \
  lhs = std::move(tmp).value()
