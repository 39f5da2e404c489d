#include "frontend/binding/UiBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/models/Looks.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Canvases of a later sorting layer draw above every canvas of an earlier one.
constexpr int kLayerStride = 100000;
// Name tags sit under every canvas of the game's own; the sticks above them all.
constexpr int kNameTagOrder = -1;
constexpr int kStickOrder = 6 * kLayerStride;

// Pixels per canvas unit of the game's portrait reference, as its canvases scale.
float HudScale(int width, int height) {
    return std::sqrt(static_cast<float>(width) / 1080.0f * static_cast<float>(height) / 1920.0f);
}

TextAlign AlignOf(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return TextAlign::Left;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

// -1 upper, 0 middle, 1 lower.
int RowOf(engine::TextAnchor a) {
    const int i = static_cast<int>(a);
    return i < 3 ? -1 : (i < 6 ? 0 : 1);
}

UiItem Circle(Vec2 centre, float radius, Color color) {
    UiItem u;
    u.kind = UiKind::Rect;
    u.position = centre;
    u.size = Vec2(radius * 2.0f);
    u.cornerRadius = radius;
    u.color = color;
    return u;
}

}  // namespace

UiBinding::UiBinding(const std::string& dataDir) {
    const std::string path = dataDir + "/UiSprites.json";
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("UiBinding: cannot read " + path + "; sprites drawn as plain shapes");
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        engine::Log::Warning("UiBinding: " + path + " is damaged; sprites drawn as plain shapes");
        return;
    }
    for (const auto& [name, entry] : doc["sprites"].items()) {
        SpriteLook look;
        if (entry.contains("color") && entry["color"].is_string())
            if (auto c = ParseColor(entry["color"].get<std::string>())) look.color = *c;
        if (entry.contains("roundness") && entry["roundness"].is_number())
            look.roundness = std::clamp(entry["roundness"].get<float>(), 0.0f, 0.5f);
        sprites_[name] = look;
    }
}

const SpriteLook& UiBinding::LookOf(const std::string& sprite) const {
    // The longest name that starts the sprite's name wins.
    const SpriteLook* best = &defaultLook_;
    size_t bestLength = 0;
    for (const auto& [name, look] : sprites_)
        if (name.size() > bestLength && sprite.compare(0, name.size(), name) == 0) {
            best = &look;
            bestLength = name.size();
        }
    return *best;
}

void UiBinding::AddNameTag(const game::MainCharactor& frog, const Vec3& feet, float height) {
    if (frog.data == nullptr) return;
    Tag t;
    t.head = feet + Vec3(0.0f, 1.25f * height, 0.0f);
    t.name = frog.data->playerName.Value();
    t.color = frog.isBoss    ? Color(1.0f, 0.42f, 0.35f, 1.0f)
              : frog.isEnemy ? Color(1.0f, 1.0f, 1.0f, 1.0f)
                             : Color(1.0f, 0.88f, 0.4f, 1.0f);
    if (!t.name.empty()) tags_.push_back(std::move(t));
}

void UiBinding::Describe(FrameDescription& frame, int width, int height) {
    std::vector<const engine::Canvas*> canvases;
    for (engine::Scene* scene :
         {&engine::SceneManager::PersistentScene(), &engine::SceneManager::ActiveScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>())
                if (c->enabled()) canvases.push_back(c);
    std::stable_sort(
        canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
            return engine::Canvas::SortingLayerIndex(a->sortingLayerName) * kLayerStride +
                       a->sortingOrder <
                   engine::Canvas::SortingLayerIndex(b->sortingLayerName) * kLayerStride +
                       b->sortingOrder;
        });

    frame.canvases.clear();
    DescribeTags(frame, width, height);
    for (const engine::Canvas* c : canvases) {
        UiCanvas out;
        out.sortOrder =
            engine::Canvas::SortingLayerIndex(c->sortingLayerName) * kLayerStride + c->sortingOrder;
        // Items are given in screen pixels, so the canvas is the screen at scale 1.
        out.referenceSize = Vec2(static_cast<float>(width), static_cast<float>(height));
        DescribeCanvas(*c, out, height);
        if (!out.items.empty()) frame.canvases.push_back(std::move(out));
    }
    DescribeSticks(frame, width, height);
    tags_.clear();
}

void UiBinding::DescribeCanvas(const engine::Canvas& canvas, UiCanvas& out, int height) {
    Walk(*canvas.gameObject(), canvas, out, height);
}

