#pragma once
// The record that describes a frog. As a catalogue record (one per frog, in the frog
// catalogue) it carries identity, unlock terms and starting stats and is never written in
// play. As a working record it belongs to one frog on the map and holds its live values;
// the frog's modules share it and talk through its cells (a module writes a cell, the
// modules listening to it react).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Cell.h"
#include "game/characters/CharactorPointUpData_SO.h"
#include "game/characters/SkillData.h"
#include "game/foundation/TagID.h"
#include "game/match/ItemID.h"

namespace game {

// How an item is unlocked; shared by frog records, weapon templates and the unlock rules.
enum class UnlockType : std::int32_t { Ads = 0, Medal = 1, Rank = 2, CompleteMap = 3 };

class CharactorData_SO {
  public:
    // --- identity and unlock terms (catalogue) ---
    ItemID frogID = ItemID::None;
    std::string frogName;
    std::string frogDescription;
    std::shared_ptr<const SkillData> skillData;  // shared, never copied
    UnlockType unlockType = UnlockType::Ads;
    int requireMedal = 0;
    int requireRank = 0;
    int requireCompleteMap = 0;  // also orders the map frogs
    int star = 0;

    // --- live values ---
    ItemID usingWeapon = ItemID::None;  // written by the root when the frog spawns
    engine::FloatRef startProtect;      // seconds of protection from death after Start
    engine::StringRef playerName;
    std::shared_ptr<const CharactorPointUpData_SO> pointData;  // shared
    engine::BoolRef autoMove;
    engine::FloatRef moveSpeed;     // units per second
    engine::FloatRef jumpDistance;  // derived from the point
    engine::FloatRef jumpSpeed;     // jump duration = jumpDistance / jumpSpeed
    engine::FloatRef jumpStamina;
    engine::FloatRef autoTargetAngle;  // half-angle of the targeting cone, degrees
    engine::FloatRef autoTargetDelay;  // seconds between targeting scans
    engine::FloatRef eatSpeed;
    engine::IntRef point;
    std::vector<ItemID> eatFoods;  // foods eaten in this life, special ones excluded
    engine::FloatRef rotateSpeed;
    engine::FloatRef scale;  // derived from the point
    std::vector<TagID> killTags;
    engine::FloatRef maxStamina;
    engine::FloatRef stamina;  // kept in [0, maxStamina]
    engine::FloatRef staminaFillPerSecond;
    engine::FloatRef staminaFastMovePerSecond;
    engine::IntRef killedFrog;
    engine::IntRef killedBoss;
    engine::IntRef rank;  // place on the live scoreboard, 1 = leader
    engine::IntRef bonusMedal;

    // Lasting (passive skills) and timed (timed skills) size multipliers; setting either
    // recomputes size and jump distance.
    float mulScale() const { return mulScale_; }
    void SetMulScale(float v);
    float mulScaleTimer() const { return mulScaleTimer_; }
    void SetMulScaleTimer(float v);

    // A new working record from this catalogue record: every cell an independent copy
    // with no listeners, full stamina, mulScale 1. The caller runs OnPointChanged.
    std::unique_ptr<CharactorData_SO> CreateInstance() const;
    // Refills this working record from catalogue record `o`; a revive keeps what the last
    // life earned (point, size, kills, speed, stamina ceiling, refill rate, bonus medals).
    void Copy(const CharactorData_SO& o, bool isRevive);
    // scale and jumpDistance from the point table row of `point` and the multipliers.
    void OnPointChanged();

    // A catalogue record from content. Names: frogID, unlockType, skill enumerations and
    // kill tags by name; pointData by resource path. Throws std::runtime_error naming the
    // field that is wrong.
    static CharactorData_SO FromJson(const nlohmann::json& j);

  private:
    float mulScale_ = 1.0f;
    float mulScaleTimer_ = 1.0f;
};

}  // namespace game
