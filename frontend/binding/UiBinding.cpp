/*
 * Turns the live canvases of the persistent and the active scene into flat lists of shapes,
 * pictures and texts in screen pixels. Describe sorts the canvases and walks each object tree.
 * Walk passes a DrawState down by value, lets the describing methods append raw items, then runs
 * Finish and OutsideClip over them. Raw items are laid out as if no control were pressed, so
 * Finish must see each of them just once. Held sticks and the gathered previews are added after
 * the walk.
 */
#include "frontend/binding/UiBinding.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/icons/MapIconBaker.h"
#include "frontend/icons/SpritePictures.h"
#include "frontend/models/Looks.h"
#include "game/ui/FloatingLabels.h"
#include "game/ui/FrogPreview.h"
#include "game/ui/LabelText.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Canvases of a later sorting layer draw above every canvas of an earlier one.
constexpr int kLayerStride = 100000;
// The sticks draw above every canvas of the game's own.
constexpr int kStickOrder = 6 * kLayerStride;

// Pixels per canvas unit of the game's portrait reference, as its canvases scale.
float HudScale(int width, int height) {
    // The geometric mean of the two side ratios, so both weigh alike: 2160 x 1920 gives sqrt(2 *
    // 1), about 1.41. DescribeSticks falls back on it when a stick has no root canvas.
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
    // Relies on the anchors being numbered row by row from the top, three to a row: 4 gives 0, the
    // middle row.
    const int i = static_cast<int>(a);
    return i < 3 ? -1 : (i < 6 ? 0 : 1);
}

// The child label of the field that has the focus.
bool IsFocusedFieldText(const engine::GameObject& object) {
    const engine::InputField* field = engine::InputField::Focused();
    if (field == nullptr || object.name() != "Text") return false;
    const engine::Transform* parent = object.transform().parent();
    return parent != nullptr && parent->gameObject() == field->gameObject();
}

// The caret blinks twice a second, on real time so it blinks in paused popups too.
bool CaretShown() {
    return std::fmod(engine::Time::realtimeSinceStartup(), 1.0) < 0.5;
}

// Windows are x, y, width, height, and a width of zero or less means no clip, so the other window
// is returned whole. {0, 0, 100, 100} and {60, 20, 100, 50} meet in {60, 20, 40, 50}.
engine::Vec4 Intersect(const engine::Vec4& a, const engine::Vec4& b) {
    if (a.z <= 0.0f) return b;
    if (b.z <= 0.0f) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // An empty window still clips everything: keep a sliver, not "no clip".
    return {x0, y0, std::max(x1 - x0, 1e-3f), std::max(y1 - y0, 1e-3f)};
}

// The switch the frontend draws for `object`, if it has one.
const engine::Toggle* DrawnSwitch(const engine::GameObject& object) {
    // Walk adds the pill and DescribeGraphics drops the image by this same test, so an object
    // never shows both; a disabled toggle keeps its image.
    const auto* toggle = object.GetComponent<engine::Toggle>();
    return toggle && toggle->drawSwitch && toggle->enabled() ? toggle : nullptr;
}

// How much the objects between the canvas and `object` scale it (a banner popping in).
float ScaleBelowCanvas(const engine::GameObject& object, const engine::Canvas& canvas) {
    // Takes in the object's own scale but stops short of the canvas, whose share comes from
    // scaleFactor(). Only y counts, as the result sizes letters: 1.2 under a parent at 0.5 gives
    // 0.6.
    float k = 1.0f;
    for (const engine::Transform* t = &object.transform(); t != nullptr && t != &canvas.transform();
         t = t->parent())
        k *= t->localScale().y;
    return std::max(k, 0.0f);
}

// How far the objects between the canvas and `object` turn it about the screen's
// normal, clockwise on the screen (a glow spinning behind a cell).
float TurnBelowCanvas(const engine::GameObject& object, const engine::Canvas& canvas) {
    float z = 0.0f;
    for (const engine::Transform* t = &object.transform(); t != nullptr && t != &canvas.transform();
         t = t->parent()) {
        // For a turn about z alone, z and w are the sine and cosine of half the angle, so atan2 is
        // doubled: at 90 degrees both are 0.707 and atan2 yields 45. The sum is in radians.
        const engine::Quat& q = t->localRotation();
        z += 2.0f * std::atan2(q.z, q.w);
    }
    return -z;
}

// A popping banner may grow past the screen's sides: its letters shrink so that its
// longest line stays on the screen.
float FitToScreen(const std::string& text, float fontSize) {
    float widest = 0.0f;
    size_t start = 0;
    while (start <= text.size()) {
        // find gives npos when no newline is left; capped to the size, it puts start one past the
        // end and the loop stops. Uncapped, end + 1 would wrap to 0 and the loop would never end.
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, game::LabelText::EstimateWidth(
                                      std::string_view(text).substr(start, end - start), fontSize));
        start = end + 1;
    }
    // On a screen 1000 wide the room is 940: a line estimated at 1880 with size 80 gets 40. A text
    // that fits is never enlarged.
    const float room = 0.94f * static_cast<float>(engine::Screen::width());
    return widest > room ? fontSize * room / widest : fontSize;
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

