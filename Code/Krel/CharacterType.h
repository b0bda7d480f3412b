#pragma once
// The type number of a "<CHARACTER>" record and of a live character. A
// record of ThugStayingPut builds a Thug that never wanders off and lives
// as type Thug.

namespace CharacterType {

inline constexpr int Wolf = 0;
inline constexpr int Thug = 1;
inline constexpr int Rat = 2;
inline constexpr int Agent = 3;
inline constexpr int KnifeThrower = 4;
inline constexpr int Robot = 5;
inline constexpr int Dozer = 6;
inline constexpr int Giant = 7;
inline constexpr int Goat = 8;
inline constexpr int Bird = 9;
inline constexpr int Cart = 10;
inline constexpr int Turret = 11;
inline constexpr int Buzzooka = 12;
inline constexpr int Icicle = 13;
inline constexpr int Gunner = 14;
inline constexpr int Drop = 15;
inline constexpr int Bombshelle = 16;
inline constexpr int Knight = 17;
inline constexpr int Thief1 = 18;
inline constexpr int Ego1 = 19;
inline constexpr int Ego2 = 20;
inline constexpr int Copter = 21;
inline constexpr int Thief2 = 22;
inline constexpr int Thief3 = 23;
inline constexpr int ThugStayingPut = 24;

}  // namespace CharacterType
