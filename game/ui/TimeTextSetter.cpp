/*
 * Start binds the label, subscribes to the seconds cell and draws once; after that Refresh runs on
 * the cell's notifications, with no per-frame update. Refresh keeps two separate memories, one for
 * the text and one for the countdown tick, so either can act without the other. OnDestroy ends the
 * subscription.
 */
#include "game/ui/TimeTextSetter.h"

#include <cstdio>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Graphic.h"

namespace game {

PB_COMPONENT(TimeTextSetter);

std::string TimeTextSetter::Format(float seconds) {
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char out[16];
    // Minutes wrap at the hour: 75.9 seconds gives 01:15, and 3600 gives 00:00.
    std::snprintf(out, sizeof out, "%02d:%02d", (whole / 60) % 60, whole % 60);
    return out;
}

void TimeTextSetter::Start() {
    prevTime = 0;
    text = gameObject()->GetComponent<engine::Text>();
    if (engine::Text* t = text.Get()) t->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // The lambda captures this, so the listener is registered under the same key that OnDestroy
    // removes.
    floatRef.AddListener(this, [this](const float&) { Refresh(); });
    Refresh();
}

void TimeTextSetter::OnDestroy() {
    floatRef.RemoveListener(this);
}

void TimeTextSetter::Refresh() {
    const float v = floatRef.Value();
    engine::Text* t = text.Get();
    // The label shows whole seconds: it is written again only when they change.
    const int shown = v > 0.0f ? static_cast<int>(v) : 0;
    // A different label object gets the text even within the same second.
    if (t != nullptr && (shown != shownSeconds_ || t->objectId() != shownOn_)) {
        t->text = Format(v);
        shownSeconds_ = shown;
        shownOn_ = t->objectId();
    }
    const int whole = static_cast<int>(v);
    // Falling from 11.2 to 10.4 stores 10 without a tick, so 10.0 stays silent and 9.9 gives the
    // first one.
    if (v <= kCountdownSeconds && whole != prevTime) {
        if (t != nullptr) t->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        engine::Audio::PlaySound("Countdown");
    }
    // Stored above the limit too, so the countdown compares with the previous value whatever it
    // was.
    prevTime = whole;
}

}  // namespace game
