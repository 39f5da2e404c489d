/*
 * Defines the state identifiers and declares their link to text, so that state machines, transfer
 * data and content all speak of the same set. The name table itself is defined in the matching
 * source file.
 */
#pragma once
// The one state enumeration every frog machine (root and modules) shares. Values are
// grouped by hundreds, one hundred per concern; content names them.
#include <cstdint>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

// Every value is written out, so inserting a state does not shift the others. A new one needs an
// unused number and an entry in the name table.
enum class CharactorState : std::int32_t {
    None = 0,
    MainLoop = 100,
    Attack = 200,
    EnemyInRange = 201,
    NoEnemyInRange = 202,
    ComboKill = 203,
    Move = 300,
    Jump = 301,
    Jump_Stop = 302,
    Rotate = 303,
    FastMove = 304,
    FastMove_Stop = 305,
    Die = 400,
    Shield_Start = 401,
    Shield_End = 402,
    DieTut = 403,
    GetInput = 500,
    InputJump = 501,
    InputJumpStop = 502,
    Collect = 600,
    Collect_Done = 601,
    AutoTarget = 700,
    AutoTarget_Stop = 701,
    Collider = 800,
    PointUp = 900,
    CameraFollow = 1000,
    Start = 1100,
    EnemySetDestination = 1101,
    StaminaChange = 1200,
    StaminaAutoFill = 1201,
    Animation = 1300,
    Animation_Appear = 1301,
    Animation_Appear_Done = 1302,
    Win = 1400,
    Lose = 1401,
    E_Eat = 1500,
    E_CollectWeapon = 1501,
    E_RandomMove = 1502,
    E_RandomRun = 1503,
    E_TryMoveKill = 1504,
    E_TryRunKill = 1505,
    E_TryMoveAway = 1506,
    E_TryRunAway = 1507,
    E_MoveSpinAround = 1508,
    E_RunSpinAround = 1509,
    E_EatFast = 1510,
    E_TaskEnd = 1511,
    E_Choang = 1512,
    E_Choang_End = 1513,
};

const char* ToString(CharactorState state);

}  // namespace game

// This specialization has to be declared before any code uses EnumNames for this type, so it stays
// beside the enum.
template <>
struct engine::EnumNames<game::CharactorState> {
    static const std::vector<std::pair<game::CharactorState, const char*>>& Get();
};