bool UiBinding::IsPictureFile(const std::string& sprite) {
    constexpr std::string_view kPng = ".png";
    // The size test rejects a bare ".png" and keeps the subtraction from wrapping on shorter
    // names. The match is case-sensitive.
    return sprite.size() > kPng.size() &&
           sprite.compare(sprite.size() - kPng.size(), kPng.size(), kPng) == 0;
}

// The position is scaled before the offset is added, the order in which Walk composes the two.
// state.clip is already in final pixels and is copied as it is.
void UiBinding::Finish(UiItem& u, const DrawState& state) {
    u.color = u.color * state.tint;
    if (state.scale != 1.0f) {
        u.position = u.position * state.scale + state.offset;
        u.size *= state.scale;
        u.fontSize *= state.scale;
        u.cornerRadius *= state.scale;
    }
    u.clip = state.clip;
}

// Call it after Finish, which sets the clip and the final position. Merely touching an edge counts
// as outside: under a window from y 100 to 400, a row starting at 400 is dropped, one at 390 kept.
bool UiBinding::OutsideClip(const UiItem& u) {
    if (u.clip.z <= 0.0f) return false;
    const Vec2 min = u.position - u.size * u.pivot;
    const Vec2 max = min + u.size;
    return max.x <= u.clip.x || max.y <= u.clip.y || min.x >= u.clip.x + u.clip.z ||
           min.y >= u.clip.y + u.clip.w;
}

UiBinding::UiBinding(const std::string& dataDir) {
    const std::string path = dataDir + "/UiSprites.json";
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("UiBinding: cannot read " + path + "; sprites drawn as plain shapes");
        return;
    }
    // With exceptions turned off by the last argument, bad syntax yields a discarded value, which
    // is no object and so ends in the warning below instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        engine::Log::Warning("UiBinding: " + path + " is damaged; sprites drawn as plain shapes");
        return;
    }
    for (const auto& [name, entry] : doc["sprites"].items()) {
        // Starts from the default look, so a missing field, one of the wrong type or a colour
        // ParseColor refuses keeps its default while the other field still counts.
        SpriteLook look;
        if (entry.contains("color") && entry["color"].is_string())
            if (auto c = ParseColor(entry["color"].get<std::string>())) look.color = *c;
        if (entry.contains("roundness") && entry["roundness"].is_number())
            look.roundness = std::clamp(entry["roundness"].get<float>(), 0.0f, 0.5f);
        sprites_[name] = look;
    }
}

// With "btn" and "btn_red" in the table, "btn_red_big" takes the look of "btn_red"; no match gives
// defaultLook_. The reference points into this binding and must not outlive it.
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

// Order matters here: the floating labels are placed before the walk reads their rectangles, and
// the previews move into the frame last, since Walk is what gathers them in previews_.
void UiBinding::Describe(FrameDescription& frame, int width, int height) {
    std::vector<const engine::Canvas*> canvases;
    for (engine::Scene* scene :
         {&engine::SceneManager::PersistentScene(), &engine::SceneManager::ActiveScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>())
                if (c->enabled()) canvases.push_back(c);
    // Layer and order merge into one key: layer 2 with order 5 gives 200005. Orders must stay
    // below kLayerStride, or a canvas would slip into the next layer. Equal keys keep the order of
    // gathering, persistent scene first.
    std::stable_sort(
        canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
            return engine::Canvas::SortingLayerIndex(a->sortingLayerName) * kLayerStride +
                       a->sortingOrder <
                   engine::Canvas::SortingLayerIndex(b->sortingLayerName) * kLayerStride +
                       b->sortingOrder;
        });

    // The labels over the arena follow their objects on drawn frames only.
    game::FloatingLabels::Place();
    frame.canvases.clear();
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
    previews_.MoveInto(frame);
}

// Each canvas starts from a neutral state, so one nested in a pressed control or a scroll list
// inherits neither the shrink nor the clip.
void UiBinding::DescribeCanvas(const engine::Canvas& canvas, UiCanvas& out, int height) {
    Walk(*canvas.gameObject(), canvas, out, height, DrawState{});
}

