#pragma once
// Base of scene objects and components: a name, a serial id and a life token, so that
// Weak<T> references notice when the object they point to has been destroyed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Unique for the whole process and never reused: tables that remember objects (the pool,
// the renderer's bookkeeping, physics owners) key them by it, since a freed object's
// address is soon handed to a new one.
using ObjectId = std::uint64_t;

class Object {
  public:
    Object() : id_(++lastId_), life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // False once Destroy has been asked for, even before the memory is released at the end
    // of the frame (the same moment the scene stops treating the object as present).
    bool IsAlive() const { return *life_ && !destroyRequested_; }
    bool destroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<bool>& lifeToken() const { return life_; }

  protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    static inline std::atomic<ObjectId> lastId_{0};
    ObjectId id_;
    std::string name_;
    std::shared_ptr<bool> life_;
    bool destroyRequested_ = false;
};

// A reference that turns empty when its object is destroyed.
//
// Asking is cheap: while the life token has an owner (use count above zero) its flag is
// still there to be read through the plain pointer; once the last owner let go the
// reference has expired. The engine is single-threaded, so nothing changes in between.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* ptr)  // NOLINT: a reference is made from the pointer it follows
        : ptr_(ptr),
          life_(ptr ? std::weak_ptr<bool>(ptr->lifeToken()) : std::weak_ptr<bool>()),
          alive_(ptr ? ptr->lifeToken().get() : nullptr) {}

    T* Get() const {
        if (ptr_ == nullptr || life_.expired() || !*alive_ || ptr_->destroyRequested())
            return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
        alive_ = nullptr;
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
    const bool* alive_ = nullptr;  // the token's flag; read only while life_ has not expired
};

}  // namespace engine