void UiBinding::Walk(const engine::GameObject& object, const engine::Canvas& canvas, UiCanvas& out,
                     int height) {
    if (!object.activeInHierarchy()) return;
    if (&object != canvas.gameObject() && object.GetComponent<engine::Canvas>() != nullptr) return;
    if (const auto* rt = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rt->ScreenRect();
        const float scale = canvas.scaleFactor();
        UiItem base;
        base.position = Vec2(r.x, static_cast<float>(height) - r.y - r.height);
        base.size = Vec2(r.width, r.height);
        base.pivot = Vec2(0.0f);
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            const float alpha = engine::CanvasGroup::EffectiveAlpha(*component);
            if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
                UiItem u = base;
                u.kind = UiKind::Rect;
                u.alpha = alpha;
                u.color = image->color;
                const engine::Transform* parent = object.transform().parent();
                const auto* slider =
                    parent ? parent->gameObject()->GetComponent<engine::Slider>() : nullptr;
                if (!image->sprite.empty()) {
                    const SpriteLook& look = LookOf(image->sprite);
                    u.color = u.color * look.color;
                    u.cornerRadius = look.roundness * std::min(u.size.x, u.size.y);
                } else if (slider != nullptr) {
                    u.cornerRadius = 0.5f * std::min(u.size.x, u.size.y);
                }
                if (slider != nullptr && object.name() == "Fill") {
                    u.fill = FillMethod::Horizontal;
                    u.fillAmount = slider->normalizedValue();
                } else if (image->type == engine::ImageType::Filled) {
                    switch (image->fillMethod) {
                        case engine::FillMethod::Horizontal:
                            u.fill = FillMethod::Horizontal;
                            u.fillAmount = image->fillAmount;
                            break;
                        case engine::FillMethod::Radial360:
                            u.fill = FillMethod::Radial;
                            u.fillAmount = image->fillAmount;
                            break;
                        case engine::FillMethod::Vertical: {
                            // Filled from the bottom: the shown part is the lower share.
                            const float shown =
                                u.size.y * std::clamp(image->fillAmount, 0.0f, 1.0f);
                            u.position.y += u.size.y - shown;
                            u.size.y = shown;
                            break;
                        }
                    }
                }
                if (u.color.a * u.alpha > 0.003f && u.size.x > 0.0f && u.size.y > 0.0f)
                    out.items.push_back(u);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
                UiItem u = base;
                u.kind = UiKind::Text;
                u.alpha = alpha;
                u.text = text->text;
                u.fontSize = text->fontSize * scale;
                u.color = text->color;
                u.align = AlignOf(text->alignment);
                if (text->outlineColor.a > 0.0f) {
                    u.outlineColor = text->outlineColor;
                    u.outlineWidth = text->bold ? 0.45f : 0.35f;
                }
                // The renderer centres lines; upper and lower rows keep to that edge.
                const int row = RowOf(text->alignment);
                const float lineBox = std::min(u.size.y, u.fontSize * 1.25f);
                if (row > 0) u.position.y += u.size.y - lineBox;
                if (row != 0) u.size.y = lineBox;
                if (!u.text.empty() && u.color.a * u.alpha > 0.003f) out.items.push_back(u);
            }
        }
    }
    for (const engine::Transform* child : object.transform().children())
        Walk(*child->gameObject(), canvas, out, height);
}

void UiBinding::DescribeTags(FrameDescription& frame, int width, int height) {
    if (tags_.empty()) return;
    UiCanvas out;
    out.sortOrder = kNameTagOrder;
    out.referenceSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    const float scale = HudScale(width, height);
    for (const Tag& t : tags_) {
        const Vec3 at = frame.camera.WorldToScreen(t.head, static_cast<float>(width),
                                                   static_cast<float>(height));
        if (at.z < 0.0f) continue;
        UiItem u;
        u.kind = UiKind::Text;
        u.position = Vec2(at.x, at.y);
        u.size = Vec2(420.0f, 48.0f) * scale;
        u.pivot = Vec2(0.5f, 1.0f);
        u.text = t.name;
        u.fontSize = 30.0f * scale;
        u.color = t.color;
        u.outlineColor = Color(0.08f, 0.1f, 0.16f, 0.95f);
        u.outlineWidth = 0.45f;
        out.items.push_back(u);
    }
    frame.canvases.push_back(std::move(out));
}

void UiBinding::DescribeSticks(FrameDescription& frame, int width, int height) {
    UiCanvas out;
    out.sortOrder = kStickOrder;
    out.referenceSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    for (const char* name : {"Movement", "Jump"}) {
        const engine::VirtualStick* stick = engine::VirtualStick::Find(name);
        if (stick == nullptr || !stick->isActiveAndEnabled() || !stick->isHold()) continue;
        float scale = HudScale(width, height);
        if (const auto* rt = stick->GetComponent<engine::RectTransform>())
            if (const engine::Canvas* c = rt->RootCanvas()) scale = c->scaleFactor();
        const float r = stick->radius * scale;
        const Vec2 centre(stick->centerScreen().x,
                          static_cast<float>(height) - stick->centerScreen().y);
        const Vec2 knob = centre + Vec2(stick->knobOffset().x, -stick->knobOffset().y) * scale;
        out.items.push_back(Circle(centre, r * 1.08f, Color(0.05f, 0.1f, 0.18f, 0.22f)));
        out.items.push_back(Circle(centre, r, Color(1.0f, 1.0f, 1.0f, 0.18f)));
        out.items.push_back(Circle(knob, r * 0.46f, Color(0.08f, 0.12f, 0.2f, 0.35f)));
        out.items.push_back(Circle(knob, r * 0.42f, Color(1.0f, 1.0f, 1.0f, 0.85f)));
    }
    if (!out.items.empty()) frame.canvases.push_back(std::move(out));
}

}  // namespace frontend
