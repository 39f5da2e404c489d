#pragma once
// Records handed along with a state change. Receivers check the kind with dynamic_cast
// (AsData) and ignore a record of another kind.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Item;

struct StateTransferData {
    virtual ~StateTransferData() = default;
};
using TransferDataPtr = std::shared_ptr<const StateTransferData>;

template <class T>
const T* AsData(const TransferDataPtr& data) {
    return dynamic_cast<const T*>(data.get());
}

struct CollectTransferData : StateTransferData {
    explicit CollectTransferData(Item* item);
    engine::Weak<Item> targetItem;
};

struct CollierTransferData : StateTransferData {
    explicit CollierTransferData(engine::Collider* collider);
    engine::Weak<engine::Collider> col;
};

struct EnemyDestinationTransferData : StateTransferData {
    explicit EnemyDestinationTransferData(const engine::Vec3& d) : destination(d) {}
    engine::Vec3 destination;
};

struct PointUpTransferData : StateTransferData {
    enum class Reason : int { Kill_Frog = 0, Collect_Item = 1 };
    PointUpTransferData(int p, Reason r) : point(p), reason(r) {}
    int point;
    Reason reason;
};

struct ComboKillTransferData : StateTransferData {
    explicit ComboKillTransferData(int l) : level(l) {}
    int level;
};

struct StaminaChangeData : StateTransferData {
    explicit StaminaChangeData(float value) : changeValue(value) {}
    // The point of the object's Item as the amount (0 without one).
    explicit StaminaChangeData(const engine::GameObject* obj);
    float changeValue;
};

}  // namespace game
