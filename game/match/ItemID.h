/*
 * Gives the game's items, effects and counters fixed numbers and ties each number to a name
 * through one compile-time table. The enumeration and kAllItemIDs are kept in step by hand: both
 * lookups search the table alone, and ItemType filters the same table by number to build its
 * lists. A value added to the enumeration but not to the table therefore compiles, yet has no name
 * and joins no list. The specialisation at the end offers names to the JSON reader.
 */
#pragma once
// Identifiers of every food, frog, weapon, effect, crown, sprite and profile counter.
// The numbers are stored in the player's profile file, so they must never change.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The underlying type is fixed, so an ItemID can hold a stored number that has no enumerator; code
// that receives one must expect ItemIDName to find nothing.
enum class ItemID : std::int32_t {
    // Zero is also what a value-initialised ItemID holds. The values from here to 12 lie outside
    // the ranges in ItemType, so none counts as food, frog or weapon.
    None = 0,
    FrogMedal = 1,
    Win = 2,
    Lose = 3,
    WinStreak = 4,
    Music = 5,
    Vibrate = 6,
    Sound = 7,
    TotalMedal = 8,
    FrogUI = 9,
    // MapManager chooses the map from this profile count, and MapPrefab runs its special food loop
    // only when the count is above 3.
    PlayCount = 10,
    ItemUI = 11,
    LastTryNowOffer = 12,  // the item the try-now popup offered last

    // 100 to 118 is the food range of ItemType. Bombs and bullets lie inside it, so
    // IsFood(Bomb_Ngao) is true, 112 being between the two bounds.
    ConBo = 100,
    ConOng = 101,
    ConChuonChuon = 102,
    ConBuom = 103,
    KeoMut = 104,
    Humberger = 105,
    Cherry = 106,
    Tao = 107,
    Chuoi = 108,
    DuaHau = 109,
    DuiGa = 110,
    Bomb_No_Tron = 111,
    Bomb_Ngao = 112,
    Special_Bullet = 113,
    Bullet_Star_1 = 114,
    Bullet_Star_2 = 115,
    Bullet_Star_3 = 116,
    Bullet_Star_4 = 117,
    Bullet_Star_5 = 118,
    // A marker one past the last food. ItemType.cpp writes its upper bound as the number 118 and
    // does not read this marker, so a longer range needs both changed.
    FoodEnd = 119,

    // 300 to 314 is the frog range; this first one is also ItemType::defaultFrog.
    Frog_Blue = 300,
    Frog_Blob = 301,
    Frog_Leaf = 302,
    Frog_Evil = 303,
    Frog_Red_Horn = 304,
    Frog_Edacious = 305,
    Frog_Draculi = 306,
    Frog_Candy = 307,
    Frog_Elder = 308,
    Frog_Three_Eyes = 309,
    // This frog and the four after it are named one by one in ItemType::famousFrogs(), so a frog
    // added later does not join that list through its number.
    Frog_Poppy = 310,
    Frog_Squidy = 311,
    Frog_Spider_Man = 312,
    Frog_Imposter = 313,
    Frog_Younghee = 314,
    FrogEnd = 315,

    // 500 to 519 is the weapon range; this first one is also ItemType::defaultWeapon.
    CayChoi = 500,
    ThongToilet = 501,
    GayBongChay = 502,
    CaiChao = 503,
    CaiXeng = 504,
    BuaThor = 505,
    KiemXanhStarWar = 506,
    KiemDoStarWar = 507,
    Assassin_Knife = 508,
    Metal_Knife = 509,
    Dead_Knife = 510,
    Iron_Sword = 511,
    Blood_Sword = 512,
    Devil_Sword = 513,
    Novice_Axe = 514,
    Heavy_Axe = 515,
    Hell_Axe = 516,
    Angle_Axe = 517,
    GayTonNgoKhong = 518,
    DinhBaPoseidon = 519,
    WeaponEnd = 520,

    // From 600 on, no value falls in a range of ItemType, so sprites, crowns and effects are
    // classed as neither food, frog nor weapon.
    LoadingSprite = 600,
    CrownVang = 650,
    CrownBac = 651,
    CrownDong = 652,

    Fx_Chem = 700,
    Fx_Die = 701,
    Fx_Run = 702,
    Fx_Weapon_Drop = 703,
    Fx_Bomb_No_Tron = 704,
    Fx_Bomb_Ngao = 705,
    Fx_Choang = 706,
};

