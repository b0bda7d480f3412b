#pragma once
// The kind code of a pick-up, equal to the type number of its "<ITEM>"
// record; the map update acts on it. Code 8 and codes above 16 make nothing.

namespace ItemKind {

inline constexpr int Coin = 0;
inline constexpr int Money = 1;
inline constexpr int MoneyBag = 2;
inline constexpr int Ring = 3;
inline constexpr int Gem = 4;
inline constexpr int CashRegister = 5;
inline constexpr int Hint = 6;
inline constexpr int Grenade = 7;
inline constexpr int Unused = 8;
inline constexpr int ExtraLife = 9;
inline constexpr int Health = 10;
inline constexpr int XRayGlasses = 11;
inline constexpr int Armor = 12;
// The level's goal: taking it ends the level.
inline constexpr int Diamond = 13;
inline constexpr int Shoes = 14;
inline constexpr int Phone = 15;
inline constexpr int GrenadeLauncher = 16;

// Kinds 0 to 5.
constexpr bool isTreasure(int kind) {
    return kind >= Coin && kind <= CashRegister;
}

}  // namespace ItemKind
