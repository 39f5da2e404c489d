#pragma once
// Random choice and small collection helpers shared by the whole game.
//
// "Missing" collections are null pointers: every operation that accepts a missing
// collection has an overload taking `const C*`; the reference overloads forward to it.
// Operations that pick "nothing" return a value-initialised element (nullptr for pointers,
// the value 0 of an enumeration).
//
// Random draws come from two sources: RandomInt (and everything built on it) draws from
// the locked generator intRandom, which any thread may use; Shuffle draws from the
// engine's generator, main thread only. Both follow the run's seed.
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// A sequence whose elements may themselves be sequences (flattened by Collect).
using AnyList = std::vector<std::any>;

// Raised for programming errors of the collection helpers ("Collection is null", "Array is
// null or empty"); an index outside the collection raises std::out_of_range.
class CollectionError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Something that walks a sequence once: MoveNext() then Current(); Reset() may throw.
template <class E>
concept Enumerator = requires(E& e) {
    { e.MoveNext() } -> std::convertible_to<bool>;
    e.Current();
    e.Reset();
};

class CollectionUtil {
  public:
    // The shared generator and its lock; seeded from the engine's seed on first use and
    // again whenever the engine is reseeded.
    static inline std::mt19937_64 intRandom;
    static inline std::mutex intRandomLock;

    // Uniform integer in [minNum, maxNum); minNum when the range is empty.
    static int RandomInt(int minNum, int maxNum);

    // ---- uniform choice
    template <class C>
    static auto GetRandom(const C* collection) {
        using T = std::ranges::range_value_t<C>;
        if (collection == nullptr) return T{};
        if constexpr (std::ranges::random_access_range<const C>) {
            const auto n = static_cast<int>(std::ranges::size(*collection));
            if (n == 0) return T{};
            return T((*collection)[static_cast<std::size_t>(RandomInt(0, n))]);
        } else {
            // A plain sequence is copied to an array first.
            std::vector<T> copy(std::ranges::begin(*collection), std::ranges::end(*collection));
            return GetRandom(&copy);
        }
    }
    template <std::ranges::range C>
    static auto GetRandom(const C& collection) {
        return GetRandom(&collection);
    }

    // `count` distinct elements, in collection order (the selection is random, the order
    // is not). count must not exceed the size.
    template <class C>
    static auto GetRandom(const C* collection, int count) {
        using T = std::ranges::range_value_t<C>;
        std::vector<T> out;
        if (collection == nullptr || count <= 0) return out;
        if (count == 1) {
            out.push_back(GetRandom(collection));
            return out;
        }
        if constexpr (!std::ranges::random_access_range<const C>) {
            std::vector<T> copy(std::ranges::begin(*collection), std::ranges::end(*collection));
            return GetRandom(&copy, count);
        } else {
            const auto size = static_cast<int>(std::ranges::size(*collection));
            if (count == size) return std::vector<T>(collection->begin(), collection->end());
            // Past the size no set of distinct positions exists: the whole collection is
            // the closest answer, and drawing would never end.
            if (count > size) return std::vector<T>(collection->begin(), collection->end());
            std::vector<bool> marked(static_cast<std::size_t>(size), false);
            for (int picked = 0; picked < count; ++picked) {
                int i;
                do {
                    i = RandomInt(0, size);
                } while (marked[static_cast<std::size_t>(i)]);
                marked[static_cast<std::size_t>(i)] = true;
            }
            for (int i = 0; i < size; ++i)
                if (marked[static_cast<std::size_t>(i)])
                    out.push_back((*collection)[static_cast<std::size_t>(i)]);
            return out;
        }
    }
    template <std::ranges::range C>
    static auto GetRandom(const C& collection, int count) {
        return GetRandom(&collection, count);
    }

    // ---- weighted choice over elements with Rate() (objects or pointers to them)
    template <class E>
    static int RateOf(const E& e) {
        if constexpr (requires { e->Rate(); })
            return e ? e->Rate() : 0;
        else
            return e.Rate();
    }

    // The weighted walk for a drawn r in 1..total: the first element at which r is within
    // the running sum of weights, skipping weight 0. Nothing when the walk ends.
    template <std::ranges::range C>
    static const std::ranges::range_value_t<C>* PickByRate(const C& collection, long long r) {
        long long sum = 0;
        for (const auto& e : collection) {
            const int w = RateOf(e);
            if (w == 0) continue;
            sum += w;
            if (r <= sum) return &e;
        }
        return nullptr;
    }

