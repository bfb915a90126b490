#pragma once

#include "engine/core/Object.h"

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace qb {

namespace detail {
// How a value is kept inside a box. Scene objects are held by weak handle so
// a handler never reads a destroyed one; text is always std::string and
// floating point always float, so poster and handler agree on the type
// whatever literal the poster wrote.
template <class T, class = void>
struct BoxStorage {
  using Stored = T;
  static const T& Wrap(const T& v) { return v; }
  static T&& Wrap(T&& v) { return std::move(v); }
  static T Unwrap(const Stored& s) { return s; }
};

template <class U>
struct BoxStorage<U*, std::enable_if_t<std::is_base_of_v<eng::Object, std::remove_const_t<U>>>> {
  using Object = std::remove_const_t<U>;
  using Stored = eng::Ref<Object>;
  static Stored Wrap(U* v) { return Stored(const_cast<Object*>(v)); }
  static U* Unwrap(const Stored& s) { return s.get(); }
};

template <class U>
struct BoxStorage<eng::Ref<U>> {
  using Stored = eng::Ref<U>;
  static Stored Wrap(const Stored& v) { return v; }
  static Stored Unwrap(const Stored& s) { return s; }
};

template <>
struct BoxStorage<const char*> {
  using Stored = std::string;
  static Stored Wrap(const char* v) { return v ? std::string(v) : std::string(); }
};

template <>
struct BoxStorage<char*> : BoxStorage<const char*> {};

template <>
struct BoxStorage<std::string_view> {
  using Stored = std::string;
  static Stored Wrap(std::string_view v) { return std::string(v); }
};

template <>
struct BoxStorage<double> {
  using Stored = float;
  static Stored Wrap(double v) { return static_cast<float>(v); }
};
}  // namespace detail

// One parameter of a notification: any value (scene objects, booleans, 32-
// and 64-bit integers, floats, vectors, strings, enum values). Read it back
// with the type the notification table names; asking for another type gives
// that type's default, so a handler never crashes on a poster's mistake.
class Boxed {
 public:
  Boxed() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Boxed>>>
  Boxed(T&& value)  // NOLINT: boxing is meant to be implicit
      : value_(detail::BoxStorage<std::decay_t<T>>::Wrap(std::forward<T>(value))) {}

  bool has_value() const { return value_.has_value(); }
  const std::type_info& type() const { return value_.type(); }

  template <class T>
  bool Is() const {
    return std::any_cast<typename detail::BoxStorage<T>::Stored>(&value_) != nullptr;
  }

  template <class T>
  T As() const {
    using Storage = detail::BoxStorage<T>;
    const auto* stored = std::any_cast<typename Storage::Stored>(&value_);
    if (!stored) return T{};
    if constexpr (requires(const typename Storage::Stored& s) { Storage::Unwrap(s); }) {
      return Storage::Unwrap(*stored);
    } else {
      return static_cast<T>(*stored);
    }
  }

 private:
  std::any value_;
};

}  // namespace qb
