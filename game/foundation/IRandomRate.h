#pragma once
// Anything that can be picked by weight (food templates, bot tasks). An element of weight
// 0 is never picked while another element has a positive weight.

namespace game {

class IRandomRate {
  public:
    virtual ~IRandomRate() = default;
    virtual int Rate() const = 0;
};

}  // namespace game
