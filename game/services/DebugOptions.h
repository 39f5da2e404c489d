#pragma once
// The game's page of debug options: commands and numbers that change the profile or the
// running match, shown by the debug panel (F1 in the window).
#include <functional>
#include <string>
#include <vector>

namespace game {

class DebugOptions {
  public:
    static DebugOptions& Current();

    int value = 0;     // medals Medal adds
    int Map = 0;       // map index for SelectMap
    int Rank = 0;      // rank for PlayerRank
    int WinCount = 0;  // win count for SetWinCount

    // The property-changed notification: handlers get the property's name.
    std::vector<std::function<void(const std::string&)>> PropertyChanged;
    void SetValue(int v) { Set(value, v, "value"); }
    void SetMap(int v) { Set(Map, v, "Map"); }
    void SetRank(int v) { Set(Rank, v, "Rank"); }
    void SetWinCountField(int v) { Set(WinCount, v, "WinCount"); }

    void UnlockAll();
    void Medal();
    void NeverDie();
    void SelectMap();
    void PlayerRank();
    void SetWinCount();
    // These three need a running match; without one they do nothing.
    void WinGame();
    void LoseGame();
    void HideUI();

    // Registers Current with the debug panel (the panel calls it when it starts).
    static void OnStartup(const std::function<void(DebugOptions&)>& registerContainer);

  private:
    void Set(int& field, int v, const char* name);
};

}  // namespace game
