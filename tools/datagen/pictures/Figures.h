#pragma once
// Parametric figures for the sprites: a jointed person, a four-legged animal
// and a bird, each drawn facing right from a pose. Sizes are in figure units
// (a standing person is about 100 units tall) times a scale in pixels.

#include "tools/datagen/pictures/Canvas.h"

namespace pictures {

enum class Hat { None, Cap, Beanie, Fedora, Helmet, LongHair, Bald, Bandana, Plume };
enum class Prop { None, TommyGun, Knife, Bomb, Launcher, Pistol, Clipboard, Lance };

struct Look {
    Rgb skin;
    Rgb hair;
    Rgb shirt;
    Rgb pants;
    Rgb shoes;
    Hat hat = Hat::None;
    double build = 1.0;  // shoulder and limb thickness
    bool glasses = false;
    bool mask = false;  // eye mask
    bool skirt = false;
    bool coat = false;  // long coat over the legs
    bool stripes = false;
    Prop prop = Prop::None;
};

// Angles in degrees: 0 points straight down, positive swings forward.
struct Pose {
    double thigh[2] = {0, 0};  // [0] far side, [1] near side
    double knee[2] = {0, 0};   // bend, positive folds the shin backwards
    double arm[2] = {5, -5};
    double elbow[2] = {10, 10};  // bend, positive folds the forearm forwards
    double lean = 0;             // torso tilt forwards
    double crouch = 0;           // hip lowered, units
    double headTilt = 0;         // positive looks up
    double rotate = 0;           // whole figure tipped forwards about the feet
    double shiftX = 0;           // units
    double lift = 0;             // units above the ground
    bool eyesClosed = false;
    bool dazed = false;  // crossed-out eyes
    bool back = false;   // seen from behind
    bool mouthOpen = false;
    double propAngle = 0;  // extra turn of the held prop
};

// The hero's look, shared by his sprites and the pictures that show him.
constexpr Look kHeroLook = {{232, 188, 148}, {56, 40, 30}, {46, 98, 214}, {28, 48, 120},
                            {40, 44, 60},    Hat::None,    1.0,           true};

Pose standPose();
Pose runPose(double phase, double amount);
Pose walkPose(double phase);
Pose throwPose(double t);
Pose gassedPose(int frame);
Pose sleepPose();
Pose jumpPose();

// Draws a person whose feet stand at (footX, groundY) (pixels, y down).
void drawPerson(Canvas& canvas, double footX, double groundY, double scale, const Look& look,
                const Pose& pose);

enum class BeastKind { Wolf, Goat, Rat };
enum class BeastMode { Stand, Run, Gassed, Sleep };

// Draws an animal whose body is centred at bodyX with its feet on groundY.
void drawBeast(Canvas& canvas, double bodyX, double groundY, double scale, BeastKind kind, BeastMode mode,
               double phase);

// A bird centred at (cx, cy); wing is -1 (down) .. 1 (up).
void drawBird(Canvas& canvas, double cx, double cy, double scale, double wing, int mode);

// Small extras drawn near a figure.
void drawGasPuffs(Canvas& canvas, double cx, double cy, double size, int frame);
void drawSleepZ(Canvas& canvas, double x, double y, int scale);
void drawStars(Canvas& canvas, double cx, double cy, double size, int frame);

}  // namespace pictures