// The name is a view, so it must point at text that lives for the whole run, as the string
// literals in the table do.
struct ItemIDEntry {
    ItemID id;
    std::string_view name;
};

// Every value of the enumeration in ascending order, with the name used in content,
// the profile command and logs.
inline constexpr std::array kAllItemIDs = {
    ItemIDEntry{ItemID::None, "None"},
    ItemIDEntry{ItemID::FrogMedal, "FrogMedal"},
    ItemIDEntry{ItemID::Win, "Win"},
    ItemIDEntry{ItemID::Lose, "Lose"},
    ItemIDEntry{ItemID::WinStreak, "WinStreak"},
    ItemIDEntry{ItemID::Music, "Music"},
    ItemIDEntry{ItemID::Vibrate, "Vibrate"},
    ItemIDEntry{ItemID::Sound, "Sound"},
    ItemIDEntry{ItemID::TotalMedal, "TotalMedal"},
    ItemIDEntry{ItemID::FrogUI, "FrogUI"},
    ItemIDEntry{ItemID::PlayCount, "PlayCount"},
    ItemIDEntry{ItemID::ItemUI, "ItemUI"},
    ItemIDEntry{ItemID::LastTryNowOffer, "LastTryNowOffer"},
    ItemIDEntry{ItemID::ConBo, "ConBo"},
    ItemIDEntry{ItemID::ConOng, "ConOng"},
    ItemIDEntry{ItemID::ConChuonChuon, "ConChuonChuon"},
    ItemIDEntry{ItemID::ConBuom, "ConBuom"},
    ItemIDEntry{ItemID::KeoMut, "KeoMut"},
    ItemIDEntry{ItemID::Humberger, "Humberger"},
    ItemIDEntry{ItemID::Cherry, "Cherry"},
    ItemIDEntry{ItemID::Tao, "Tao"},
    ItemIDEntry{ItemID::Chuoi, "Chuoi"},
    ItemIDEntry{ItemID::DuaHau, "DuaHau"},
    ItemIDEntry{ItemID::DuiGa, "DuiGa"},
    ItemIDEntry{ItemID::Bomb_No_Tron, "Bomb_No_Tron"},
    ItemIDEntry{ItemID::Bomb_Ngao, "Bomb_Ngao"},
    ItemIDEntry{ItemID::Special_Bullet, "Special_Bullet"},
    ItemIDEntry{ItemID::Bullet_Star_1, "Bullet_Star_1"},
    ItemIDEntry{ItemID::Bullet_Star_2, "Bullet_Star_2"},
    ItemIDEntry{ItemID::Bullet_Star_3, "Bullet_Star_3"},
    ItemIDEntry{ItemID::Bullet_Star_4, "Bullet_Star_4"},
    ItemIDEntry{ItemID::Bullet_Star_5, "Bullet_Star_5"},
    ItemIDEntry{ItemID::FoodEnd, "FoodEnd"},
    ItemIDEntry{ItemID::Frog_Blue, "Frog_Blue"},
    ItemIDEntry{ItemID::Frog_Blob, "Frog_Blob"},
    ItemIDEntry{ItemID::Frog_Leaf, "Frog_Leaf"},
    ItemIDEntry{ItemID::Frog_Evil, "Frog_Evil"},
    ItemIDEntry{ItemID::Frog_Red_Horn, "Frog_Red_Horn"},
    ItemIDEntry{ItemID::Frog_Edacious, "Frog_Edacious"},
    ItemIDEntry{ItemID::Frog_Draculi, "Frog_Draculi"},
    ItemIDEntry{ItemID::Frog_Candy, "Frog_Candy"},
    ItemIDEntry{ItemID::Frog_Elder, "Frog_Elder"},
    ItemIDEntry{ItemID::Frog_Three_Eyes, "Frog_Three_Eyes"},
    ItemIDEntry{ItemID::Frog_Poppy, "Frog_Poppy"},
    ItemIDEntry{ItemID::Frog_Squidy, "Frog_Squidy"},
    ItemIDEntry{ItemID::Frog_Spider_Man, "Frog_Spider_Man"},
    ItemIDEntry{ItemID::Frog_Imposter, "Frog_Imposter"},
    ItemIDEntry{ItemID::Frog_Younghee, "Frog_Younghee"},
    ItemIDEntry{ItemID::FrogEnd, "FrogEnd"},
    ItemIDEntry{ItemID::CayChoi, "CayChoi"},
    ItemIDEntry{ItemID::ThongToilet, "ThongToilet"},
    ItemIDEntry{ItemID::GayBongChay, "GayBongChay"},
    ItemIDEntry{ItemID::CaiChao, "CaiChao"},
    ItemIDEntry{ItemID::CaiXeng, "CaiXeng"},
    ItemIDEntry{ItemID::BuaThor, "BuaThor"},
    ItemIDEntry{ItemID::KiemXanhStarWar, "KiemXanhStarWar"},
    ItemIDEntry{ItemID::KiemDoStarWar, "KiemDoStarWar"},
    ItemIDEntry{ItemID::Assassin_Knife, "Assassin_Knife"},
    ItemIDEntry{ItemID::Metal_Knife, "Metal_Knife"},
    ItemIDEntry{ItemID::Dead_Knife, "Dead_Knife"},
    ItemIDEntry{ItemID::Iron_Sword, "Iron_Sword"},
    ItemIDEntry{ItemID::Blood_Sword, "Blood_Sword"},
    ItemIDEntry{ItemID::Devil_Sword, "Devil_Sword"},
    ItemIDEntry{ItemID::Novice_Axe, "Novice_Axe"},
    ItemIDEntry{ItemID::Heavy_Axe, "Heavy_Axe"},
    ItemIDEntry{ItemID::Hell_Axe, "Hell_Axe"},
    ItemIDEntry{ItemID::Angle_Axe, "Angle_Axe"},
    ItemIDEntry{ItemID::GayTonNgoKhong, "GayTonNgoKhong"},
    ItemIDEntry{ItemID::DinhBaPoseidon, "DinhBaPoseidon"},
    ItemIDEntry{ItemID::WeaponEnd, "WeaponEnd"},
    ItemIDEntry{ItemID::LoadingSprite, "LoadingSprite"},
    ItemIDEntry{ItemID::CrownVang, "CrownVang"},
    ItemIDEntry{ItemID::CrownBac, "CrownBac"},
    ItemIDEntry{ItemID::CrownDong, "CrownDong"},
    ItemIDEntry{ItemID::Fx_Chem, "Fx_Chem"},
    ItemIDEntry{ItemID::Fx_Die, "Fx_Die"},
    ItemIDEntry{ItemID::Fx_Run, "Fx_Run"},
    ItemIDEntry{ItemID::Fx_Weapon_Drop, "Fx_Weapon_Drop"},
    ItemIDEntry{ItemID::Fx_Bomb_No_Tron, "Fx_Bomb_No_Tron"},
    ItemIDEntry{ItemID::Fx_Bomb_Ngao, "Fx_Bomb_Ngao"},
    ItemIDEntry{ItemID::Fx_Choang, "Fx_Choang"},
};

