/*
 * Runs one placement pass, frog labels before item labels.
 */
#include "game/ui/FloatingLabels.h"

#include "game/ui/FrogUI.h"
#include "game/ui/ItemUI.h"

namespace game {

void FloatingLabels::Place() {
    FrogUI::PlaceAll();
    ItemUI::PlaceAll();
}

}  // namespace game
