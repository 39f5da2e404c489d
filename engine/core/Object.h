#pragma once
// Base of scene objects and components: a name and a life token, so that Weak<T>
// references notice when the object they point to has been destroyed.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object {
  public:
    Object() : life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
    std::string name_;
    std::shared_ptr<bool> life_;
    bool destroyRequested_ = false;
};

// A reference that turns empty when its object is destroyed.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* ptr)
        : ptr_(ptr),
          life_(ptr ? std::weak_ptr<bool>(ptr->lifeToken()) : std::weak_ptr<bool>()) {}  // NOLINT

    T* Get() const {
        if (ptr_ == nullptr) return nullptr;
        auto life = life_.lock();
        if (!life || !*life || ptr_->destroyRequested()) return nullptr;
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
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
};

}  // namespace engine
