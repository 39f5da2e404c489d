/*
 * Supplies the text names of the frog states, which lets content and logs refer to a state by name
 * instead of by number. The table pairs each enumerator with its own spelling, and ToString hands
 * the lookup to the engine's generic enum code, which works from this table.
 */
#include "game/characters/CharactorState.h"

using S = game::CharactorState;

// The table must be kept in step with the enum by hand: the compiler does not notice an enumerator
// that is missing here. Renaming an entry changes the name that content has to use. The list is a
// function-local static, built on the first call, so it is ready even when another file's static
// initialisation asks for it. The returned reference stays valid until the program's static
// objects are destroyed.
const std::vector<std::pair<S, const char*>>& engine::EnumNames<S>::Get() {
    static const std::vector<std::pair<S, const char*>> names = {
        {S::None, "None"},
        {S::MainLoop, "MainLoop"},
        {S::Attack, "Attack"},
        {S::EnemyInRange, "EnemyInRange"},
        {S::NoEnemyInRange, "NoEnemyInRange"},
        {S::ComboKill, "ComboKill"},
        {S::Move, "Move"},
        {S::Jump, "Jump"},
        {S::Jump_Stop, "Jump_Stop"},
        {S::Rotate, "Rotate"},
        {S::FastMove, "FastMove"},
        {S::FastMove_Stop, "FastMove_Stop"},
        {S::Die, "Die"},
        {S::Shield_Start, "Shield_Start"},
        {S::Shield_End, "Shield_End"},
        {S::DieTut, "DieTut"},
        {S::GetInput, "GetInput"},
        {S::InputJump, "InputJump"},
        {S::InputJumpStop, "InputJumpStop"},
        {S::Collect, "Collect"},
        {S::Collect_Done, "Collect_Done"},
        {S::AutoTarget, "AutoTarget"},
        {S::AutoTarget_Stop, "AutoTarget_Stop"},
        {S::Collider, "Collider"},
        {S::PointUp, "PointUp"},
        {S::CameraFollow, "CameraFollow"},
        {S::Start, "Start"},
        {S::EnemySetDestination, "EnemySetDestination"},
        {S::StaminaChange, "StaminaChange"},
        {S::StaminaAutoFill, "StaminaAutoFill"},
        {S::Animation, "Animation"},
        {S::Animation_Appear, "Animation_Appear"},
        {S::Animation_Appear_Done, "Animation_Appear_Done"},
        {S::Win, "Win"},
        {S::Lose, "Lose"},
        {S::E_Eat, "E_Eat"},
        {S::E_CollectWeapon, "E_CollectWeapon"},
        {S::E_RandomMove, "E_RandomMove"},
        {S::E_RandomRun, "E_RandomRun"},
        {S::E_TryMoveKill, "E_TryMoveKill"},
        {S::E_TryRunKill, "E_TryRunKill"},
        {S::E_TryMoveAway, "E_TryMoveAway"},
        {S::E_TryRunAway, "E_TryRunAway"},
        {S::E_MoveSpinAround, "E_MoveSpinAround"},
        {S::E_RunSpinAround, "E_RunSpinAround"},
        {S::E_EatFast, "E_EatFast"},
        {S::E_TaskEnd, "E_TaskEnd"},
        {S::E_Choang, "E_Choang"},
        {S::E_Choang_End, "E_Choang_End"}};
    return names;
}

namespace game {
const char* ToString(CharactorState state) {
    return engine::EnumToString(state);
}
}  // namespace game
