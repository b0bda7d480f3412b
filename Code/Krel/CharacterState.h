#pragma once
// The one numbering of states shared by the player and every enemy, also the
// keys of their animation tables. Of each left/right pair the lower id faces
// left. Ids not named here are not used.

namespace CharacterState {

// A creature's single resting picture: a drop waiting, an icicle hanging,
// the knight as a statue.
inline constexpr int Rest = 0;
inline constexpr int StandLeft = 1;
inline constexpr int StandRight = 2;
// A thug walking, the knight sneaking.
inline constexpr int WalkLeft = 3;
inline constexpr int WalkRight = 4;
// The hero walking into a door (one picture for both sides).
inline constexpr int MoveBack = 5;
inline constexpr int RunLeft = 6;
inline constexpr int RunRight = 7;
inline constexpr int JumpLeft = 10;
inline constexpr int JumpRight = 11;
inline constexpr int FallLeft = 12;
inline constexpr int FallRight = 13;
// The hero's launcher shot; an enemy's throw, shot or gun.
inline constexpr int AttackLeft = 14;
inline constexpr int AttackRight = 15;
// A picture id only: the hero's armed jump (the state stays JumpLeft/Right).
inline constexpr int ArmedJumpLeft = 18;
inline constexpr int ArmedJumpRight = 19;
// A bird or helicopter flying; a drop or icicle falling; a chair rising.
inline constexpr int FlyLeft = 22;
inline constexpr int FlyRight = 23;
// The watch beep before an idle picture.
inline constexpr int BeepLeft = 26;
inline constexpr int BeepRight = 27;
// An idle picture is on screen.
inline constexpr int IdleLeft = 28;
inline constexpr int IdleRight = 29;
// An obstacle fell on it.
inline constexpr int DazedLeft = 32;
inline constexpr int DazedRight = 33;
// Pulling a lever (one picture for both sides, also at a locked door).
inline constexpr int FlipSwitch = 38;
// The hero dying; an enemy gassed (the copter shot down).
inline constexpr int DyingLeft = 39;
inline constexpr int DyingRight = 40;
inline constexpr int GassedLeft = 39;
inline constexpr int GassedRight = 40;
// Asleep for good; also switched off, wrecked or gone.
inline constexpr int AsleepLeft = 41;
inline constexpr int AsleepRight = 42;
inline constexpr int LookUpLeft = 43;
inline constexpr int LookUpRight = 44;
inline constexpr int LookDownLeft = 45;
inline constexpr int LookDownRight = 46;
inline constexpr int ThrowLeft = 47;
inline constexpr int ThrowRight = 48;
inline constexpr int ArmedStandLeft = 49;
inline constexpr int ArmedStandRight = 50;
inline constexpr int ArmedLookUpLeft = 51;
inline constexpr int ArmedLookUpRight = 52;
inline constexpr int ArmedLookDownLeft = 53;
inline constexpr int ArmedLookDownRight = 54;
// A thug slammed into a wall.
inline constexpr int WallSlamLeft = 55;
inline constexpr int WallSlamRight = 56;
// A thug knocked up into the air.
inline constexpr int KnockedUpLeft = 57;
inline constexpr int KnockedUpRight = 58;
inline constexpr int ArmedRunLeft = 59;
inline constexpr int ArmedRunRight = 60;
inline constexpr int ArmedFallLeft = 61;
inline constexpr int ArmedFallRight = 62;
inline constexpr int JumpThrowLeft = 63;
inline constexpr int JumpThrowRight = 64;

// The states an enemy or creature can be in (and so be saved in): rest,
// stand, walk, run, jump, fall, attack, fly, dazed, gassed, asleep, wall slam
// and knocked up. The others are the hero's alone.
constexpr bool isCreatureState(int id) {
    return (id >= Rest && id <= WalkRight) || id == RunLeft || id == RunRight ||
           (id >= JumpLeft && id <= AttackRight) || id == FlyLeft || id == FlyRight || id == DazedLeft ||
           id == DazedRight || (id >= GassedLeft && id <= AsleepRight) ||
           (id >= WallSlamLeft && id <= KnockedUpRight);
}

}  // namespace CharacterState
