/*
 * Eases a slider towards the record's stamina divided by its maxStamina. Init picks the record and
 * listens to both cells, and a change in either goes through UpdateBar, which replaces the running
 * tween with one to the new goal.
 */
#include "game/match/UI_Stamina.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Controls.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameManager.h"

namespace game {

PB_COMPONENT(UI_Stamina);

engine::Slider* UI_Stamina::slider() const {
    if (!sliderPath.empty())
        if (engine::Transform* t = transform().Find(sliderPath))
            return t->gameObject()->GetComponent<engine::Slider>();
    return gameObject()->GetComponentInChildren<engine::Slider>(true);
}

float UI_Stamina::Fill(float stamina, float maxStamina) {
    // The negated test also catches a NaN ceiling. With a ceiling of 120, a stamina of 30 gives
    // 0.25 and one of 150 is clamped to 1.
    if (!(maxStamina > 0.0f)) return 0.0f;
    return std::clamp(stamina / maxStamina, 0.0f, 1.0f);
}

void UI_Stamina::Init() {
    std::shared_ptr<CharactorData_SO> record = data;
    if (!record)
        if (GameManager* manager = GameManager::Instance()) record = manager->playerData;
    data = std::move(record);
    if (!data) return;
    ListenCell(data->maxStamina, this, [this](const float&) { UpdateBar(); });
    ListenCell(data->stamina, this, [this](const float&) { UpdateBar(); });
    UpdateBar();
}

void UI_Stamina::UpdateBar() {
    engine::Slider* bar = slider();
    if (bar == nullptr || !data) return;
    // The old tween is stopped first, or two would write the same slider; the new one starts from
    // the value on screen, so the bar does not jump.
    tween_.Kill();
    tween_ = engine::TweenManager::Instance()
                 .To([bar] { return bar->value(); }, [bar](const float& v) { bar->setValue(v); },
                     Fill(data->stamina.Value(), data->maxStamina.Value()), kTweenSeconds)
                 .SetLink(*bar);
}

void UI_Stamina::StopListening() {
    if (!data) return;
    data->maxStamina.RemoveListener(this);
    data->stamina.RemoveListener(this);
}

void UI_Stamina::OnDestroy() {
    StopListening();
    tween_.Kill();
    Singleton<UI_Stamina>::OnDestroy();
}

}  // namespace game
