#pragma once
// Multicast event: listeners run in the order they were added. A listener may add or
// remove listeners (itself included) while the event is being invoked; removed listeners
// are skipped, added ones run from the next invocation on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener with no owner; it can only be removed by RemoveAll or by the token.
    std::uint64_t Add(Handler handler) { return Add(nullptr, std::move(handler)); }

    // Adds a listener keyed by its owner, so Remove(owner) takes it away again.
    std::uint64_t Add(const void* owner, Handler handler) {
        const std::uint64_t token = ++lastToken_;
        listeners_.push_back({owner, token, std::move(handler)});
        return token;
    }

    // Removes every listener added with this owner (nothing happens for an unknown owner).
    void Remove(const void* owner) {
        if (owner == nullptr) return;
        for (auto& l : listeners_)
            if (l.owner == owner) l.handler = nullptr;
        Compact();
    }

    void RemoveToken(std::uint64_t token) {
        for (auto& l : listeners_)
            if (l.token == token) l.handler = nullptr;
        Compact();
    }

    void RemoveAll() {
        for (auto& l : listeners_) l.handler = nullptr;
        Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (!listeners_[i].handler) continue;
            // Copy so that a listener removing itself does not destroy the running callable.
            Handler h = listeners_[i].handler;
            h(args...);
        }
        --depth_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& l : listeners_)
            if (l.handler) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

  private:
    struct Listener {
        const void* owner;
        std::uint64_t token;
        Handler handler;
    };

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.handler; });
    }

    std::vector<Listener> listeners_;
    std::uint64_t lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace engine
