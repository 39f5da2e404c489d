#pragma once
// One country of the "dataFlag" resource.
#include <string>

namespace game {

struct CodeInfo {
    std::string name;
    std::string code;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("name", &CodeInfo::name);
        f.Field("code", &CodeInfo::code);
    }
};

}  // namespace game
