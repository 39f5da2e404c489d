/*
 * Keeps at most one name tag item for the frog: Show emits it and hands it the root, Hide gives it
 * up.
 */
#include "game/characters/CharactorInfo.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/characters/IFrogNameTag.h"
#include "game/characters/ItemEmit.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(CharactorInfo);
PB_STATE_ACTION(CharactorInfo, Show);
PB_STATE_ACTION(CharactorInfo, Hide);

void CharactorInfo::Show() {
    // Repeated Show calls keep the tag already there.
    if (frogUI_.Get() != nullptr) return;
    Item* tag = EmitItemById(ItemID::FrogUI);
    if (tag == nullptr) return;
    frogUI_ = tag;
    if (auto* nameTag = tag->gameObject()->GetComponent<IFrogNameTag>()) nameTag->SetData(root);
}

void CharactorInfo::Hide() {
    KillIfLive(frogUI_.Get());
    frogUI_.Reset();
}

void CharactorInfo::OnDestroy() {
    // The tag is an item of its own, so a frog destroyed while showing it must release it here.
    Hide();
    BaseCharactorModule::OnDestroy();
}

}  // namespace game
