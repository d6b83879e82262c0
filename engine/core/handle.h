#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when code reaches through a reference whose target is gone or was never set.
/// The engine catches it where it dispatches, logs it and ends that step alone.
class EmptyReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Base of everything a handle can point at: scene objects and components. The object
/// owns a life token; handles watch it and read as empty once the object is freed.
class EngineObject {
 public:
  EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  std::weak_ptr<const void> lifeToken() const { return token_; }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

/// A checked reference to an object or component that someone else owns. It never
/// dangles: once the target is destroyed it reads as empty, and `->` on an empty
/// handle throws EmptyReferenceError.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Handle(T* target)          // NOLINT(google-explicit-constructor)
      : target_(target) {
    if (target) token_ = static_cast<const EngineObject*>(target)->lifeToken();
  }
  template <class U>
  requires std::convertible_to<U*, T*> Handle(
      const Handle<U>& other)  // NOLINT(google-explicit-constructor)
      : Handle(other.get()) {}

  /// The target, or nullptr once it is gone.
  T* get() const { return token_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* t = get();
    if (!t) throw EmptyReferenceError("reference to a destroyed or unassigned object");
    return *t;
  }
  /// Handles compare by target identity; two empty handles are equal.
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { *this = Handle(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

/// Dereferences a pointer that must not be null, or throws EmptyReferenceError naming it.
template <class T>
T& require(T* p, const char* what) {
  if (!p) throw EmptyReferenceError(std::string("missing ") + what);
  return *p;
}

}  // namespace engine