// The name of a known value; an unknown number (from a newer profile file) has none.
constexpr std::optional<std::string_view> ItemIDName(ItemID id) {
    for (const auto& e : kAllItemIDs)
        if (e.id == id) return e.name;
    // Callers need a fallback for this case; ItemSpawn prints the number instead of the name.
    return std::nullopt;
}

// The whole name must match, case included: "ConBo" gives 100, "conbo" gives nothing.
constexpr std::optional<ItemID> ItemIDFromName(std::string_view name) {
    for (const auto& e : kAllItemIDs)
        if (e.name == name) return e.id;
    return std::nullopt;
}

// A scoped enumeration does not convert to a number by itself; range tests and log lines go
// through here, as in ToInt(ItemID::ConBo) == 100.
constexpr std::int32_t ToInt(ItemID id) {
    return static_cast<std::int32_t>(id);
}

}  // namespace game

#include "engine/core/JsonValue.h"

// Content names an ItemID ("ConBo") as well as numbering it; declared with the enumeration
// so that every file reading one from JSON sees the same names.
template <>
struct engine::EnumNames<game::ItemID> {
    // An explicit specialisation must be declared before anything makes the compiler instantiate
    // the general template for ItemID, and the general template must be known first, hence the
    // include just above.
    static const std::vector<std::pair<game::ItemID, const char*>>& Get();
};
