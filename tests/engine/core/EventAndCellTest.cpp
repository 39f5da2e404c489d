/*
 * Checks how listeners are told about changes, first on a bare event, then on references that hold
 * either a constant or a linked variable, and last on an object collection. Each test registers a
 * lambda under an owner address, makes changes and compares a log or counter. A reference has to
 * be linked before its listeners can hear of a change, so the order of Link, AddListener and
 * SetValue matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Cell.h"
#include "engine/core/Event.h"

namespace engine {
namespace {

TEST(EventTest, ListenersRunInOrderOfAddingAndMayRemoveThemselves) {
    Event<int> e;
    std::vector<std::string> log;
    int a = 0, b = 0;
    e.Add(&a, [&](int v) {
        log.push_back("a" + std::to_string(v));
        e.Remove(&a);
    });
    e.Add(&b, [&](int v) { log.push_back("b" + std::to_string(v)); });
    // A listener added while an Invoke is running waits for the next one: "added-late" comes after
    // "b2", not after "b1".
    e.Add([&](int v) { e.Add(&log, [&](int) { log.push_back("added-late"); }); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "added-late"}));
    e.RemoveAll();
    e.Invoke(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST(CellTest, LinkedReferenceWritesTheVariableAndNotifiesOnce) {
    FloatRef speed(2.0f);
    Variable<float>& shared = speed.Link();
    int calls = 0;
    int owner = 0;
    speed.AddListener(&owner, [&](const float&) { ++calls; });
    speed.AddListener(&owner, [&](const float&) { ++calls; });  // same owner: no effect
    speed.SetValue(5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(shared.Value(), 5.0f);
}

TEST(CellTest, UnlinkedReferenceStoresItsConstantAndKeepsNoListeners) {
    IntRef point(3);
    int calls = 0;
    point.AddListener(&calls, [&](const int&) { ++calls; });
    point = 7;
    EXPECT_EQ(point.Value(), 7);
    EXPECT_EQ(calls, 0);
}

TEST(CellTest, CopyOfALinkedReferenceGetsItsOwnVariable) {
    IntRef original(1);
    original.Link();
    int calls = 0;
    original.AddListener(&calls, [&](const int&) { ++calls; });
    IntRef copy = original;
    ASSERT_TRUE(copy.IsLinked());
    copy.SetValue(10);
    EXPECT_EQ(original.Value(), 1);
    EXPECT_EQ(copy.Value(), 10);
    EXPECT_EQ(calls, 0) << "the copy's variable has no listeners of the original";
    original.SetValue(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.Value(), 10);
}

TEST(CellTest, TwoReferencesLinkedToOneVariableShareIt) {
    auto v = std::make_shared<Variable<std::string>>("Frog");
    StringRef a(v), b(v);
    a.SetValue("Ana");
    EXPECT_EQ(b.Value(), "Ana");
}

TEST(ObjectCollectionTest, AddRemoveClearNotify) {
    ObjectCollection c;
    int changes = 0;
    c.AddListener(&changes, [&] { ++changes; });
    // Made-up addresses serve as identities here, so the collection must not look inside the
    // objects.
    auto* x = reinterpret_cast<GameObject*>(0x10);
    c.Add(x);
    EXPECT_TRUE(c.Contains(x));
    EXPECT_FALSE(c.Remove(reinterpret_cast<GameObject*>(0x20)));
    EXPECT_TRUE(c.Remove(x));
    c.Clear();
    // Five calls follow the registration that touch the collection, but the count must end at
    // three. Clear finds it already empty.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace engine
