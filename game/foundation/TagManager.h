#pragma once
// The tag text of each TagID.
#include <map>
#include <string>

#include "game/foundation/TagID.h"

namespace game {

class TagManager {
  public:
    // The tag text; "Untagged" for a value outside the table.
    static const std::string& Get(TagID tagID);

    static const std::map<TagID, std::string>& tagDic();
};

}  // namespace game
