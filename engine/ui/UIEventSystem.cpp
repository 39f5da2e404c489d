/*
 * Routes pointers to selectables, scroll views and sticks, and typed input to the focused
 * InputField. PointerDown picks the target by hit test and stores it as a Capture under the
 * pointer's id; PointerMove and PointerUp then act on that capture, whatever lies under the
 * pointer by then. A press can pass from a selectable to its scroll view but not back. Captures
 * hold weak references, so a target is looked up again before each use and may be gone.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualStick.h"

namespace engine {
namespace {

struct Capture {
    Weak<Selectable> selectable;
    Weak<ScrollRect> scroll;
    Weak<VirtualStick> stick;
    // Where the press began: the drag threshold is measured from here and the scroll starts here.
    Vec2 down{0.0f};
    bool scrolling = false;
};
std::map<int, Capture>& Captures() {
    static std::map<int, Capture> c;
    return c;
}

// The comma expression registers the reset hook during static initialization; the variable exists
// only to make that happen.
const bool resetInstalled = (Engine::AddResetHook("ui", [] { UIEventSystem::Reset(); }), true);

// A single enabled group with blocksRaycasts off, up to and including the nearest Canvas object,
// lets the point through to whatever lies below.
bool BlocksRaycasts(const Component& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return true;
}

// Graphics of a canvas in drawing order (parents before children, earlier siblings first).
void CollectGraphics(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget) out.push_back(g);
    for (Transform* c : o.transform().children()) {
        if (c->gameObject()->GetComponent<Canvas>()) continue;  // nested canvases sort on their own
        CollectGraphics(*c->gameObject(), out);
    }
}

std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (Canvas* c : root->GetComponentsInChildren<Canvas>())
                if (c->isActiveAndEnabled()) canvases.push_back(c);
    // The layer outranks the order: layer index 2 with order 0 comes before layer index 1 with
    // order 50. Ties keep the order of collection, the active scene ahead of the persistent one.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const int la = Canvas::SortingLayerIndex(a->sortingLayerName),
                  lb = Canvas::SortingLayerIndex(b->sortingLayerName);
        if (la != lb) return la > lb;
        return a->sortingOrder > b->sortingOrder;
    });
    return canvases;
}

// The topmost blocking graphic under the point, or nullptr.
Graphic* TopGraphic(const Vec2& screen) {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : CanvasesTopFirst()) {
        graphics.clear();
        CollectGraphics(*canvas->gameObject(), graphics);
        // Walked backwards, because what is drawn last lies on top.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            if (!(*it)->RaycastContains(screen) || !BlocksRaycasts(**it)) continue;
            // Returned whether or not it belongs to a selectable, so a plain panel covers the
            // buttons beneath it.
            return *it;
        }
    }
    return nullptr;
}

Selectable* SelectableOf(Graphic* g) {
    if (g == nullptr) return nullptr;
    Selectable* s = g->gameObject()->GetComponentInParent<Selectable>();
    // If the selectable found is not interactable the search ends there; one further up does not
    // take the press instead.
    return s && s->IsInteractable() ? s : nullptr;
}

ScrollRect* ScrollOf(Graphic* g) {
    if (g == nullptr) return nullptr;
    ScrollRect* s = g->gameObject()->GetComponentInParent<ScrollRect>();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

VirtualStick* StickFor(const Vec2& screen) {
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (VirtualStick* stick : root->GetComponentsInChildren<VirtualStick>())
                if (stick->isActiveAndEnabled() && !stick->isHold() &&
                    stick->AcceptsScreenPoint(screen))
                    return stick;
    return nullptr;
}

}  // namespace

Selectable* UIEventSystem::HitTest(const Vec2& screen) {
    return SelectableOf(TopGraphic(screen));
}

bool UIEventSystem::IsPointerOverUI(const Vec2& screen) {
    return TopGraphic(screen) != nullptr;
}

bool UIEventSystem::PointerDown(int pointerId, const Vec2& screen) {
    // A second press with the same id first ends the earlier one, so its target is not left
    // pressed or dragging.
    if (Captures().count(pointerId) != 0) PointerUp(pointerId, screen);
    Capture cap;
    cap.down = screen;
    Graphic* g = TopGraphic(screen);
    Selectable* selectable = SelectableOf(g);
    // Pressing anything but the focused field takes the focus away, and this happens before the
    // new target hears of the press.
    if (InputField* focused = InputField::Focused(); focused && focused != selectable)
        focused->DeactivateInputField();
    // A stick's own graphic is not a blocker: the press falls through to the stick.
    if (g != nullptr && g->gameObject()->GetComponentInParent<VirtualStick>() == nullptr) {
        cap.selectable = selectable;
        cap.scroll = ScrollOf(g);
        if (selectable != nullptr) selectable->OnPointerDown(screen);
        // Stored even when selectable and scroll are both null: the press on a plain graphic is
        // still taken by the UI.
        Captures()[pointerId] = cap;
        return true;
    }
    if (VirtualStick* stick = StickFor(screen)) {
        stick->PointerDown(screen);
        cap.stick = stick;
        Captures()[pointerId] = cap;
        return true;
    }
    // Without a capture, later moves and the release of this pointer do nothing.
    return false;
}

void UIEventSystem::PointerMove(int pointerId, const Vec2& screen) {
    auto it = Captures().find(pointerId);
    if (it == Captures().end()) return;
    Capture& cap = it->second;
    if (VirtualStick* s = cap.stick.Get()) s->PointerDrag(screen);
    Selectable* sel = cap.selectable.Get();
    ScrollRect* scroll = cap.scroll.Get();
    // A slider keeps its drag; anything else in a scroll view gives the press up to it.
    const bool slider = dynamic_cast<Slider*>(sel) != nullptr;
    // With the default threshold of 12 pixels, a move by (9, 8) has length 12.04 and starts the
    // scroll.
    if (scroll != nullptr && !cap.scrolling && !slider &&
        glm::length(screen - cap.down) >= scroll->dragThreshold) {
        cap.scrolling = true;
        if (sel != nullptr) sel->OnPointerUp();
        // Forgetting the selectable keeps PointerUp from clicking a row that was only used to
        // scroll.
        cap.selectable.Reset();
        sel = nullptr;
        // Begins at the original press point, so the Drag below also covers the distance spent
        // reaching the threshold.
        scroll->BeginDrag(cap.down);
    }
    if (cap.scrolling && scroll != nullptr) scroll->Drag(screen);
    if (sel != nullptr) sel->OnPointerDrag(screen, HitTest(screen) == sel);
}

void UIEventSystem::PointerUp(int pointerId, const Vec2& screen) {
    auto it = Captures().find(pointerId);
    if (it == Captures().end()) return;
    Capture cap = it->second;
    // Copied and erased before any handler runs, because a handler may itself press, release or
    // cancel pointers and so change the map.
    Captures().erase(it);
    if (VirtualStick* s = cap.stick.Get()) s->PointerUp();
    if (ScrollRect* scroll = cap.scroll.Get(); scroll && cap.scrolling) scroll->EndDrag();
    if (Selectable* sel = cap.selectable.Get()) {
        sel->OnPointerUp();
        // The click comes after OnPointerUp and needs a fresh hit test, so sliding off the element
        // before release cancels it.
        if (HitTest(screen) == sel) sel->OnPointerClick();
    }
}

void UIEventSystem::CancelPointers() {
    // Taken out of the map first, so handlers called below find no captures. The presses end
    // without a click.
    auto captures = std::move(Captures());
    Captures().clear();
    for (auto& [id, cap] : captures) {
        if (VirtualStick* s = cap.stick.Get()) s->PointerUp();
        if (ScrollRect* scroll = cap.scroll.Get(); scroll && cap.scrolling) scroll->EndDrag();
        if (Selectable* sel = cap.selectable.Get()) sel->OnPointerUp();
    }
}

bool UIEventSystem::Tap(const Vec2& screen, int pointerId) {
    // Pressing and releasing at one point runs the full path, so a tap clicks just as a real
    // pointer would; the result tells whether the UI or a stick took it.
    const bool taken = PointerDown(pointerId, screen);
    PointerUp(pointerId, screen);
    return taken;
}

void UIEventSystem::TextInput(std::string_view utf8) {
    if (InputField* field = InputField::Focused()) field->TypeText(utf8);
}

void UIEventSystem::KeyPress(UiKey key) {
    InputField* field = InputField::Focused();
    if (field == nullptr) return;
    switch (key) {
        case UiKey::Backspace:
            field->Backspace();
            break;
        case UiKey::Enter:
        // Escape shares Enter's path and submits the text as well.
        case UiKey::Escape:
            field->Submit();
            break;
    }
}

bool UIEventSystem::IsTyping() {
    return InputField::Focused() != nullptr;
}

void UIEventSystem::Reset() {
    // Unlike CancelPointers, this drops the captures without telling their targets.
    Captures().clear();
    InputField::ClearFocus();
    SafeArea::Reset();
}

}  // namespace engine