    template <class C>
    static auto GetRandomRate(const C* collection) {
        using T = std::ranges::range_value_t<C>;
        if (collection == nullptr) return T{};
        long long total = 0;
        for (const auto& e : *collection) total += RateOf(e);
        if (total > 0) {
            const long long top = std::min<long long>(total, std::numeric_limits<int>::max() - 1);
            const int r = RandomInt(1, static_cast<int>(top) + 1);
            if (const T* picked = PickByRate(*collection, r)) return *picked;
        }
        return GetRandom(collection);
    }
    template <std::ranges::range C>
    static auto GetRandomRate(const C& collection) {
        return GetRandomRate(&collection);
    }

    // In-place Fisher-Yates shuffle over the engine's generator.
    template <class L>
    static L& Shuffle(L& list) {
        const auto n = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < n - 1; ++i) {
            const int j = ShuffleIndex(i, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // ---- extremes: the first element with the greatest (smallest) key
    template <class C, class Key>
    static auto GetMax(const C* collection, Key key) {
        using T = std::ranges::range_value_t<C>;
        using K = std::decay_t<std::invoke_result_t<Key&, const T&>>;
        T best{};
        if (collection == nullptr) return best;
        K bestKey = LowestStart<K>();
        for (const auto& e : *collection) {
            const K k = std::invoke(key, e);
            if (k > bestKey) {
                bestKey = k;
                best = e;
            }
        }
        return best;
    }
    template <std::ranges::range C, class Key>
    static auto GetMax(const C& collection, Key key) {
        return GetMax(&collection, std::move(key));
    }
    template <class C, class Key>
    static auto GetMin(const C* collection, Key key) {
        using T = std::ranges::range_value_t<C>;
        using K = std::decay_t<std::invoke_result_t<Key&, const T&>>;
        T best{};
        if (collection == nullptr) return best;
        K bestKey = std::numeric_limits<K>::max();
        for (const auto& e : *collection) {
            const K k = std::invoke(key, e);
            if (k < bestKey) {
                bestKey = k;
                best = e;
            }
        }
        return best;
    }
    template <std::ranges::range C, class Key>
    static auto GetMin(const C& collection, Key key) {
        return GetMin(&collection, std::move(key));
    }

    // ---- walking
    template <class C, class F>
    static int Count(const C* collection, F filter) {
        if (collection == nullptr) return 0;
        int n = 0;
        for (const auto& e : *collection)
            if (filter(e)) ++n;
        return n;
    }
    template <std::ranges::range C, class F>
    static int Count(const C& collection, F filter) {
        return Count(&collection, std::move(filter));
    }
    template <class C, class F>
    static void ForEach(C* collection, F action) {
        if (collection == nullptr) return;
        for (auto& e : *collection) action(e);
    }
    template <std::ranges::range C, class F>
    static void ForEach(C& collection, F action) {
        ForEach(&collection, std::move(action));
    }
    template <class C, class F>
    static bool Contains(const C* collection, F test) {
        if (collection == nullptr) return false;
        for (const auto& e : *collection)
            if (test(e)) return true;
        return false;
    }
    template <std::ranges::range C, class F>
    static bool Contains(const C& collection, F test) {
        return Contains(&collection, std::move(test));
    }

    // Every T of the sequence; nested sequences are walked in place, other elements
    // skipped.
    template <class T>
    static std::vector<T> Collect(const AnyList& sequence) {
        std::vector<T> out;
        CollectInto(sequence, out);
        return out;
    }

    template <Enumerator E>
    static auto ToList(E& enumerator) {
        std::vector<std::decay_t<decltype(enumerator.Current())>> out;
        while (enumerator.MoveNext()) out.push_back(enumerator.Current());
        try {
            enumerator.Reset();
        } catch (...) {
            // Not every enumerator can be reset; the list is complete either way.
        }
        return out;
    }
    template <class F>
    requires Enumerator<std::invoke_result_t<F&>>
    static auto ToList(F enumeratorFunc) {
        auto enumerator = enumeratorFunc();
        std::vector<std::decay_t<decltype(enumerator.Current())>> out;
        while (enumerator.MoveNext()) out.push_back(enumerator.Current());
        return out;
    }

    static std::string Join(const std::vector<std::string>& values, std::string_view separator);

    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || std::ranges::empty(*collection);
    }
    template <std::ranges::range C>
    static bool IsNullOrEmpty(const C& collection) {
        return std::ranges::empty(collection);
    }

    // ---- positions
    template <class C>
    requires std::ranges::random_access_range<const C>
    static auto Get(const C* collection, int index) {
        using T = std::ranges::range_value_t<C>;
        if (collection == nullptr) throw CollectionError("Collection is null");
        if (index < 0 || index >= static_cast<int>(std::ranges::size(*collection))) return T{};
        return T((*collection)[static_cast<std::size_t>(index)]);
    }
    template <class C>
    requires std::ranges::random_access_range<const C>
    static auto Get(const C& collection, int index) { return Get(&collection, index); }

    template <class C>
    static auto Swap(const C* collection, int from, int to) {
        using T = std::ranges::range_value_t<C>;
        if (collection == nullptr) throw CollectionError("Collection is null");
        std::vector<T> copy(std::ranges::begin(*collection), std::ranges::end(*collection));
        const auto n = static_cast<int>(copy.size());
        if (from < 0 || from >= n || to < 0 || to >= n)
            throw std::out_of_range("Index was out of range");
        std::swap(copy[static_cast<std::size_t>(from)], copy[static_cast<std::size_t>(to)]);
        return copy;
    }
    template <std::ranges::range C>
    static auto Swap(const C& collection, int from, int to) {
        return Swap(&collection, from, to);
    }

    template <class C, class V>
    static int IndexOf(const C* array, const V& value) {
        if (array == nullptr || std::ranges::empty(*array))
            throw CollectionError("Array is null or empty");
        int i = 0;
        for (const auto& e : *array) {
            if (e == value) return i;
            ++i;
        }
        return -1;
    }
    template <std::ranges::range C, class V>
    static int IndexOf(const C& array, const V& value) {
        return IndexOf(&array, value);
    }

    // ---- dictionaries
    template <class M>
    requires requires { typename M::mapped_type; }
    static typename M::mapped_type Get(const M& dictionary, const typename M::key_type& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename M::mapped_type{} : it->second;
    }
    template <class M>
    static void Set(M& dictionary, const typename M::key_type& key, typename M::mapped_type value) {
        dictionary.insert_or_assign(key, std::move(value));
    }
    template <class M>
    static typename M::mapped_type& GetAndAdd(M& dictionary, const typename M::key_type& key) {
        return dictionary.try_emplace(key).first->second;
    }

    // A copy of the elements in random order (from intRandom).
    template <std::ranges::range C>
    static auto Unsort(const C& collection) {
        using T = std::ranges::range_value_t<C>;
        std::vector<T> copy(std::ranges::begin(collection), std::ranges::end(collection));
        for (int i = static_cast<int>(copy.size()) - 1; i > 0; --i) {
            const int j = RandomInt(0, i + 1);
            std::swap(copy[static_cast<std::size_t>(i)], copy[static_cast<std::size_t>(j)]);
        }
        return copy;
    }
    // A map keeps its own order, so its random reordering is a list of its pairs.
    template <std::ranges::range M>
    requires requires { typename M::mapped_type; }
    static auto Unsort(const M& dictionary) {
        using P = std::pair<typename M::key_type, typename M::mapped_type>;
        std::vector<P> pairs(dictionary.begin(), dictionary.end());
        return Unsort(pairs);
    }
    // A copy without the pairs for which condition(key, value) holds.
    template <class M, class F>
    static M RemoveAll(const M& dictionary, F condition) {
        M out;
        for (const auto& [k, v] : dictionary)
            if (!condition(k, v)) out.emplace(k, v);
        return out;
    }
    // target with source's pairs added; a key of both takes source's value.
    template <class M>
    static M AddPairs(const M& target, const M& source) {
        M out = target;
        for (const auto& [k, v] : source) out.insert_or_assign(k, v);
        return out;
    }
    template <class K, class V>
    static std::map<K, V> ToDictionary(const std::vector<std::pair<K, V>>& pairs) {
        std::map<K, V> out;
        for (const auto& [k, v] : pairs) out.insert_or_assign(k, v);
        return out;
    }

  private:
    static int ShuffleIndex(int from, int toExclusive);

    template <class K>
    static K LowestStart() {
        if constexpr (std::is_floating_point_v<K>)
            return static_cast<K>(-2147483648.0);
        else
            return std::numeric_limits<K>::lowest();
    }

    template <class T>
    static void CollectInto(const AnyList& sequence, std::vector<T>& out) {
        for (const std::any& e : sequence) {
            if (const T* t = std::any_cast<T>(&e))
                out.push_back(*t);
            else if (const AnyList* nested = std::any_cast<AnyList>(&e))
                CollectInto(*nested, out);
        }
    }

    static inline std::uint64_t intRandomGeneration_ = 0;
    static inline bool intRandomSeeded_ = false;
};

}  // namespace game
