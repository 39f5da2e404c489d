/*
 * Builds a fixed menu screen, with an optional settings popup over it, as a tree of game objects,
 * and animates two of its elements. BuildMenuLayout creates the canvases and lets a Builder fill
 * them section by section; each section is composed from a few helpers that place a rectangle and
 * attach a graphic or a control. The helpers count what they add in the MenuLayout being returned,
 * and the sections store there the two objects that change later. AnimateMenuLayout then works
 * from those stored pointers and a frame number alone, so the layout must be built first and its
 * objects must still exist.
 */
#include "MenuLayout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"

namespace bench {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// Shared palette, as red, green, blue and alpha from 0 to 1. Translucent variants of kInk are made
// in place by reusing its r, g and b with another alpha.
const Color kInk{0.09f, 0.16f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kLeaf{0.36f, 0.72f, 0.36f, 1.0f};
const Color kSun{0.98f, 0.76f, 0.25f, 1.0f};
const Color kPanel{0.96f, 0.97f, 0.92f, 0.96f};
const Color kWater{0.23f, 0.55f, 0.68f, 1.0f};

// Writes its counts and pointers straight into the caller's MenuLayout through a reference, so
// that object must outlive the builder.
struct Builder {
    MenuLayout& out;

    // Both anchors are set to one point of the parent, given as fractions with (0, 0) at the
    // bottom left. The size is therefore absolute, and pos is the offset from that point to the
    // pivot. Callers that want a stretched rectangle move the anchors apart afterwards.
    RectTransform* Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       Vec2 size) {
        GameObject* o = GameObject::CreateChild(name, parent.transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // Starts as a zero-sized box at the bottom left corner and then moves the upper anchor to the
    // opposite corner. With sizeDelta still zero, the rectangle covers its parent exactly and
    // follows its size.
    RectTransform* Stretch(GameObject& parent, const char* name) {
        RectTransform* rt = Box(parent, name, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rt->anchorMax = {1, 1};
        return rt;
    }
    engine::Image* Img(RectTransform* rt, Color color, const std::string& sprite = "") {
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->color = color;
        image->sprite = sprite;
        // rfind with position 0 can match only at the start, so this is a prefix test: sprites
        // under the icon prefix keep their proportions, the others fill the rectangle.
        image->preserveAspect = sprite.rfind(engine::Image::kIconPrefix, 0) == 0;
        // Images ignore the pointer unless the caller turns this back on through the returned
        // pointer, so decorations do not take input meant for controls.
        image->raycastTarget = false;
        ++out.images;
        return image;
    }
    // The text gets a child object of its own that fills the parent, so the parent's box decides
    // the text area. Asking for an outline also makes the text bold.
    engine::Text* Label(GameObject& parent, const char* name, const std::string& text, float size,
                        Color color, TextAnchor align = TextAnchor::MiddleCenter,
                        bool outline = false) {
        RectTransform* rt = Stretch(parent, name);
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->alignment = align;
        t->raycastTarget = false;
        if (outline) {
            t->outlineColor = Color(kInk.r, kInk.g, kInk.b, 0.9f);
            t->bold = true;
        }
        ++out.texts;
        return t;
    }
    engine::Button* Button(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                           Vec2 size, Color color, const std::string& label, float fontSize = 44) {
        RectTransform* rt = Box(parent, name, anchor, pivot, pos, size);
        // The background image is what receives the pointer; the label laid over it keeps
        // raycastTarget off.
        Img(rt, color, "Panel")->raycastTarget = true;
        auto* b = rt->gameObject()->AddComponent<engine::Button>();
        if (!label.empty())
            Label(*rt->gameObject(), "Label", label, fontSize, kWhite, TextAnchor::MiddleCenter,
                  true);
        ++out.buttons;
        return b;
    }
    // A button with an icon above its caption and a count in a corner badge.
    void IconButton(GameObject& parent, const char* name, const std::string& icon,
                    const std::string& caption, const std::string& count) {
        // The zero position is only a placeholder: both places that use these buttons put them
        // under a layout group, which arranges them.
        RectTransform* rt = Box(parent, name, {0, 1}, {0.5f, 0.5f}, {0, 0}, {220, 230});
        Img(rt, kPanel, "Panel")->raycastTarget = true;
        rt->gameObject()->AddComponent<engine::Button>();
        ++out.buttons;
        // The icon's centre is at 0.6 * 230 = 138, so it spans 63 to 213 in height and meets the
        // top of the caption, which spans 8 to 64.
        Img(Box(*rt->gameObject(), "Icon", {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {150, 150}), kWhite,
            icon);
        RectTransform* cap =
            Box(*rt->gameObject(), "Caption", {0.5f, 0}, {0.5f, 0}, {0, 8}, {210, 56});
        Label(*cap->gameObject(), "Text", caption, 36, kInk);
        // An empty count means no badge at all, as on the map button and the bottom tabs.
        if (!count.empty()) {
            RectTransform* badge =
                Box(*rt->gameObject(), "Badge", {1, 1}, {0.7f, 0.7f}, {0, 0}, {96, 56});
            Img(badge, kSun, "Panel/Clock");
            Label(*badge->gameObject(), "Text", count, 32, kInk);
        }
    }

    // Takes the canvas itself rather than the safe area, so the water reaches the screen edges.
    // The pads are anchored at fractions of the canvas and spread with it.
    void Background(GameObject& canvas) {
        Img(Stretch(canvas, "Background"), kWater);
        // Lily pads and ripples: decorations of the theme.
        const Vec2 pads[] = {{0.1f, 0.2f}, {0.85f, 0.12f}, {0.92f, 0.55f}, {0.06f, 0.62f},
                             {0.3f, 0.9f}, {0.75f, 0.86f}, {0.5f, 0.35f},  {0.2f, 0.42f}};
        int i = 0;
        for (const Vec2& p : pads) {
            // Varies the pad widths without random numbers, so every build is the same: pad 0 is
            // 180 wide, pad 1 is 233, and pad 3 is 180 + 159 % 140 = 199.
            const float s = 180.0f + static_cast<float>((i * 53) % 140);
            Img(Box(canvas, "Pad", p, {0.5f, 0.5f}, {0, 0}, {s, s * 0.8f}),
                Color(0.30f, 0.62f, 0.34f, 0.85f), "Icons");
            ++i;
        }
    }

    void TopBar(GameObject& safe) {
        RectTransform* bar = Box(safe, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, -20}, {1040, 210});
        // Replaces the fixed 1040 width from Box: the bar now stretches with the safe area, and a
        // width delta of -40 around a centred pivot leaves 20 units free on each side. The height
        // stays 210 because both anchors have the same y.
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->sizeDelta = {-40, 210};
        Img(bar, kPanel, "Panel");
        GameObject& b = *bar->gameObject();
        RectTransform* avatar = Box(b, "Avatar", {0, 0.5f}, {0, 0.5f}, {20, 0}, {170, 170});
        Img(avatar, kLeaf, "Icons");
        Img(Box(*avatar->gameObject(), "imgFlag", {0.8f, 0.2f}, {0.5f, 0.5f}, {0, 0}, {70, 50}),
            Color(0.85f, 0.2f, 0.25f, 1.0f), "Panel");
        Img(Box(*avatar->gameObject(), "Portrait", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140}),
            kWhite, engine::Image::IconSprite("Frog_Blue"));

        RectTransform* field = Box(b, "inputName", {0, 1}, {0, 1}, {210, -24}, {440, 80});
        Img(field, Color(1, 1, 1, 1), "Panel")->raycastTarget = true;
        auto* input = field->gameObject()->AddComponent<engine::InputField>();
        input->characterLimit = 14;
        Label(*field->gameObject(), "Text", "", 42, kInk, TextAnchor::MiddleLeft);
        Label(*field->gameObject(), "Placeholder", "Your name", 42,
              Color(kInk.r, kInk.g, kInk.b, 0.4f), TextAnchor::MiddleLeft);
        input->SetTextWithoutNotify("Ana");
        // The buttons figure counts interactive controls, so the input field and the popup's
        // switches are included.
        ++out.buttons;
        // The name field ends at 210 + 440 = 650, which leaves a gap of 10 before this button.
        Button(b, "btnShowInputName", {0, 1}, {0, 1}, {660, -24}, {80, 80}, kLeaf, "+", 48);

        RectTransform* rank = Box(b, "Rank", {0, 0}, {0, 0}, {210, 20}, {300, 70});
        Label(*rank->gameObject(), "txtRank", "Rank 12", 40, kInk, TextAnchor::MiddleLeft);
        RectTransform* wins = Box(b, "Wins", {0, 0}, {0, 0}, {430, 20}, {230, 70});
        Label(*wins->gameObject(), "txtWinCount", "Wins 48", 40, kInk, TextAnchor::MiddleLeft);

        // Counters in a row, right-aligned, before the settings button.
        RectTransform* counters = Box(b, "Counters", {1, 0}, {1, 0}, {-180, 20}, {230, 80});
        // The group places the icon and the number, whose own positions are zero. They need 64 +
        // 10 + 120 = 194 of the 230 units available.
        auto* row = counters->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 10;
        row->childAlignment = TextAnchor::MiddleRight;
        Img(Box(*counters->gameObject(), "MedalIcon", {0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64}), kSun,
            "Icons/FrogMedal");
        RectTransform* medal =
            Box(*counters->gameObject(), "Medal", {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 70});
        // Kept for AnimateMenuLayout, which counts up from the same 1250; change both together.
        out.medalCount =
            Label(*medal->gameObject(), "txtMedal", "1250", 44, kInk, TextAnchor::MiddleLeft);
        Button(b, "btnSetting", {1, 0.5f}, {1, 0.5f}, {-20, 0}, {140, 140}, kInk, "=", 64);
    }

    void Previews(GameObject& safe) {
        RectTransform* stage =
            Box(safe, "Preview", {0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {620, 620});
        Img(stage, Color(1, 1, 1, 0.18f), "Icons");
        Img(Box(*stage->gameObject(), "frogPreview", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                {540, 540}),
            kWhite, engine::Image::IconSprite("Frog_Blue"));
        Img(Box(*stage->gameObject(), "weaponPreview", {0.85f, 0.3f}, {0.5f, 0.5f}, {0, 0},
                {260, 260}),
            kWhite, engine::Image::IconSprite("Iron_Sword"));
        // The pivot is at the top and the anchor at the stage's bottom edge, so the name hangs
        // below the stage.
        RectTransform* name =
            Box(*stage->gameObject(), "Name", {0.5f, 0}, {0.5f, 1}, {0, 0}, {600, 80});
        Label(*name->gameObject(), "txtFrogName", "Blue", 56, kWhite, TextAnchor::MiddleCenter,
              true);
    }

    void SideButtons(GameObject& safe) {
        // Three buttons of 230 with two gaps of 30 take 750 of the 760 units of height.
        RectTransform* column = Box(safe, "LeftColumn", {0, 0.62f}, {0, 0.5f}, {30, 0}, {220, 760});
        auto* group = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->spacing = 30;
        group->childAlignment = TextAnchor::MiddleCenter;
        IconButton(*column->gameObject(), "btnSelectFrog", engine::Image::IconSprite("Frog_Leaf"),
                   "Frogs", "3/15");
        IconButton(*column->gameObject(), "btnSelectWeapon", engine::Image::IconSprite("Heavy_Axe"),
                   "Weapons", "2/20");
        IconButton(*column->gameObject(), "btnMap", engine::Image::IconSprite("DuaHau"), "Map", "");
        // IconButton returns nothing, so the map button is picked up as the column's last child.
        // This must stay directly after the call that creates btnMap, or the notice lands on
        // another button.
        GameObject* map = column->gameObject()->transform().children().back()->gameObject();
        RectTransform* notice = Box(*map, "noticeMap", {1, 1}, {0.5f, 0.5f}, {-20, -20}, {64, 64});
        Img(notice, Color(0.9f, 0.25f, 0.2f, 1.0f), "Icons");
        Label(*notice->gameObject(), "Text", "!", 44, kWhite);
        // Kept so that AnimateMenuLayout can make the notice pulse.
        out.notice = notice->gameObject();

        // The offer cell: a frog that can be unlocked now.
        RectTransform* cell = Box(safe, "frogCell", {1, 0.62f}, {1, 0.5f}, {-30, 0}, {260, 420});
        Img(cell, kPanel, "Panel");
        Img(Box(*cell->gameObject(), "Icon", {0.5f, 0.66f}, {0.5f, 0.5f}, {0, 0}, {210, 210}),
            kWhite, engine::Image::IconSprite("Frog_Candy"));
        RectTransform* name =
            Box(*cell->gameObject(), "Name", {0.5f, 0.36f}, {0.5f, 0.5f}, {0, 0}, {250, 60});
        Label(*name->gameObject(), "Text", "Candy", 40, kInk);
        Button(*cell->gameObject(), "btnUnlock", {0.5f, 0}, {0.5f, 0}, {0, 16}, {220, 90}, kLeaf,
               "Unlock", 38);
    }

    // Stacks three rows by their distance from the bottom of the safe area: tabs from 30 to 260,
    // the play button from 300 to 510, and the global rank from 520 to 580. Changing one height
    // means moving the rows above it.
    void BottomBar(GameObject& safe) {
        engine::Button* play = Button(safe, "btnPlay", {0.5f, 0}, {0.5f, 0}, {0, 300}, {680, 210},
                                      Color(0.98f, 0.62f, 0.2f, 1.0f), "PLAY", 96);
        (void)play;
        RectTransform* tabs = Box(safe, "Tabs", {0.5f, 0}, {0.5f, 0}, {0, 30}, {1040, 230});
        Img(tabs, Color(kInk.r, kInk.g, kInk.b, 0.55f), "Panel");
        auto* row = tabs->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        // Four tabs of 220, three gaps of 30 and 20 of padding at each end come to 1010, which
        // fits the bar's 1040.
        row->spacing = 30;
        row->paddingLeft = row->paddingRight = 20;
        row->childAlignment = TextAnchor::MiddleCenter;
        const struct {
            const char* name;
            const char* icon;
            const char* caption;
        } tabList[] = {{"btnShop", "Cherry", "Shop"},
                       {"btnDaily", "Humberger", "Daily"},
                       {"btnRank", "Tao", "Rank"},
                       {"btnFriends", "Chuoi", "Friends"}};
        for (const auto& t : tabList)
            IconButton(*tabs->gameObject(), t.name, engine::Image::IconSprite(t.icon), t.caption,
                       "");
        RectTransform* global = Box(safe, "GlobalRank", {0.5f, 0}, {0.5f, 0}, {0, 520}, {800, 60});
        Label(*global->gameObject(), "txtGlobalRank", "Global rank #1,234", 40, kWhite,
              TextAnchor::MiddleCenter, true);
    }

    // The y offset runs from the parent's top edge to the row's top edge, so rows further down
    // have larger negative values.
    void Switch(GameObject& parent, const char* name, const char* caption, bool on, float y) {
        RectTransform* row = Box(parent, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 110});
        Label(*row->gameObject(), "Caption", caption, 46, kInk, TextAnchor::MiddleLeft);
        RectTransform* sw =
            Box(*row->gameObject(), "Switch", {1, 0.5f}, {1, 0.5f}, {0, 0}, {170, 84});
        // Fully transparent: this image is there to give the switch a pointer area, not to be
        // seen.
        Img(sw, Color(0, 0, 0, 0))->raycastTarget = true;
        sw->gameObject()->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(on);
        ++out.buttons;
    }

    void Popup(GameObject& popupCanvas) {
        // The dimming layer covers the whole canvas and is created before the panel, making it the
        // earlier sibling. It is added directly rather than through Img, so it is not in the image
        // count.
        RectTransform* blocker = Stretch(popupCanvas, "Dim");
        blocker->gameObject()->AddComponent<engine::InputBlocker>()->color =
            Color(0.02f, 0.05f, 0.08f, 0.55f);
        RectTransform* panel =
            Box(popupCanvas, "PopupSetting", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1400});
        panel->fitSafeArea = true;
        Img(panel, kPanel, "Panel")->raycastTarget = true;
        GameObject& p = *panel->gameObject();
        RectTransform* title = Box(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 100});
        Label(*title->gameObject(), "Text", "Settings", 72, kInk);
        Button(p, "btnClose", {1, 1}, {0.5f, 0.5f}, {-20, -20}, {110, 110},
               Color(0.9f, 0.3f, 0.25f, 1.0f), "X", 56);
        // Rows are 110 high and 120 apart, leaving gaps of 10. The last one ends at -530 - 110 =
        // -640, above the list that starts at -670.
        Switch(p, "Music", "Music", true, -170);
        Switch(p, "Sound", "Sound", true, -290);
        Switch(p, "Vibration", "Vibration", false, -410);
        Switch(p, "Stick", "Stick on the left", true, -530);

        RectTransform* view = Box(p, "Recent", {0.5f, 1}, {0.5f, 1}, {0, -670}, {800, 480});
        Img(view, Color(kInk.r, kInk.g, kInk.b, 0.08f), "Panel")->raycastTarget = true;
        view->gameObject()->AddComponent<engine::ScrollRect>();
        RectTransform* content =
            Box(*view->gameObject(), "Content", {0, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        // Spans the width of the view from its top edge; the height starts at zero.
        content->anchorMax = {1, 1};
        RectTransform* rowTemplate =
            Box(*content->gameObject(), "Row", {0, 1}, {0.5f, 1}, {0, 0}, {-20, 100});
        Img(rowTemplate, Color(1, 1, 1, 0.9f), "Panel");
        // The icon must stay the row's first child and the text its second, because the bind
        // callback finds the text by position.
        Img(Box(*rowTemplate->gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {16, 0}, {80, 80}),
            kWhite, engine::Image::IconSprite("Frog_Blob"));
        RectTransform* text =
            Box(*rowTemplate->gameObject(), "Text", {0, 0}, {0, 0}, {110, 0}, {560, 100});
        // Stretched over the row with the left edge at 110, clear of the icon that ends at 96. The
        // width delta of -130 then leaves 20 units free on the right.
        text->anchorMax = {1, 1};
        text->sizeDelta = {-130, 0};
        Label(*text->gameObject(), "Label", "", 38, kInk, TextAnchor::MiddleLeft);
        auto* list = view->gameObject()->AddComponent<engine::RecyclingList>();
        // Refers to the template object by the name it was given above, so the two strings must
        // match.
        list->rowTemplate = "Row";
        list->rowHeight = 100;
        list->spacing = 12;
        list->paddingTop = 10;
        // Fills a row from its index alone, so a row object can be reused for another index: index
        // 0 reads "Match 1  won", index 1 "Match 2  3rd" and index 3 "Match 4  won".
        list->onBindRow.Add([](GameObject& row, int i) {
            GameObject* textObj = row.transform().children()[1]->gameObject();
            textObj->transform().children()[0]->gameObject()->GetComponent<engine::Text>()->text =
                "Match " + std::to_string(i + 1) + (i % 3 == 0 ? "  won" : "  3rd");
        });
        // Set last, once the template, the measurements and the callback are in place. Forty rows
        // at a pitch of 112 are far taller than the 480 view, so the list has something to scroll.
        list->SetCount(40);

        RectTransform* version = Box(p, "Version", {0.5f, 0}, {0.5f, 0}, {0, 150}, {800, 60});
        Label(*version->gameObject(), "Text", "Version 1.0.3", 36,
              Color(kInk.r, kInk.g, kInk.b, 0.6f));
        // Home spans -380 to -20 around the panel's centre and Restore spans 20 to 380, so the
        // pair is symmetric with a gap of 40.
        Button(p, "btnHome", {0.5f, 0}, {0.5f, 0}, {-200, 30}, {360, 110}, kLeaf, "Home", 52);
        engine::Button* disabled = Button(p, "btnRestore", {0.5f, 0}, {0.5f, 0}, {200, 30},
                                          {360, 110}, kLeaf, "Restore", 44);
        disabled->interactable = false;
    }
};

// Creates a root object with the canvas and the RectTransform that the builder's anchored children
// are laid out against. Both canvases share one scale mode and differ in sorting layer.
GameObject* MakeCanvas(const char* name, const char* layer) {
    GameObject* o = GameObject::Create(name);
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingLayerName = layer;
    c->scaleMode = engine::CanvasScaleMode::Expand;
    o->AddComponent<RectTransform>();
    return o;
}

}  // namespace

MenuLayout BuildMenuLayout(bool withPopup) {
    MenuLayout out;
    Builder b{out};
    out.menu = MakeCanvas("MenuCanvas", "UI");
    b.Background(*out.menu);
    // The background hangs on the canvas itself, while the interactive sections go under this
    // child, which is fitted to the safe area.
    RectTransform* safe = b.Stretch(*out.menu, "Safe");
    safe->fitSafeArea = true;
    b.TopBar(*safe->gameObject());
    b.Previews(*safe->gameObject());
    b.SideButtons(*safe->gameObject());
    b.BottomBar(*safe->gameObject());
    if (withPopup) {
        out.popup = MakeCanvas("PopupCanvas", "Popup");
        b.Popup(*out.popup);
    }
    // Runs after all sections exist, so the groups see their complete set of children. Only the
    // menu needs it: the popup contains no layout group.
    engine::LayoutGroup::RebuildAll(*out.menu);
    return out;
}

// Depends only on the frame number, so the same sequence of frames gives the same changes. Either
// element is skipped if its pointer is null.
void AnimateMenuLayout(MenuLayout& layout, int frame) {
    if (layout.notice != nullptr) {
        // The sine is mapped to 0..1 first, so the scale swings between 1.0 and 1.25 and never
        // shrinks the notice below its built size. One pulse lasts about 31 frames (2 pi / 0.2).
        const float s = 1.0f + 0.25f * (0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.2f));
        layout.notice->transform().setLocalScale(engine::Vec3(s, s, 1.0f));
    }
    // The text is replaced on every 30th frame only, so most frames leave it untouched: frame 30
    // gives 1251 and frame 90 gives 1253.
    if (layout.medalCount != nullptr && frame % 30 == 0)
        layout.medalCount->text = std::to_string(1250 + frame / 30);
}

}  // namespace bench