// An object's own items come before those of its children. state is a copy, so what this object
// changes reaches its subtree and leaves its siblings alone.
void UiBinding::Walk(const engine::GameObject& object, const engine::Canvas& canvas, UiCanvas& out,
                     int height, DrawState state) {
    if (!object.activeInHierarchy()) return;
    // A nested canvas is left for Describe to walk on its own; going on here would give its
    // objects twice.
    if (&object != canvas.gameObject() && object.GetComponent<engine::Canvas>() != nullptr) return;
    const auto* rt = object.GetComponent<engine::RectTransform>();
    if (rt != nullptr) {
        const engine::Rect r = rt->ScreenRect();
        UiItem base;
        // ScreenRect counts y up from the bottom, items count it down from the top: on a screen
        // 1920 high, a rectangle at y 100 with height 200 has its top at 1620.
        base.position = Vec2(r.x, static_cast<float>(height) - r.y - r.height);
        base.size = Vec2(r.width, r.height);
        base.pivot = Vec2(0.0f);
        // A pressed control shrinks with its children; its state tints them all.
        if (const auto* sel = object.GetComponent<engine::Selectable>()) {
            state.tint = state.tint * sel->StateColor();
            const float k = sel->StateScale();
            if (k != 1.0f) {
                const Vec2 c = base.position + base.size * 0.5f;
                // Scaling by k about c maps p to k * p + (c - c * k). The outer scale applies to
                // that shift, so offset must change before scale does. With c at 100 and k 0.9 the
                // offset is 10: 100 stays put and 50 moves to 55.
                state.offset += state.scale * (c - c * k);
                state.scale *= k;
            }
        }
        const size_t first = out.items.size();
        DescribeGraphics(object, canvas, base, out);
        if (const auto* preview = object.GetComponent<game::FrogPreview>();
            preview && preview->enabled())
            previews_.Add(*preview, base, out);
        if (const engine::Toggle* toggle = DrawnSwitch(object)) DescribeSwitch(*toggle, base, out);
        // This object's items, finished; those wholly outside the clip window dropped.
        size_t kept = first;
        for (size_t i = first; i < out.items.size(); ++i) {
            Finish(out.items[i], state);
            if (OutsideClip(out.items[i])) continue;
            if (kept != i) out.items[kept] = std::move(out.items[i]);
            ++kept;
        }
        out.items.resize(kept);
        if (const auto* scroll = object.GetComponent<engine::ScrollRect>();
            scroll && scroll->enabled()) {
            // The window goes through Finish so that it shrinks with a pressed ancestor as its
            // rows do. It is set after this object's own items, so only the children are clipped;
            // a list within a list gets the overlap of both windows.
            UiItem window = base;
            Finish(window, state);
            state.clip = Intersect(state.clip, engine::Vec4(window.position, window.size));
        }
    }
    for (const engine::Transform* child : object.transform().children())
        Walk(*child->gameObject(), canvas, out, height, state);
}

