/*
 * Checks the collection helpers by calling them on small literal collections and comparing the
 * results, without a fixture. The only state that outlives a case is the engine's random
 * generator, which the helpers draw from. Random behaviour is therefore tested in three ways:
 * reseeding to get exact repeats, properties that must hold whatever is drawn, and loose counts
 * over many draws. Several cases pass a typed null pointer in place of a collection, which fixes
 * whether a helper treats a missing collection as empty or as an error.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/IRandomRate.h"
#include "game/foundation/TagID.h"

namespace game {
namespace {

// Rate() returns the stored number unchanged, so a test sets the draw weights directly and
// recognises the winner by name.
struct Weighted : IRandomRate {
    int weight = 0;
    std::string name;
    Weighted(int w, std::string n) : weight(w), name(std::move(n)) {}
    int Rate() const override { return weight; }
};

// The result points into items, so items must outlive it and must not grow while it is in use: a
// reallocation would leave the pointers dangling.
std::vector<Weighted*> Pointers(std::vector<Weighted>& items) {
    std::vector<Weighted*> out;
    for (auto& i : items) out.push_back(&i);
    return out;
}

TEST(CollectionUtilRateTest, WeightedWalkMapsEachDrawToItsElement) {
    std::vector<Weighted> items = {{1, "a"}, {0, "b"}, {3, "c"}};
    auto list = Pointers(items);
    // Draws count from 1. The weights 1, 0, 3 give running totals 1, 1, 4, and a draw goes to the
    // first element whose total reaches it: 1 falls on "a", while 2, 3 and 4 fall on "c". "b" adds
    // nothing to the total and so has no draw of its own.
    const struct {
        int r;
        const char* expected;
    } cases[] = {{1, "a"}, {2, "c"}, {3, "c"}, {4, "c"}};
    for (const auto& c : cases) {
        // The elements are pointers themselves, so the helper returns a pointer to a pointer. The
        // assertion must come before the double dereference, since a draw that matches nothing
        // gives null.
        auto* picked = CollectionUtil::PickByRate(list, c.r);
        ASSERT_NE(picked, nullptr) << c.r;
        EXPECT_EQ((*picked)->name, c.expected) << "r = " << c.r;
    }
    // 5 lies beyond the weight sum of 4, so the walk runs out and gives null instead of settling
    // on the last element.
    EXPECT_EQ(CollectionUtil::PickByRate(list, 5), nullptr);
}

TEST(CollectionUtilRateTest, WeightZeroIsNeverPickedWhileAnotherWeighs) {
    std::vector<Weighted> items = {{1, "a"}, {0, "b"}, {3, "c"}};
    auto list = Pointers(items);
    std::map<std::string, int> counts;
    // No seed is set, so the bounds have to hold for practically any sequence. Shares of 1/4 and
    // 3/4 make about 1000 and 3000 of 4000 draws, with a standard deviation near 27, so limits 300
    // below those means leave ample room.
    for (int i = 0; i < 4000; ++i) ++counts[CollectionUtil::GetRandomRate(list)->name];
    // The map creates a missing key with 0, so a name that was never drawn still reads as 0 here.
    EXPECT_EQ(counts["b"], 0);
    EXPECT_GT(counts["a"], 700);
    EXPECT_GT(counts["c"], 2700);
}

TEST(CollectionUtilRateTest, AllZeroWeightsPickUniformlyAndEmptyPicksNothing) {
    std::vector<Weighted> items = {{0, "a"}, {0, "b"}, {0, "c"}};
    auto list = Pointers(items);
    std::set<std::string> seen;
    // With a sum of 0 there is no weighted draw to make, and the pick falls back to equal chances.
    // The chance that 300 such draws miss one of three names is below 3 * (2/3)^300, which is
    // negligible.
    for (int i = 0; i < 300; ++i) seen.insert(CollectionUtil::GetRandomRate(list)->name);
    EXPECT_EQ(seen.size(), 3u);
    std::vector<Weighted*> empty;
    EXPECT_EQ(CollectionUtil::GetRandomRate(empty), nullptr);
    // The cast supplies the collection type, which a bare nullptr does not carry.
    EXPECT_EQ(CollectionUtil::GetRandomRate(static_cast<std::vector<Weighted*>*>(nullptr)),
              nullptr);
}

TEST(CollectionUtilRandomTest, SeveralPicksAreDistinctAndInCollectionOrder) {
    const std::vector<int> values = {10, 20, 30, 40, 50};
    // Asking for all five leaves only one possible answer in collection order, so the result can
    // be compared exactly without a seed.
    EXPECT_EQ(CollectionUtil::GetRandom(values, 5), values);
    EXPECT_TRUE(CollectionUtil::GetRandom(values, 0).empty());
    EXPECT_TRUE(
        CollectionUtil::GetRandom(static_cast<const std::vector<int>*>(nullptr), 2).empty());
    EXPECT_EQ(CollectionUtil::GetRandom(values, 1).size(), 1u);
    for (int i = 0; i < 50; ++i) {
        auto picked = CollectionUtil::GetRandom(values, 3);
        ASSERT_EQ(picked.size(), 3u);
        // The source values ascend, so a sorted result means collection order was kept, and a set
        // of three means no element was taken twice.
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    }
    // A plain sequence is copied first.
    const std::list<int> seq = {1, 2, 3};
    EXPECT_EQ(CollectionUtil::GetRandom(seq, 3), (std::vector<int>{1, 2, 3}));
}

TEST(CollectionUtilRandomTest, EmptyOrMissingCollectionsPickNothing) {
    // There is no element to hand back, so the helper answers with the element type's default. A
    // caller cannot tell this from a real pick of the enumerator with value 0.
    const std::vector<TagID> none;
    EXPECT_EQ(CollectionUtil::GetRandom(none), TagID::Charactor);  // the value 0
    const std::vector<std::string>* missing = nullptr;
    EXPECT_EQ(CollectionUtil::GetRandom(missing), "");
}

TEST(CollectionUtilRandomTest, OneEngineSeedReproducesTheLockedGenerator) {
    // The draws advance the shared generator, so the seed has to be set again before a sequence
    // can be repeated.
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(CollectionUtil::RandomInt(0, 1000));
        return out;
    };
    engine::Random::Seed(42);
    const auto first = draw();
    engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
    engine::Random::Seed(43);
    // Two seeds agreeing on 20 draws from about a thousand values is practically impossible, so a
    // match would mean that the seed is ignored.
    EXPECT_NE(draw(), first);
    EXPECT_EQ(CollectionUtil::RandomInt(5, 5), 5);
}

TEST(CollectionUtilRandomTest, ShuffleKeepsTheElementsAndFollowsTheEngineSeed) {
    std::vector<int> a(20), b(20);
    // Both vectors start out identical, so with the same seed the same swaps must leave them
    // equal.
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    engine::Random::Seed(7);
    CollectionUtil::Shuffle(a);
    engine::Random::Seed(7);
    // The returned reference is the argument itself: the shuffle works in place and can be
    // chained.
    EXPECT_EQ(&CollectionUtil::Shuffle(b), &b);
    EXPECT_EQ(a, b);
    // Sorting back to 0..19 shows that the shuffle only permuted the values, with none lost or
    // doubled.
    std::sort(a.begin(), a.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[i], i);
}

TEST(CollectionUtilExtremesTest, TiesGoToTheFirstElement) {
    struct P {
        const char* name;
        int score;
        float size;
    };
    // "b" ties with "c" for the largest value and "a" with "d" for the smallest, on the int and
    // the float key alike. A comparison that replaced the best on equality would return "c" and
    // "d".
    const std::vector<P> ps = {{"a", 1, 0.5f}, {"b", 3, 2.0f}, {"c", 3, 2.0f}, {"d", 1, 0.5f}};
    EXPECT_STREQ(CollectionUtil::GetMax(ps, [](const P& p) { return p.score; }).name, "b");
    EXPECT_STREQ(CollectionUtil::GetMax(ps, [](const P& p) { return p.size; }).name, "b");
    EXPECT_STREQ(CollectionUtil::GetMin(ps, [](const P& p) { return p.score; }).name, "a");
    EXPECT_STREQ(CollectionUtil::GetMin(ps, [](const P& p) { return p.size; }).name, "a");
    const std::vector<const P*> none;
    // With no elements the answer is a null pointer. The selector dereferences its argument, so it
    // must not be called on that null.
    EXPECT_EQ(CollectionUtil::GetMax(none, [](const P* p) { return p->score; }), nullptr);
}

TEST(CollectionUtilWalkTest, CountForEachContainsAndMissingCollections) {
    std::vector<int> v = {1, 2, 3, 4};
    EXPECT_EQ(CollectionUtil::Count(v, [](int x) { return x % 2 == 0; }), 2);
    EXPECT_EQ(
        CollectionUtil::Count(static_cast<std::vector<int>*>(nullptr), [](int) { return true; }),
        0);
    int sum = 0;
    CollectionUtil::ForEach(v, [&](int x) { sum += x; });
    EXPECT_EQ(sum, 10);
    // The callback would overwrite the sum with -1, so an unchanged 10 proves it was not called.
    CollectionUtil::ForEach(static_cast<std::vector<int>*>(nullptr), [&](int) { sum = -1; });
    EXPECT_EQ(sum, 10);
    EXPECT_TRUE(CollectionUtil::Contains(v, [](int x) { return x == 3; }));
    EXPECT_FALSE(CollectionUtil::Contains(v, [](int x) { return x == 9; }));
    EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(CollectionUtil::IsNullOrEmpty(v));
    EXPECT_EQ(CollectionUtil::Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(CollectionUtil::Join({}, ", "), "");
}

TEST(CollectionUtilWalkTest, CollectFlattensNestedSequencesAndSkipsOtherTypes) {
    // Nested lists are entered where they stand, so "Hit" and the deeper "Die" come before "Jump".
    // The numbers 3 and 2.5 are of another type and are passed over without an error.
    const AnyList names = {std::string("Attack"), 3,
                           AnyList{std::string("Hit"), AnyList{std::string("Die")}, 2.5},
                           std::string("Jump")};
    EXPECT_EQ(CollectionUtil::Collect<std::string>(names),
              (std::vector<std::string>{"Attack", "Hit", "Die", "Jump"}));
}

// Enumerator over 1..n that starts before its first element, so MoveNext must be called before
// Current. For n = 3 it succeeds at 1, 2 and 3, then fails and leaves at = 4.
struct Counter {
    int n = 0, at = 0;
    bool resetFails = false;
    bool MoveNext() { return ++at <= n; }
    int Current() const { return at; }
    void Reset() {
        if (resetFails) throw std::runtime_error("cannot reset");
        at = 0;
    }
};

TEST(CollectionUtilWalkTest, ToListResetsTheEnumeratorAndIgnoresAFailedReset) {
    Counter c{3};
    EXPECT_EQ(CollectionUtil::ToList(c), (std::vector<int>{1, 2, 3}));
    // The walk leaves at = 4, so 0 shows that Reset ran on the caller's own object and not on a
    // copy.
    EXPECT_EQ(c.at, 0);
    // Reset throws only after the elements have been read, so the finished list must still be
    // returned.
    Counter broken{2, 0, true};
    EXPECT_EQ(CollectionUtil::ToList(broken), (std::vector<int>{1, 2}));
    // A callable that makes the enumerator is accepted as well as the enumerator itself.
    EXPECT_EQ(CollectionUtil::ToList([] { return Counter{2}; }), (std::vector<int>{1, 2}));
}

TEST(CollectionUtilPositionTest, ProgrammingErrorsAndOutOfRangeReads) {
    const std::vector<int> v = {5, 6, 7};
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty;
    EXPECT_EQ(CollectionUtil::Get(v, 1), 6);
    // Indexes past either end read as the default value 0, whereas a null collection throws, as
    // the table below shows.
    EXPECT_EQ(CollectionUtil::Get(v, 3), 0);
    EXPECT_EQ(CollectionUtil::Get(v, -1), 0);
    // Swap returns a changed copy. The source is const and keeps its order, as the next check
    // confirms.
    EXPECT_EQ(CollectionUtil::Swap(v, 0, 2), (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(v, (std::vector<int>{5, 6, 7}));
    EXPECT_THROW(CollectionUtil::Swap(v, 0, 3), std::out_of_range);
    EXPECT_EQ(CollectionUtil::IndexOf(v, 7), 2);
    EXPECT_EQ(CollectionUtil::IndexOf(v, 9), -1);

    // IndexOf treats an empty collection as an error just like a null one, while a value that is
    // merely absent from a filled collection gives -1.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* text;
    } errors[] = {
        {"Get", [&] { CollectionUtil::Get(missing, 0); }, "Collection is null"},
        {"Swap", [&] { CollectionUtil::Swap(missing, 0, 1); }, "Collection is null"},
        {"IndexOf missing", [&] { CollectionUtil::IndexOf(missing, 1); }, "Array is null or empty"},
        {"IndexOf empty", [&] { CollectionUtil::IndexOf(empty, 1); }, "Array is null or empty"},
    };
    for (const auto& e : errors) {
        try {
            e.call();
            // Reached only when the call returned without throwing. An exception of another type
            // is not caught here and fails the test through the framework.
            ADD_FAILURE() << e.what;
        } catch (const CollectionError& err) {
            EXPECT_STREQ(err.what(), e.text) << e.what;
        }
    }
}

TEST(CollectionUtilDictionaryTest, ReadWriteMergeFilterAndReorder) {
    std::map<std::string, int> d = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(CollectionUtil::Get(d, std::string("a")), 1);
    // Reading a missing key must not insert it: a stray "z" with value 0 would survive the filter
    // below and break that comparison.
    EXPECT_EQ(CollectionUtil::Get(d, std::string("z")), 0);
    CollectionUtil::Set(d, "a", 5);
    CollectionUtil::Set(d, "c", 3);
    EXPECT_EQ(d["a"], 5);
    // The helper inserts "n" with 0 and returns a reference into the map, so the += changes the
    // stored value.
    CollectionUtil::GetAndAdd(d, "n") += 4;
    EXPECT_EQ(d["n"], 4);
    // The predicate names what to drop. From a=5, b=2, c=3, n=4 it removes a and n.
    auto filtered = CollectionUtil::RemoveAll(d, [](const std::string&, int v) { return v > 3; });
    EXPECT_EQ(filtered, (std::map<std::string, int>{{"b", 2}, {"c", 3}}));
    // On a shared key the added pairs win, so b changes from 2 to 9. ToDictionary below likewise
    // keeps the later of two equal keys.
    auto merged =
        CollectionUtil::AddPairs(filtered, std::map<std::string, int>{{"b", 9}, {"x", 1}});
    EXPECT_EQ(merged, (std::map<std::string, int>{{"b", 9}, {"c", 3}, {"x", 1}}));
    EXPECT_EQ(CollectionUtil::ToDictionary(std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}),
              (std::map<int, int>{{1, 3}}));
    // The order is random, so the pairs go back into a map, and the list further down is sorted,
    // before comparing contents.
    auto pairs = CollectionUtil::Unsort(d);
    EXPECT_EQ((std::map<std::string, int>(pairs.begin(), pairs.end())), d);
    auto list = CollectionUtil::Unsort(std::vector<int>{1, 2, 3, 4});
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace game
