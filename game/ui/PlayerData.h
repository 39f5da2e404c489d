#pragma once
// One fake user of the "fakeuser" resource: a display name and a country code.
#include <string>

namespace game {

struct PlayerData {
    std::string name;
    std::string cc;  // matched exactly against the flag table

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("name", &PlayerData::name);
        f.Field("cc", &PlayerData::cc);
    }
};

}  // namespace game