// Appends at most one item per enabled graphic, in component order. The first match of
// InputBlocker, Image and Text decides; other graphics add nothing.
void UiBinding::DescribeGraphics(const engine::GameObject& object, const engine::Canvas& canvas,
                                 const UiItem& base, UiCanvas& out) const {
    const float scale = canvas.scaleFactor();
    const engine::Transform* parent = object.transform().parent();
    const auto* slider = parent ? parent->gameObject()->GetComponent<engine::Slider>() : nullptr;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
        if (graphic == nullptr) continue;
        // Group alpha stays apart from the colour's own, and the tests below multiply the two:
        // 0.05 in both gives 0.0025, too little for an item.
        const float alpha = engine::CanvasGroup::EffectiveAlpha(*component);
        UiItem u = base;
        u.alpha = alpha;
        u.color = graphic->color;
        if (dynamic_cast<const engine::InputBlocker*>(graphic) != nullptr) {
            // Covers the screen whatever its rectangle.
            u.kind = UiKind::Rect;
            u.position = Vec2(-1.0f);
            u.size = Vec2(static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())) +
                     2.0f;
            if (u.color.a * u.alpha > 0.003f) out.items.push_back(u);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
            // A drawn switch is the whole look of its object: the image under it only
            // takes the touch, and painted it would show its corners around the pill.
            if (DrawnSwitch(object) != nullptr) continue;
            u.kind = UiKind::Rect;
            if (image->sprite.rfind(engine::Image::kIconPrefix, 0) == 0 ||
                IsPictureFile(image->sprite) || MapIconBaker::IsMapIcon(image->sprite)) {
                // Icons are pictures of their own (rendered from the models or the maps),
                // flags are picture files.
                u.kind = UiKind::Image;
                u.image = image->sprite;
                u.rotation = TurnBelowCanvas(object, canvas);
                if (image->preserveAspect) {
                    // The largest square that fits, centred: 200 x 120 becomes 120 x 120, moved 40
                    // to the right.
                    const float side = std::min(u.size.x, u.size.y);
                    u.position += (u.size - side) * 0.5f;
                    u.size = Vec2(side);
                }
            } else if (SpritePictures::Has(image->sprite)) {
                // Painted pictures are square and keep their shape in any rectangle.
                u.kind = UiKind::Image;
                u.image = image->sprite;
                u.rotation = TurnBelowCanvas(object, canvas);
                const float side = std::min(u.size.x, u.size.y);
                u.position += (u.size - side) * 0.5f;
                u.size = Vec2(side);
            } else if (!image->sprite.empty()) {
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
                        const float shown = u.size.y * std::clamp(image->fillAmount, 0.0f, 1.0f);
                        // y grows downwards, so the top edge moves: at height 100 and fill 0.3, 30
                        // are shown and the top drops by 70. A fill of 0 leaves no height, and the
                        // size test below drops the item.
                        u.position.y += u.size.y - shown;
                        u.size.y = shown;
                        break;
                    }
                }
            }
            if (u.color.a * u.alpha > 0.003f && u.size.x > 0.0f && u.size.y > 0.0f)
                out.items.push_back(u);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
            u.kind = UiKind::Text;
            u.text = text->text;
            // Added before FitToScreen so that the caret is measured too. It also gives an empty
            // focused field an item, which the empty text test would otherwise drop.
            if (IsFocusedFieldText(object) && CaretShown()) u.text += "|";
            // A size of 40 at canvas scale 1.5 and banner scale 1.2 gives 72 before the fit. The
            // press scale is left to Finish.
            u.fontSize =
                FitToScreen(u.text, text->fontSize * scale * ScaleBelowCanvas(object, canvas));
            u.align = AlignOf(text->alignment);
            if (text->outlineColor.a > 0.0f) {
                u.outlineColor = text->outlineColor;
                u.outlineWidth = text->bold ? 0.45f : 0.35f;
            }
            // The renderer centres lines; upper and lower rows keep to that edge.
            const int row = RowOf(text->alignment);
            // The box of one line: in a rectangle 200 high with letters of 40 it is 50, kept at
            // the top for an upper row and moved down by 150 for a lower one. The middle row keeps
            // the whole rectangle.
            const float lineBox = std::min(u.size.y, u.fontSize * 1.25f);
            if (row > 0) u.position.y += u.size.y - lineBox;
            if (row != 0) u.size.y = lineBox;
            if (!u.text.empty() && u.color.a * u.alpha > 0.003f) out.items.push_back(u);
        }
    }
}

void UiBinding::DescribeSwitch(const engine::Toggle& toggle, const UiItem& base,
                               UiCanvas& out) const {
    // A pill track in the colour of the side the knob is on, and a round knob.
    const float alpha = engine::CanvasGroup::EffectiveAlpha(toggle);
    const float t = toggle.slidePosition();
    UiItem track = base;
    track.kind = UiKind::Rect;
    track.alpha = alpha;
    track.color = glm::mix(toggle.offColor, toggle.onColor, t);
    track.cornerRadius = 0.5f * std::min(base.size.x, base.size.y);
    out.items.push_back(track);
    const float d = std::min(base.size.x, base.size.y) * 0.8f;
    const float inset = (base.size.y - d) * 0.5f;
    // On a 100 x 50 switch d is 40, inset 5 and travel 50, so the knob's left edge goes from 5 to
    // 55 with 5 free at both ends. Without the floor, a narrow rectangle would slide the knob
    // backwards.
    const float travel = std::max(0.0f, base.size.x - 2.0f * inset - d);
    UiItem knob = base;
    knob.kind = UiKind::Rect;
    knob.alpha = alpha;
    knob.color = toggle.knobColor;
    knob.position = base.position + Vec2(inset + travel * t, inset);
    knob.size = Vec2(d);
    knob.cornerRadius = d * 0.5f;
    out.items.push_back(knob);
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
        // The offset is in canvas units with y up, hence the scale and the flipped sign: (0, 50)
        // at scale 2 puts the knob 100 pixels above the centre.
        const Vec2 knob = centre + Vec2(stick->knobOffset().x, -stick->knobOffset().y) * scale;
        // Each dark circle is a little larger than the light one after it and shows around it as
        // an edge: with r 100 the edges are 8 and 4 pixels wide.
        out.items.push_back(Circle(centre, r * 1.08f, Color(0.05f, 0.1f, 0.18f, 0.22f)));
        out.items.push_back(Circle(centre, r, Color(1.0f, 1.0f, 1.0f, 0.18f)));
        out.items.push_back(Circle(knob, r * 0.46f, Color(0.08f, 0.12f, 0.2f, 0.35f)));
        out.items.push_back(Circle(knob, r * 0.42f, Color(1.0f, 1.0f, 1.0f, 0.85f)));
    }
    if (!out.items.empty()) frame.canvases.push_back(std::move(out));
}

}  // namespace frontend
