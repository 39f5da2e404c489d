#pragma once
// Shared value cells. A Variable is a value several components share and observe; a Ref
// is what a component holds: either its own constant or a link to a Variable.
//  - Reading gives the constant or the linked variable's value.
//  - Writing a linked Ref writes the variable, which notifies its listeners; writing an
//    unlinked Ref stores the constant (there is nobody to notify).
//  - Listeners attach to the linked variable; adding the same owner twice has no effect.
//  - Copying a Ref copies its constant and flag; a linked Ref's copy gets its own clone of
//    the variable, so the two never affect each other.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Variable {
  public:
    using Listener = std::function<void(const T&)>;

    Variable() = default;
    explicit Variable(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }

    void SetValue(const T& value) {
        value_ = value;
        Notify();
    }

    // Same owner twice: no effect. Listeners run in the order they were added.
    void AddListener(const void* owner, Listener listener) {
        for (const auto& l : listeners_)
            if (l.owner == owner && l.alive) return;
        listeners_.push_back({owner, std::move(listener), true});
    }

    void RemoveListener(const void* owner) {
        for (auto& l : listeners_)
            if (l.owner == owner) l.alive = false;
        Compact();
    }

    void RemoveAllListeners() {
        for (auto& l : listeners_) l.alive = false;
        Compact();
    }

    std::size_t ListenerCount() const {
        return std::count_if(listeners_.begin(), listeners_.end(),
                             [](const Entry& e) { return e.alive; });
    }

    // A fresh variable with the same value and no listeners.
    std::shared_ptr<Variable> Clone() const { return std::make_shared<Variable>(value_); }

  private:
    struct Entry {
        const void* owner;
        Listener listener;
        bool alive;
    };

    void Notify() {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (!listeners_[i].alive) continue;
            Listener l = listeners_[i].listener;
            l(value_);
        }
        --depth_;
        Compact();
    }

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
    }

    T value_{};
    std::vector<Entry> listeners_;
    int depth_ = 0;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T constant) : constant_(std::move(constant)) {}  // NOLINT: a constant converts implicitly
    explicit Ref(std::shared_ptr<Variable<T>> variable)
        : useConstant_(false), variable_(std::move(variable)) {}

    Ref(const Ref& other)
        : useConstant_(other.useConstant_),
          constant_(other.constant_),
          variable_(other.variable_ ? other.variable_->Clone() : nullptr) {}
    Ref& operator=(const Ref& other) {
        if (this == &other) return *this;
        useConstant_ = other.useConstant_;
        constant_ = other.constant_;
        variable_ = other.variable_ ? other.variable_->Clone() : nullptr;
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    bool IsLinked() const { return !useConstant_ && variable_ != nullptr; }

    const T& Value() const { return IsLinked() ? variable_->Value() : constant_; }
    operator const T&() const { return Value(); }  // NOLINT: reads like the value

    void SetValue(const T& value) {
        if (IsLinked())
            variable_->SetValue(value);
        else
            constant_ = value;
    }
    Ref& operator=(const T& value) {
        SetValue(value);
        return *this;
    }

    // Links this reference to a shared variable (made on demand), keeping the current value.
    Variable<T>& Link() {
        if (!variable_) variable_ = std::make_shared<Variable<T>>(constant_);
        useConstant_ = false;
        return *variable_;
    }
    void LinkTo(std::shared_ptr<Variable<T>> variable) {
        variable_ = std::move(variable);
        useConstant_ = variable_ == nullptr;
    }
    const std::shared_ptr<Variable<T>>& SharedVariable() const { return variable_; }

    // Listeners attach to the linked variable; on an unlinked reference there is nothing
    // that could notify them, so they are not kept.
    void AddListener(const void* owner, typename Variable<T>::Listener listener) {
        if (IsLinked()) variable_->AddListener(owner, std::move(listener));
    }
    void RemoveListener(const void* owner) {
        if (variable_) variable_->RemoveListener(owner);
    }

  private:
    bool useConstant_ = true;
    T constant_{};
    std::shared_ptr<Variable<T>> variable_;
};

using IntRef = Ref<int>;
using FloatRef = Ref<float>;
using BoolRef = Ref<bool>;
using StringRef = Ref<std::string>;

class GameObject;

// A shared list of scene objects (for example the live frogs), with change listeners.
class ObjectCollection {
  public:
    using Listener = std::function<void()>;

    void Add(GameObject* item) {
        items_.push_back(item);
        Notify();
    }
    bool Remove(GameObject* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        Notify();
        return true;
    }
    void Clear() {
        items_.clear();
        Notify();
    }
    bool Contains(const GameObject* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    std::size_t Count() const { return items_.size(); }
    const std::vector<GameObject*>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void AddListener(const void* owner, Listener listener) {
        for (const auto& l : listeners_)
            if (l.first == owner) return;
        listeners_.emplace_back(owner, std::move(listener));
    }
    void RemoveListener(const void* owner) {
        std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
    }

  private:
    void Notify() {
        auto copy = listeners_;
        for (auto& l : copy) l.second();
    }

    std::vector<GameObject*> items_;
    std::vector<std::pair<const void*, Listener>> listeners_;
};

}  // namespace engine
