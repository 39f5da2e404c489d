// Counts heap allocations while the manager updates: a warmed-up game must not allocate per
// frame for its tweens. The global operator new of this test program counts only while a
// test asks it to.
#include <gtest/gtest.h>

// GCC takes this program's own operator delete for a mismatch of the operator new it
// replaces once they are inlined together (optimised builds such as the sanitize preset).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

#include "engine/tween/TweenManager.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

TEST(TweenAllocation, UpdateAndSlotReuseDoNotAllocate) {
    TweenManager tweens;
    float values[16] = {};
    Vec3 position(0.0f);
    int finished = 0;
    auto startWave = [&] {
        for (float& v : values)
            tweens.To([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 0.2f)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([&finished] { ++finished; });
        tweens.Jump([&] { return position; }, [&](const Vec3& p) { position = p; }, Vec3(1), 1.0f,
                    2, 0.3f);
        tweens.Punch([&] { return position; }, [&](const Vec3& p) { position = p; }, Vec3(1), 0.3f);
    };
    startWave();  // warm-up: slots and free lists reach their size
    for (int i = 0; i < 40; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    ASSERT_EQ(tweens.ActiveCount(), 0u);

    startWave();  // small captures fit in std::function, so a new wave needs nothing new
    allocations = 0;
    counting = true;
    for (int i = 0; i < 40; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(finished, 32);
    EXPECT_EQ(tweens.SlotCount(), 18u);
}

}  // namespace
}  // namespace engine
