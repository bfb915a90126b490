#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <new>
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
// Values as small as a handle, a vector or a short string live inside the
// box, so posting them in a fight allocates nothing; bigger ones go on the
// heap.
class Boxed {
 public:
  Boxed() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Boxed>>>
  Boxed(T&& value) {  // NOLINT: boxing is meant to be implicit
    using Stored = typename detail::BoxStorage<std::decay_t<T>>::Stored;
    Emplace<Stored>(detail::BoxStorage<std::decay_t<T>>::Wrap(std::forward<T>(value)));
  }
  Boxed(const Boxed& other) {
    if (other.ops_) other.ops_->copy(*this, other);
  }
  Boxed(Boxed&& other) noexcept {
    if (other.ops_) other.ops_->move(*this, other);
  }
  Boxed& operator=(const Boxed& other) {
    if (this == &other) return *this;
    Boxed copy(other);
    return *this = std::move(copy);
  }
  Boxed& operator=(Boxed&& other) noexcept {
    if (this == &other) return *this;
    reset();
    if (other.ops_) other.ops_->move(*this, other);
    return *this;
  }
  ~Boxed() { reset(); }

  bool has_value() const { return ops_ != nullptr; }
  const std::type_info& type() const { return ops_ ? ops_->type : typeid(void); }

  template <class T>
  bool Is() const {
    return Get<typename detail::BoxStorage<T>::Stored>() != nullptr;
  }

  template <class T>
  T As() const {
    using Storage = detail::BoxStorage<T>;
    const auto* stored = Get<typename Storage::Stored>();
    if (!stored) return T{};
    if constexpr (requires(const typename Storage::Stored& s) { Storage::Unwrap(s); }) {
      return Storage::Unwrap(*stored);
    } else {
      return static_cast<T>(*stored);
    }
  }

 private:
  static constexpr std::size_t kInlineSize = 32;

  template <class S>
  static constexpr bool kInline = sizeof(S) <= kInlineSize && alignof(S) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<S>;

  // What the box does with the value it holds.
  struct Ops {
    const std::type_info& type;
    void (*copy)(Boxed& to, const Boxed& from);
    void (*move)(Boxed& to, Boxed& from);
    void (*destroy)(Boxed& box);
  };

  alignas(std::max_align_t) unsigned char buffer_[kInlineSize];
  const Ops* ops_ = nullptr;

  template <class S>
  S* Ptr() {
    if constexpr (kInline<S>) return std::launder(reinterpret_cast<S*>(buffer_));
    else return *reinterpret_cast<S**>(buffer_);
  }
  template <class S>
  const S* Ptr() const {
    return const_cast<Boxed*>(this)->Ptr<S>();
  }

  template <class S>
  const S* Get() const {
    return ops_ && ops_->type == typeid(S) ? Ptr<S>() : nullptr;
  }

  template <class S, class V>
  void Emplace(V&& value) {
    if constexpr (kInline<S>) new (buffer_) S(std::forward<V>(value));
    else *reinterpret_cast<S**>(buffer_) = new S(std::forward<V>(value));
    ops_ = &OpsOf<S>;
  }

  void reset() {
    if (ops_) ops_->destroy(*this);
    ops_ = nullptr;
  }

  template <class S>
  static inline const Ops OpsOf{
      typeid(S),
      [](Boxed& to, const Boxed& from) { to.Emplace<S>(*from.Ptr<S>()); },
      [](Boxed& to, Boxed& from) {
        if constexpr (kInline<S>) {
          to.Emplace<S>(std::move(*from.Ptr<S>()));
          from.reset();
        } else {
          *reinterpret_cast<S**>(to.buffer_) = from.Ptr<S>();
          to.ops_ = from.ops_;
          from.ops_ = nullptr;
        }
      },
      [](Boxed& box) {
        if constexpr (kInline<S>) box.Ptr<S>()->~S();
        else delete box.Ptr<S>();
      }};
};

}  // namespace qb
