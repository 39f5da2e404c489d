#include "game/match/SpecialFood.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/match/IItemMarker.h"
#include "game/match/ItemSpawn.h"

namespace game {

PB_COMPONENT(SpecialFood);

void SpecialFood::ShowFx() {
    engine::Transform& t = transform();
    if (auto* fx = ItemSpawn::Emit<WeaponDropFx>(ItemID::Fx_Weapon_Drop)) {
        weaponDropFx_ = fx;
        engine::Transform& ft = fx->transform();
        ft.setPosition(t.position());
        ft.setLocalScale(engine::Vec3(kGlowScale));
        t.SetParent(&fx->weaponTf(), false);
        t.setLocalPosition(engine::Vec3(0.0f));
        t.setLocalRotation(engine::QuatIdentity());
        t.setLocalScale(engine::Vec3(1.0f));
    }
    if (Item* marker = ItemSpawn::Emit<Item>(ItemID::ItemUI)) {
        itemUI_ = marker;
        if (auto* m = dynamic_cast<IItemMarker*>(marker)) m->SetData(id, t);
    }
}

void SpecialFood::OnDespawn() {
    FoodItem::OnDespawn();
    // Killed already when the scene ends everything in one pass.
    if (Item* marker = itemUI_.Get();
        marker != nullptr && std::find(ILiveContent::all.begin(), ILiveContent::all.end(),
                                       marker) != ILiveContent::all.end())
        marker->Kill();
    itemUI_.Reset();
    // Off the glow first, or the pooled glow would carry the pooled food around; a glow
    // that no longer carries the food is not ours any more.
    if (WeaponDropFx* fx = weaponDropFx_.Get(); fx && transform().IsChildOf(&fx->transform())) {
        transform().SetParent(nullptr, true);
        fx->Kill();
    }
    weaponDropFx_.Reset();
}

}  // namespace game
