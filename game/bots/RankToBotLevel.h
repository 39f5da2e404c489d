#pragma once
// One row of the rank table: the medals a rank costs and the strongest bot it meets.
#include <cstdint>

namespace game {

struct RankToBotLevel {
    std::int32_t rank = 0;
    std::int32_t medalLevel = 0;  // medals from the previous rank to this one
    std::int32_t medalTotal = 0;  // lifetime medals that reach this rank
    std::int32_t botLevel = 0;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("rank", &RankToBotLevel::rank, {1, 1000});
        f.Field("medalLevel", &RankToBotLevel::medalLevel, {0, 1000000});
        f.Field("medalTotal", &RankToBotLevel::medalTotal, {0, 1000000});
        f.Field("botLevel", &RankToBotLevel::botLevel, {0, 1000});
    }

    bool operator==(const RankToBotLevel&) const = default;
};

}  // namespace game
