/*
 * Shows a long list through a small set of row objects. SetCount sizes the scrolled content, and
 * Layout turns the scroll offset into a range of entry indices, pools the rows outside it and
 * reuses or instantiates rows for the entries inside. LateUpdate repeats Layout so that the rows
 * follow the content. SetCount and RefreshRows raise rebindAll_, which Layout clears once it has
 * bound the whole range; otherwise a row is bound only when it takes on a new index.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

PB_COMPONENT(RecyclingList);

GameObject* RecyclingList::RowTemplate() {
    // Looked up once: the rows made from a child template carry its name too.
    if (GameObject* t = template_.Get()) return t;
    auto* scroll = GetComponent<ScrollRect>();
    if (RectTransform* content = scroll ? scroll->content() : nullptr)
        for (Transform* child : content->transform().children())
            if (child->gameObject()->name() == rowTemplate) {
                // The template is hidden so that it does not show as a row itself; Layout
                // activates each copy it places.
                template_ = child->gameObject();
                child->gameObject()->SetActive(false);
                return child->gameObject();
            }
    template_ = TemplateLibrary::Find(rowTemplate);
    return template_.Get();
}

void RecyclingList::SetCount(int count) {
    count_ = std::max(0, count);
    rebindAll_ = true;
    auto* scroll = GetComponent<ScrollRect>();
    if (RectTransform* content = scroll ? scroll->content() : nullptr) {
        const float rows = static_cast<float>(count_);
        // Gaps lie only between rows: with the default sizes 3 rows take 3 * 160 + 2 * 12 = 504
        // units, and an empty list takes just its padding.
        const float height =
            paddingTop + paddingBottom + rows * rowHeight + std::max(0.0f, rows - 1.0f) * spacing;
        // Stretched across the viewport's width, as tall as the rows.
        content->sizeDelta.y = height - (content->anchorMax.y - content->anchorMin.y) *
                                            (scroll->viewport() ? scroll->viewport()->size().y : 0);
        // Clamping also stops the glide and would pull the content from under a finger, so a
        // running drag is left alone.
        if (!scroll->isDragging()) scroll->ClampToBounds();
    }
    Layout();
}

void RecyclingList::RefreshRows() {
    rebindAll_ = true;
    Layout();
}

void RecyclingList::ScrollToIndex(int index) {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (content == nullptr || view == nullptr) return;
    const float range = std::max(0.0f, content->size().y - view->size().y);
    // With the default sizes entry 10 starts at 10 * 172 = 1720 units; in a range of 4300 that
    // becomes 1 - 0.4 = 0.6, since 1 is the top.
    const float offset = std::clamp(paddingTop + static_cast<float>(index) * Pitch(), 0.0f, range);
    scroll->SetVerticalNormalizedPosition(range > 0.0f ? 1.0f - offset / range : 1.0f);
    // Laid out at once, so RowFor finds the new rows without waiting for the next LateUpdate.
    Layout();
}

GameObject* RecyclingList::RowFor(int index) const {
    // The check on index keeps RowFor(-1) from returning a pooled row.
    for (const Row& r : rows_)
        if (r.index == index && index >= 0) return r.object.Get();
    return nullptr;
}

int RecyclingList::visibleRowCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) {
        return r.index >= 0 && r.object.Get() != nullptr;
    }));
}

void RecyclingList::LateUpdate() {
    Layout();
}

void RecyclingList::Layout() {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    // Pitch() is a divisor below. Leaving here keeps rebindAll_ set, so the binding happens in a
    // later pass.
    if (content == nullptr || view == nullptr || Pitch() <= 0.0f) return;
    // Rows whose object was destroyed go first, because the code below uses object.Get()
    // unchecked.
    std::erase_if(rows_, [](const Row& r) { return r.object.Get() == nullptr; });

    // Distance the content's top is above the viewport's top: how far it has scrolled.
    const Rect cr = content->LocalRect();
    const float scrolled = cr.y + cr.height - view->size().y;
    // In a view 800 units tall, scrolled by 400 with the default sizes and no padding, first is
    // floor(400 / 172) = 2 and last is floor(1200 / 172) = 6. With no entries last becomes -1, so
    // every row is pooled.
    int first = static_cast<int>(std::floor((scrolled - paddingTop) / Pitch()));
    int last = static_cast<int>(std::floor((scrolled + view->size().y - paddingTop) / Pitch()));
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);

    // Rows that left the range go back to the pool.
    for (Row& r : rows_)
        if (r.index >= 0 && (r.index < first || r.index > last)) {
            r.index = -1;
            r.object.Get()->SetActive(false);
        }
    for (int i = first; i <= last; ++i) {
        Row* row = nullptr;
        // A row already showing entry i stays as it is and is bound again only if rebindAll_ is
        // set.
        bool bind = rebindAll_;
        for (Row& r : rows_)
            if (r.index == i) row = &r;
        if (row == nullptr) {
            for (Row& r : rows_)
                if (r.index < 0) {
                    row = &r;
                    break;
                }
            if (row == nullptr) {
                GameObject* tmpl = RowTemplate();
                if (tmpl == nullptr) {
                    Log::Warning("RecyclingList " + gameObject()->name() + ": no row template '" +
                                 rowTemplate + "'");
                    // With no entries left, the following layouts do not get here and repeat the
                    // warning each frame; the next SetCount tries again.
                    count_ = 0;
                    return;
                }
                GameObject* made = GameObject::Instantiate(*tmpl, &content->transform());
                rows_.push_back({made, -1});
                // Taken after push_back, which may move the rows in memory.
                row = &rows_.back();
            }
            row->index = i;
            bind = true;
        }
        GameObject* o = row->object.Get();
        o->SetActive(true);
        // Placed again on every pass, so changed sizes take effect. Row 3 hangs from the content's
        // top edge at y = -516 with the default sizes.
        if (auto* rt = o->GetComponent<RectTransform>()) {
            rt->anchorMin = Vec2(0.0f, 1.0f);
            rt->anchorMax = Vec2(1.0f, 1.0f);
            rt->pivot = Vec2(0.5f, 1.0f);
            rt->sizeDelta = Vec2(rt->sizeDelta.x, rowHeight);
            rt->anchoredPosition =
                Vec2(rt->anchoredPosition.x, -(paddingTop + static_cast<float>(i) * Pitch()));
        }
        if (bind) onBindRow.Invoke(*o, i);
    }
    rebindAll_ = false;
}

}  // namespace engine
