/*
 * Keeps an object's local scale in step with the record's scale cell. Init applies the present
 * value at once and starts listening; later changes go through OnScaleChanged, which replaces the
 * running tween with a new one.
 */
#include "game/characters/CharactorScale.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"

namespace game {

PB_COMPONENT(CharactorScale);

void CharactorScale::Init() {
    if (!target && root != nullptr) target = root->gameObject();
    engine::GameObject* t = target.Get();
    if (t == nullptr || !data) return;
    // A tween still running from before would overwrite the scale set on the next line.
    resize_.Kill();
    t->transform().setLocalScale(engine::Vec3(data->scale.Value()));
    ListenCell(data->scale, this, [this](const float&) { OnScaleChanged(); });
}

void CharactorScale::OnDestroy() {
    resize_.Kill();
    if (data) data->scale.RemoveListener(this);
    BaseCharactorModule::OnDestroy();
}

void CharactorScale::OnScaleChanged() {
    engine::GameObject* t = target.Get();
    if (t == nullptr || !data) return;
    resize_.Kill();
    resize_ = engine::TweenLocalScale(t->transform(), data->scale.Value(), kResizeSeconds);
}

}  // namespace game
