#include "game/ui/TagStack.h"

#include <algorithm>
#include <numeric>

namespace game {

bool TagStack::Overlap(const Box& a, const Box& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

void TagStack::Stack(std::vector<Box>& boxes, float gap) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].first != boxes[b].first) return boxes[a].first;
        return boxes[a].min.y < boxes[b].min.y;
    });
    std::vector<size_t> placed;
    placed.reserve(boxes.size());
    for (size_t i : order) {
        // Each move puts the box above one placed box, which it then never meets again,
        // so this ends after at most placed.size() moves.
        bool moved = true;
        while (moved) {
            moved = false;
            for (size_t j : placed)
                if (Overlap(boxes[i], boxes[j])) {
                    boxes[i].min.y = boxes[j].min.y + boxes[j].size.y + gap;
                    moved = true;
                }
        }
        placed.push_back(i);
    }
}

}  // namespace game
