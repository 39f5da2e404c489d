#pragma once
// The content kit's own helpers: the walking operations of CollectionUtil under the names
// the registry uses, plus transform and text helpers.
#include <string_view>

#include "game/foundation/CollectionUtil.h"

namespace engine {
class Transform;
}

namespace game {

class Utils {
  public:
    template <class C, class F>
    static int Count(const C& collection, F filter) {
        return CollectionUtil::Count(collection, std::move(filter));
    }
    template <class C, class F>
    static void ForEach(C& collection, F action) {
        CollectionUtil::ForEach(collection, std::move(action));
    }
    template <class C, class F>
    static bool Contains(const C& collection, F test) {
        return CollectionUtil::Contains(collection, std::move(test));
    }
    template <class T>
    static std::vector<T> Collect(const AnyList& sequence) {
        return CollectionUtil::Collect<T>(sequence);
    }

    // Local rotation identity, local position zero, local scale one.
    static void Reset(engine::Transform& transform);
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace game
