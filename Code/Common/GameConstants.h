#pragma once
// The game's shared constants: speeds in px/s (up positive), rates per
// second, durations in ms. Every user takes the entry named for its use,
// even where two entries hold the same value.

namespace GameConstants {

// The frame the levels were made and timed at (the longest frame the game
// plays). The world runs in shorter steps (Level::kWorldStepMs); a rule first
// written per frame (a random draw each frame, a timer that drops the rest of
// the frame it fires in, a speed gained each frame) is expressed per unit of
// time so that it keeps the pace per second it had at this frame.
inline constexpr int designFrameMs = 30;

// An enemy's alarm picture lives this long minus the time its watch ran.
inline constexpr int reactionSpanMs = 1000;
// An enemy's watch time before its alarm picture is made.
inline constexpr int reactionDelayMs = 150;
// Fastest fall: a vertical speed below -maxFallSpeed is not accelerated further.
inline constexpr double maxFallSpeed = 840.0;
// Rise of pop-up pictures and sleep pictures.
inline constexpr double riseSpeed = 35.0;
inline constexpr double thugWalkSpeed = 85.0;
// Hammer rise, slow enemies, base of particle speeds.
inline constexpr double slowSpeed = 105.0;
inline constexpr double runSpeed = 170.0;
// The player's walk, most enemies, hammer bounce, base of a charged throw.
inline constexpr double walkSpeed = 210.0;
// Knives and bullets, launcher recoil, the jump-throw.
inline constexpr double projectileSpeed = 420.0;
// Jump launch base (630 + 70, or 2 x 630 with the shoes), the death hop.
inline constexpr double jumpSpeed = 630.0;
// Acceleration factor of the camera's horizontal follow.
inline constexpr double cameraAcceleration = 5.25;
inline constexpr double fastRunSpeed = 245.0;
// Looking up or down with the camera.
inline constexpr double lookSpeed = 210.0;
// The player's rise while walking into a door.
inline constexpr double moveBackSpeed = 70.0;
// Slide of the handheld-computer overlay.
inline constexpr double overlaySlideSpeed = 1800.0;
// A moving platform's speed on each axis.
inline constexpr double platformSpeed = 105.0;
inline constexpr int platformFrameMs = 75;
// Duration of the x-ray glasses, the armor and the shoes.
inline constexpr int longPowerUpMs = 15000;
inline constexpr int phonePowerUpMs = 7000;
inline constexpr int launcherPowerUpMs = 25000;
// Alpha lost per second by pop-ups, sleep pictures and deflected projectiles.
inline constexpr double fadeRate = 0.35;
// Alpha lost per second by smoke and gas particles.
inline constexpr double smokeFadeRate = 0.21;
// Scale of the speeds of emitted smoke, spark and gas particles.
inline constexpr double particleSpeedScale = 0.2;
inline constexpr double sparkFadeRate = 1.8;
// Scroll of the menu backdrop.
inline constexpr double backdropScrollSpeed = 30.0;
// An enemy's idle time before it may turn around at random.
inline constexpr int idleTurnDelayMs = 2500;
// Braking of the player's slide on a slippery floor, in px/s per second:
// the hero's own speed over the floor loses slideBraking x dt each step, so
// a slide from a walk (210 px/s) lasts 5.25 s and goes about 551 px at any
// step (at 30 ms frames that is 1.2 x dt px a frame off a displacement of
// 6.3 px a frame).
inline constexpr double slideBraking = 40.0;

}  // namespace GameConstants
