#pragma once
// The maps: one cell per map in map order, each with its reward frog and the wins it
// still needs. After a match that completed the current map the opener sets
// `isNewComplete`, and that map's cell celebrates.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class RectTransform;
}

namespace game {

class MapCellView;

class PopupSelectMap : public Popup {
  public:
    // ---- template data
    std::string mapCellTemplate = "MapCellView";  // copied once per map

    template <class F>
    static void DescribeFields(F& f) {
        Popup::DescribeFields(f);
        f.Field("mapCellTemplate", &PopupSelectMap::mapCellTemplate);
    }

    static const char* const kObjects[];
    static const int kObjectCount;

    std::vector<engine::Weak<MapCellView>> mapCells;
    bool isNewComplete = false;
    engine::Weak<engine::RectTransform> cellParent;

    void SetData(bool newComplete) { isNewComplete = newComplete; }
    void OnShow() override;

  private:
    void MakeCells(std::size_t count);
};

}  // namespace game
