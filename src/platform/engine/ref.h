#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace pev::engine {

// A weak reference to an engine object (or to an interface a component implements). It
// reads as null once the object has been destroyed, so code that keeps a reference across
// frames never touches a dead object.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Assign(ptr); }
    Ref(T& obj) { Assign(&obj); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : handle_(other.RawHandle()), ptr_(other.RawPointer()) {}

    T* Get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    void Reset() {
        handle_.reset();
        ptr_ = nullptr;
    }
    // True while the reference names an object that still exists.
    bool IsAlive() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // For conversions between reference types; not for general use.
    const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle_; }
    T* RawPointer() const { return ptr_; }

  private:
    void Assign(T* ptr) {
        if (!ptr) return;
        const Object* obj = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = ptr;
        } else {
            static_assert(std::is_polymorphic_v<T>,
                          "Ref<T> needs an engine object or an interface");
            obj = dynamic_cast<const Object*>(ptr);
        }
        if (!obj) return;
        handle_ = obj->Handle();
        ptr_ = ptr;
    }

    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace pev::engine
