// Figures of the world: the hero, people, animals, machines and hazards. Each
// is drawn facing right; left-facing pictures are the mirror images.
#include <cmath>
#include <cstring>

#include "tools/datagen/pictures/Figures.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

const Rgb kSteel = {150, 156, 166};
const Rgb kSteelDark = {96, 102, 112};
const Rgb kSteelLight = {200, 206, 214};
// Marks a running machine. The robot's eye and the buzzooka's lamp swap it for a dull {70, 40, 40}
// when the name contains "off".
const Rgb kGlowRed = {240, 60, 50};

// ---- People ---------------------------------------------------------------

struct PersonKind {
    // Compared with the start of the stem, and its length is then cut off to leave the action. The
    // first matching row wins, so a longer prefix must stand above a shorter one that it begins
    // with: "scientist_chair" comes before "scientist_".
    const char* prefix;
    Look look;
    // Only the starting size: some actions change it, and paintPerson shrinks it further while the
    // figure touches an edge.
    double scale;  // pixels per figure unit
    double groundFromBottom;
};

// Flags of a look, combined with |.
enum Trait { kGlasses = 1, kMask = 2, kSkirt = 4, kCoat = 8, kStripes = 16 };

// The braces fill the leading fields of Look in their declared order, so reordering them there
// would silently mix up the colours. The traits and the prop are set by name.
Look look(Rgb skin, Rgb hair, Rgb shirt, Rgb pants, Rgb shoes, Hat hat, double build, int traits, Prop prop) {
    Look l{skin, hair, shirt, pants, shoes, hat, build};
    l.glasses = (traits & kGlasses) != 0;
    l.mask = (traits & kMask) != 0;
    l.skirt = (traits & kSkirt) != 0;
    l.coat = (traits & kCoat) != 0;
    l.stripes = (traits & kStripes) != 0;
    l.prop = prop;
    return l;
}

// clang-format off
const PersonKind kPeople[] = {
    // prefix, look (skin, hair or hat, shirt, trousers, shoes, hat, build, traits, prop), scale, feet above the bottom
    {"krel_", kHeroLook, 0.9, 1},
    {"thug", look({226, 176, 136}, {150, 34, 30}, {206, 52, 40}, {74, 64, 66}, {50, 40, 36}, Hat::Beanie, 1.25, 0, Prop::None), 1.05, 1},
    {"tommygun", look({226, 180, 140}, {64, 44, 40}, {176, 48, 34}, {90, 36, 30}, {40, 30, 30}, Hat::Fedora, 1.1, kCoat, Prop::TommyGun), 1.05, 1},
    {"thief_", look({230, 184, 146}, {52, 42, 44}, {236, 136, 40}, {70, 56, 56}, {44, 36, 36}, Hat::Beanie, 0.9, kMask | kStripes, Prop::None), 0.92, 1},
    {"giant_", look({214, 160, 120}, {140, 70, 40}, {206, 90, 36}, {100, 66, 44}, {60, 40, 30}, Hat::Bald, 1.7, 0, Prop::None), 1.8, 1},
    // The bomb thrower's picture is twice her box's height and the game stands it on her feet.
    {"bombshelle_", look({238, 196, 160}, {236, 188, 70}, {214, 40, 72}, {214, 40, 72}, {140, 20, 40}, Hat::LongHair, 0.95, kSkirt, Prop::Bomb), 1.02, 1},
    {"knifethrower_", look({222, 170, 128}, {190, 36, 32}, {226, 110, 36}, {80, 60, 50}, {50, 36, 30}, Hat::Bandana, 1.05, 0, Prop::Knife), 1.05, 1},
    {"knight", look({180, 186, 196}, {170, 176, 188}, {176, 182, 194}, {150, 156, 168}, {110, 116, 126}, Hat::Plume, 1.2, 0, Prop::Lance), 1.0, 1},
    {"agentk_", look({226, 182, 142}, {96, 72, 50}, {196, 146, 86}, {80, 64, 50}, {50, 40, 34}, Hat::Fedora, 1.0, kGlasses | kCoat, Prop::None), 1.1, 1},
    {"scientist_chair", look({234, 194, 156}, {226, 110, 40}, {236, 236, 230}, {150, 70, 40}, {60, 50, 44}, Hat::None, 1.0, kGlasses, Prop::None), 0.95, 1},
    {"scientist_", look({234, 194, 156}, {226, 110, 40}, {236, 236, 230}, {150, 70, 40}, {60, 50, 44}, Hat::None, 1.05, kGlasses | kCoat, Prop::Clipboard), 1.3, 1},
};
// clang-format on

bool touchesTopOrSides(const Canvas& c) {
    // The bottom row is left out on purpose: the feet stand one pixel above the bottom edge, so
    // paint there is normal and must not make the figure shrink.
    for (int x = 0; x < c.width(); ++x) {
        if (c.painted(x, 0))
            return true;
    }
    for (int y = 0; y < c.height(); ++y) {
        if (c.painted(0, y) || c.painted(c.width() - 1, y))
            return true;
    }
    return false;
}

// Turns the action part of the stem into a pose, a prop and an optional effect, then draws the
// person as large as the picture allows. The chair goes onto c before the figure and the effects
// after it, so that order decides what covers what.
void paintPerson(const PersonKind& kind, const std::string& stem, int number, Canvas& c) {
    // The first frame of an animation may carry no number
    // ("knifethrower_gassedright.pcx" before "...gassedright2.pcx"): it is
    // painted as frame 1.
    if (number == 0 && framesOf(stem) > 1) {
        // Phase and t are 0 for both 0 and 1, but the fall, gas and muzzle flash code looks at the
        // number itself. Without this step an unnumbered first fall frame would get the -60 degree
        // tilt of the later frames instead of -25.
        number = 1;
    }
    Look look = kind.look;
    Pose pose = standPose();
    const int frames = std::max(1, framesOf(stem));
    // For looping motions. It stays below 1, so the last frame does not repeat the first: four
    // frames give 0, 0.25, 0.5 and 0.75.
    const double phase = number > 0 ? (number - 1) / static_cast<double>(frames) : 0.0;
    // For motions that run once from start to end, so it does reach 1: four frames give 0, 1/3,
    // 2/3 and 1. The test for more than one frame also avoids dividing by zero.
    const double t = frames > 1 && number > 0 ? (number - 1) / static_cast<double>(frames - 1) : 0.0;
    const double cx = c.width() / 2.0;
    const double ground = c.height() - kind.groundFromBottom;
    double scale = kind.scale;
    enum class Extra { None, Gas, Sleep, Stars, Flash } extra = Extra::None;
    // The tests below search this remainder, not the whole stem. Otherwise the "throw" inside
    // "knifethrower_" would give that person the throwing pose in nearly every picture. The caller
    // has already checked that the stem starts with the prefix.
    const std::string action = stem.substr(std::strlen(kind.prefix));

    // Covers all the "shooting" variants at once, so their branches below only have to set the
    // pose.
    if (contains(action, "shooting")) {
        look.prop = Prop::Launcher;
    }
    // The first match wins, so a name must be tested before any shorter one it contains:
    // "jumpthrow" before "throw", "shooting_run" before "shooting" and "run", "shooting" before
    // "shoot". A new action has to be slotted in by the same rule.
    if (contains(action, "jumpthrow")) {
        pose = jumpPose();
        // Swings the arm through 230 degrees, from -150 in the first frame to 80 in the last.
        pose.arm[1] = -150 + 230 * t;
        pose.elbow[1] = 30;
    } else if (contains(action, "shooting_run")) {
        pose = runPose(phase, 0.8);
        pose.arm[1] = 70;
        pose.elbow[1] = 60;
    } else if (contains(action, "shooting_lookup")) {
        pose.propAngle = 40;
        pose.headTilt = 25;
        pose.arm[1] = 100;
        pose.elbow[1] = 40;
    } else if (contains(action, "shooting_lookdown")) {
        pose.propAngle = -35;
        pose.headTilt = -20;
        pose.arm[1] = 60;
        pose.elbow[1] = 40;
    } else if (contains(action, "shooting")) {
        pose.arm[1] = 75;
        pose.elbow[1] = 50;
        pose.thigh[1] = 18;
        pose.thigh[0] = -14;
        // Frame 2 is the moment of firing: the body tips by -6 and the flash is added after the
        // figure is drawn.
        pose.lean = number == 2 ? -6 : 0;
        if (number == 2)
            extra = Extra::Flash;
    } else if (contains(action, "throw")) {
        pose = throwPose(t);
    } else if (contains(action, "run")) {
        // The giant is recognised by the stem because the action no longer holds the prefix. He
        // gets the same 0.8 that the shooting run uses.
        pose = runPose(phase, startsWith(stem, "giant") ? 0.8 : 1.0);
    } else if (contains(action, "walk") || contains(action, "moveback")) {
        pose = walkPose(phase);
        // The backward step shares the walk cycle; only this flag tells the two apart.
        pose.back = contains(action, "moveback");
    } else if (contains(action, "sneak")) {
        // Tiptoeing forwards, bent low, arms out for balance.
        pose = walkPose(phase);
        pose.lean = 35;
        pose.crouch = 9;
        // Added to the angles of the walk cycle, so the legs keep stepping while staying bent. The
        // arms below are overwritten instead and hold still from frame to frame.
        pose.thigh[0] += 20;
        pose.thigh[1] += 20;
        pose.knee[0] += 30;
        pose.knee[1] += 30;
        pose.arm[1] = 80;
        pose.elbow[1] = 30;
        pose.arm[0] = 50;
        pose.elbow[0] = 40;
        pose.headTilt = 10;
        look.prop = Prop::None;
        // Replaces the table's scale rather than multiplying it, so a sneaking figure starts at
        // this size whatever its kind.
        scale = 0.92;
    } else if (contains(action, "gassed")) {
        pose = gassedPose(number);
        extra = Extra::Gas;
    } else if (contains(action, "sleep")) {
        pose = sleepPose();
        // Grows with the build, so a stout sleeper is raised more than a slim one: the giant's 1.7
        // gives 14.45, the thug's 1.25 gives 10.625.
        pose.lift = 8.5 * look.build;
        scale *= 0.88;
        extra = Extra::Sleep;
        look.prop = Prop::None;
    } else if (contains(action, "shoot")) {
        // Reached only by names with "shoot" but not "shooting", and replaces whatever prop the
        // table gave.
        look.prop = Prop::Pistol;
        pose.arm[1] = 85;
        pose.elbow[1] = 5;
        pose.thigh[1] = 14;
        pose.thigh[0] = -12;
    } else if (contains(action, "beep")) {
        pose.arm[1] = 60;
        pose.elbow[1] = 95;
        pose.headTilt = -20;
    } else if (contains(action, "idle")) {
        pose.arm[1] = -20;
        pose.elbow[1] = 100;
        pose.arm[0] = 20;
        pose.elbow[0] = -10;
        pose.headTilt = 12;
    } else if (contains(action, "flipswitch")) {
        pose.arm[1] = 115;
        pose.elbow[1] = -25;
        pose.lean = 6;
    } else if (contains(action, "dying")) {
        pose.rotate = -55;
        // The tilt moves the body away from the middle of the picture; the shift goes with it and
        // should be tuned together with the angle.
        pose.shiftX = 28;
        pose.arm[0] = 150;
        pose.arm[1] = 170;
        pose.thigh[1] = 30;
        pose.knee[1] = 40;
        pose.dazed = true;
        pose.mouthOpen = true;
    } else if (contains(action, "lookup")) {
        pose.headTilt = 30;
        pose.arm[1] = 40;
        pose.elbow[1] = 100;
    } else if (contains(action, "lookdown")) {
        pose.headTilt = -30;
        pose.crouch = 8;
        pose.lean = 14;
        pose.knee[0] = pose.knee[1] = 25;
        pose.thigh[0] = pose.thigh[1] = 12;
    } else if (contains(action, "wallslam")) {
        pose.arm[0] = 150;
        pose.arm[1] = 150;
        pose.elbow[0] = pose.elbow[1] = -10;
        pose.thigh[0] = -10;
        pose.thigh[1] = 10;
        pose.lean = -6;
        pose.dazed = true;
        pose.mouthOpen = true;
        extra = Extra::Stars;
    } else if (contains(action, "fall")) {
        // Two stages: frame 1 is just tipping over, and every other number shows the figure far
        // down, shifted further and lifted less.
        pose.rotate = number == 1 ? -25 : -60;
        pose.shiftX = number == 1 ? 10 : 30;
        pose.lift = number == 1 ? 8 : 4;
        pose.arm[0] = 160;
        pose.arm[1] = 130;
        pose.thigh[1] = 40;
        pose.knee[1] = 60;
        pose.dazed = true;
        pose.mouthOpen = true;
    } else if (startsWith(stem, "scientist_chair")) {
        // Seated in a swivel chair; the three frames type, think and wave.
        pose.thigh[0] = pose.thigh[1] = 90;
        // Frame 1 keeps the arm at 70 with the elbow at 30, frame 2 bends the elbow to 110 and
        // tilts the head, and frame 3 raises the arm to 160.
        pose.knee[0] = pose.knee[1] = 90;
        pose.crouch = 22;
        pose.arm[1] = number == 3 ? 160 : 70;
        pose.elbow[1] = number == 2 ? 110 : 30;
        pose.headTilt = number == 2 ? 15 : 0;
        pose.shiftX = -8;
        // The seat's top edge is 28 figure units plus 2 pixels above the feet: the table's scale
        // of 0.95 gives 28.6 pixels. The rest of the chair and the desk are placed from this
        // height.
        const double seatY = ground - 28 * scale * 1.0 - 2;
        c.rect(cx - 30, seatY, 48, 8, {70, 74, 84});                    // seat
        c.rect(cx - 34, seatY - 52, 8, 60, {70, 74, 84});               // back
        c.rect(cx - 4, seatY + 8, 6, ground - seatY - 14, kSteelDark);  // post
        c.rect(cx - 22, ground - 6, 38, 5, kSteelDark);                 // foot
        c.rect(cx + 10, seatY - 14, 36, 22, {90, 96, 110});             // desk console
        c.rect(cx + 14, seatY - 40, 28, 24, {40, 60, 90});              // screen
        c.rect(cx + 16, seatY - 38, 24, 20, number == 2 ? Rgb{60, 160, 90} : Rgb{70, 130, 200});
    } else if (startsWith(stem, "knight")) {
        // A resting pose, reached only when none of the action words above matched.
        pose.arm[1] = 30;
        pose.elbow[1] = 50;
    } else if (startsWith(stem, "tommygun")) {
        pose.arm[1] = 40;
        pose.elbow[1] = 50;
    }
    // Runs after the whole chain so that the gun stays held in any pose. An arm raised above 60 is
    // kept, such as the 170 of dying; anything lower becomes 45.
    if (look.prop == Prop::TommyGun && !contains(action, "sleep")) {
        pose.arm[1] = pose.arm[1] > 60 ? pose.arm[1] : 45;
        pose.elbow[1] = 45;
    }
    // The figure is drawn on its own canvas, smaller until it fits inside.
    for (int attempt = 0;; ++attempt) {
        // A fresh canvas for each try, so nothing of the larger attempt is left behind. The test
        // also has to look at the figure alone, because the chair and desk are already on c.
        Canvas figure(c.width(), c.height());
        drawPerson(figure, cx, ground, scale, look, pose);
        // Outlined before the edge test, so the outline has to fit inside the picture as well.
        figure.outline(kOutline);
        // At most six drawings are made. The last is taken even if it still touches an edge, at
        // 0.93 to the fifth power, about 0.70, of the starting scale.
        if (attempt == 5 || !touchesTopOrSides(figure)) {
            c.blit(figure, 0, 0);
            break;
        }
        scale *= 0.93;
    }
    // Uses the scale left by the loop, so the effects follow a figure that was shrunk. They are
    // painted after the fit test and may therefore reach the edges.
    const double headY = ground - 92 * scale;
    switch (extra) {
        case Extra::None:
            break;
        case Extra::Gas:
            drawGasPuffs(c, cx + 10 * scale, headY + 14 * scale, 13 * scale, number);
            break;
        case Extra::Sleep:
            // The cast drops the fraction and the lower limit keeps the letter readable: a scale
            // of 0.8 would give 1 and is raised to 2, while 1.58 gives 3.
            drawSleepZ(c, cx + 4, ground - 34 * scale, std::max(2, static_cast<int>(2 * scale)));
            break;
        case Extra::Stars:
            drawStars(c, cx, headY - 2 * scale, 14 * scale, 0);
            break;
        case Extra::Flash:
            c.ellipse(cx + 38 * scale, ground - 70 * scale, 8 * scale, 6 * scale, {255, 220, 80});
            c.ellipse(cx + 38 * scale, ground - 70 * scale, 4 * scale, 3 * scale, {255, 250, 220});
            break;
    }
}

// ---- Animals ----------------------------------------------------------------

void paintAnimal(const std::string& stem, int number, Canvas& c) {
    const int frames = std::max(1, framesOf(stem));
    const double phase = number > 0 ? (number - 1) / static_cast<double>(frames) : 0.0;
    if (startsWith(stem, "bird_")) {
        // Four flying frames give 0, 1, 0 and -1: wings level, at one extreme, level, at the
        // other. Birds that do not fly keep them at 0.
        const double wing = contains(stem, "fly") ? std::sin(2 * kPi * phase) : 0.0;
        const int mode = contains(stem, "gassed") ? 1 : (contains(stem, "sleep") ? 2 : 0);
        drawBird(c, c.width() / 2.0 - 1, c.height() / 2.0, 1.15, wing, mode);
        // Outlined before the sleep letter is added, so the letter gets no outline from this call.
        c.outline(kOutline);
        if (mode == 2)
            drawSleepZ(c, 26, 0, 1);
        return;
    }
    // The wolf is the default; only goats and rats change the kind and scale.
    BeastKind kind = BeastKind::Wolf;
    double scale = 1.22;
    if (startsWith(stem, "goat_")) {
        kind = BeastKind::Goat;
        scale = 1.35;
    } else if (startsWith(stem, "rat_")) {
        kind = BeastKind::Rat;
        scale = 1.0;
    }
    // Each later test overrides the earlier ones, so sleep beats gassed and gassed beats running.
    // For birds above, gassed is tested first and wins.
    BeastMode mode = BeastMode::Stand;
    if (contains(stem, "run") || contains(stem, "walk"))
        mode = BeastMode::Run;
    if (contains(stem, "gassed"))
        mode = BeastMode::Gassed;
    if (contains(stem, "sleep"))
        mode = BeastMode::Sleep;
    // Wolf and goat bodies sit left of the middle, by 7.32 and 8.1 pixels. The negative value for
    // the rat moves it 2 pixels right.
    const double bodyX = c.width() / 2.0 - (kind == BeastKind::Rat ? -2 : 6) * scale;
    drawBeast(c, bodyX, c.height() - 1.0, scale, kind, mode, phase);
    c.outline(kOutline);
    if (mode == BeastMode::Gassed) {
        drawGasPuffs(c, c.width() * 0.78, c.height() * 0.3, c.height() * 0.18, number);
    } else if (mode == BeastMode::Sleep && kind != BeastKind::Rat) {
        drawSleepZ(c, c.width() * 0.72, 2, kind == BeastKind::Wolf ? 3 : 2);
    }
}

// ---- Machines ---------------------------------------------------------------

void wheel(Canvas& c, double x, double y, double r, double angle, Rgb rim) {
    c.ellipse(x, y, r, r, {44, 46, 52});
    c.ellipse(x, y, r * 0.62, r * 0.62, rim);
    // Each of the three bars crosses the whole wheel, so they look like six spokes and the picture
    // repeats after a turn of 60 degrees.
    for (int k = 0; k < 3; ++k) {
        const double a = angle + k * kPi / 3;
        c.capsule(x - std::cos(a) * r * 0.6, y - std::sin(a) * r * 0.6, x + std::cos(a) * r * 0.6,
                  y + std::sin(a) * r * 0.6, std::max(1.0, r * 0.12), {60, 62, 70});
    }
    c.ellipse(x, y, r * 0.2, r * 0.2, kSteelLight);
}

void treads(Canvas& c, double x, double y, double w, double h, int frame) {
    c.roundedRect(x, y, w, h, h / 2, {50, 52, 58});
    // Spreads four wheels evenly between the rounded ends. For a width of 72 and a height of 20
    // their centres lie 10, 27.3, 44.7 and 62 pixels from the left.
    for (int k = 0; k < 4; ++k) {
        wheel(c, x + h / 2 + k * (w - h) / 3, y + h / 2, h * 0.36, frame * 0.5, kSteel);
    }
    // The track marks are 8 pixels apart and move 2 pixels per frame, so four frames carry them
    // exactly one gap and the loop closes without a jump.
    for (double tx = x + 3 + (frame % 4) * 2; tx < x + w - 3; tx += 8) {
        c.rect(tx, y, 3, 2, {90, 92, 100});
        c.rect(tx, y + h - 2, 3, 2, {90, 92, 100});
    }
}

void paintRobot(const std::string& stem, int number, Canvas& c) {
    const bool off = contains(stem, "off");
    const int frame = number;
    const double ground = c.height() - 1;
    treads(c, 14, ground - 20, 72, 20, frame);
    c.roundedRect(22, ground - 62, 56, 44, 6, off ? shade(kSteel, 80) : kSteel);
    c.rect(28, ground - 56, 44, 8, kSteelDark);
    // One of the four lamps is lit at a time and the light runs leftwards: frame 1 lights the last
    // lamp, frame 2 the third, frame 4 the first. None is lit when the robot is off.
    for (int k = 0; k < 4; ++k)
        c.rect(31 + k * 10, ground - 54, 6, 4,
               (frame + k) % 4 == 0 && !off ? Rgb{90, 220, 120} : Rgb{60, 90, 70});
    // Head with a visor eye looking forwards.
    const double headY = off ? ground - 76 : ground - 84;
    c.roundedRect(34, headY, 38, 24, 8, kSteelLight);
    c.rect(52, headY + 7, 18, 7, {30, 30, 36});
    c.rect(58 + (off ? 0 : (frame % 2) * 3), headY + 8, 8, 5, off ? Rgb{70, 40, 40} : kGlowRed);
    c.capsule(44, headY, 40, headY - 10, 1.2, kSteelDark);
    c.ellipse(40, headY - 11, 3, 3, off ? Rgb{80, 80, 80} : (frame % 2 ? kGlowRed : Rgb{255, 200, 80}));
    // Arm with a claw reaching forwards.
    const double armY = ground - 48 + (off ? 10 : std::sin(frame * kPi / 2) * 3);
    c.capsule(74, ground - 50, 88, armY, 3, kSteelDark);
    c.capsule(88, armY, 95, armY - 4, 2, kSteelLight);
    c.capsule(88, armY, 95, armY + 4, 2, kSteelLight);
    c.outline(kOutline);
}

void paintDozer(int number, Canvas& c) {
    const double ground = c.height() - 1;
    treads(c, 8, ground - 22, 70, 22, number);
    c.roundedRect(14, ground - 56, 52, 36, 5, kSteel);  // body
    c.rect(18, ground - 78, 30, 24, kSteelDark);        // cab
    c.rect(22, ground - 74, 22, 12, {120, 170, 210});   // window
    c.rect(52, ground - 70, 6, 16, {70, 72, 80});       // exhaust
    // The smoke rises, drifts backwards and swells over three steps, then starts again at the pipe
    // when the number is a multiple of 4.
    const int puff = number % 4;
    c.ellipse(56 - puff, ground - 76 - puff * 4, 4 + puff, 3 + puff, {190, 190, 196});
    // Blade with hazard stripes at the front.
    c.rect(80, ground - 46, 14, 44, {120, 124, 132});
    for (int k = 0; k < 4; ++k)
        c.rect(80, ground - 44 + k * 11, 14, 5, {236, 190, 40});
    c.capsule(66, ground - 34, 80, ground - 30, 3, kSteelDark);
    c.outline(kOutline);
}

void paintBuzzooka(const std::string& stem, int number, Canvas& c) {
    const bool off = contains(stem, "off");
    const double ground = c.height() - 1;
    wheel(c, 44, ground - 14, 13, number * 0.6, kSteel);
    wheel(c, 78, ground - 14, 13, number * 0.6, kSteel);
    c.roundedRect(26, ground - 52, 68, 32, 8, off ? shade(kSteel, 80) : kSteel);
    c.rect(30, ground - 44, 60, 4, kSteelDark);
    // Bazooka tube on a turret, recoiling on the firing frames.
    const double recoil = (number == 4 || number == 5) ? -6 : 0;
    // When off, the tube lies 10 pixels lower and its muzzle droops by 10 more; when running, the
    // muzzle points 4 pixels up.
    const double tubeY = off ? ground - 56 : ground - 66;
    c.roundedRect(44, ground - 66, 30, 16, 6, kSteelDark);
    c.capsule(36 + recoil, tubeY, 104 + recoil, off ? tubeY + 10 : tubeY - 4, 6, {110, 116, 124});
    c.capsule(98 + recoil, off ? tubeY + 9 : tubeY - 4, 106 + recoil, off ? tubeY + 10 : tubeY - 5, 7,
              {80, 84, 92});
    c.ellipse(60, ground - 60, 5, 4, off ? Rgb{70, 40, 40} : kGlowRed);
    if (!off && number == 4) {
        c.ellipse(114, tubeY - 6, 6, 6, {255, 220, 80});
    }
    c.outline(kOutline);
}

void paintTurret(Canvas& c) {
    c.rect(8, 46, 44, 12, kSteelDark);
    c.ellipse(30, 44, 18, 16, kSteel);
    c.capsule(34, 38, 58, 38, 4, {110, 116, 124});
    c.ellipse(24, 38, 4, 4, kGlowRed);
    c.outline(kOutline);
}

void paintCart(int number, Canvas& c) {
    const double ground = c.height() - 1;
    std::vector<Point> box = {{6, ground - 54}, {74, ground - 54}, {66, ground - 16}, {14, ground - 16}};
    c.polygon(box, {132, 100, 72});
    c.rect(6, ground - 58, 68, 6, kSteelDark);
    for (int k = 0; k < 3; ++k)
        c.rect(16 + k * 20, ground - 50, 3, 32, {100, 74, 50});
    c.ellipse(30, ground - 58, 12, 6, {110, 106, 100});
    c.ellipse(50, ground - 60, 10, 6, {130, 124, 116});
    // Each frame turns the wheel by 22.5 degrees. Eight frames make 180 degrees, a whole number of
    // 60 degree spoke gaps, so an eight-frame roll loops cleanly.
    wheel(c, 24, ground - 12, 11, number * kPi / 8, kSteel);
    wheel(c, 56, ground - 12, 11, number * kPi / 8, kSteel);
    c.outline(kOutline);
}

// The copter body faces right: cockpit at the right, tail boom to the left.
std::vector<Point> cockpitShape(double bob) {
    // Shared by the body and the separate windshield picture, so the pane keeps the exact outline
    // of the cockpit. Change the points here and both follow.
    return {{262, 70 + bob}, {318, 76 + bob}, {352, 108 + bob}, {340, 118 + bob}, {262, 118 + bob}};
}

void paintCopter(bool second, int number, Canvas& c) {
    // Frames 1 to 4 give offsets of 0, 2, 2 and 0 pixels, a slow hover. Parts of the airframe must
    // add bob, or they come apart from the body in the middle frames.
    const double bob = (number % 4 < 2) ? 0 : 2;
    const Rgb body = second ? Rgb{110, 116, 120} : Rgb{120, 130, 112};
    const Rgb dark = shade(body, 70);
    // Tail boom, fin and tail rotor.
    c.polygon({{40, 80 + bob}, {190, 92 + bob}, {190, 118 + bob}, {40, 96 + bob}}, body);
    c.polygon({{30, 52 + bob}, {54, 56 + bob}, {58, 96 + bob}, {36, 96 + bob}}, dark);
    // The tail rotor is one straight bar, which looks the same after half a turn, so steps of 45
    // degrees repeat after four frames.
    const double ra = number * kPi / 4;
    c.capsule(44 - std::cos(ra) * 22, 70 + bob - std::sin(ra) * 22, 44 + std::cos(ra) * 22,
              70 + bob + std::sin(ra) * 22, 3, {210, 210, 214});
    c.ellipse(44, 70 + bob, 4, 4, kSteelDark);
    // Fuselage.
    c.ellipse(260, 116 + bob, 110, 46, body);
    c.rect(180, 110 + bob, 120, 40, body);
    c.rect(170, 124 + bob, 190, 8, second ? Rgb{190, 50, 40} : Rgb{236, 190, 40});
    c.polygon(cockpitShape(bob), {70, 110, 150});
    c.rect(206, 90 + bob, 30, 24, {70, 110, 150});  // side window
    c.rect(190, 60 + bob, 100, 14, dark);           // engine housing
    c.rect(234, 46 + bob, 12, 16, kSteelDark);      // mast
    // Skids.
    c.capsule(190, 180, 350, 180, 3.5, kSteelDark);
    c.capsule(220, 160 + bob, 210, 180, 2.5, kSteelDark);
    c.capsule(320, 160 + bob, 330, 180, 2.5, kSteelDark);
    // Side gun.
    c.capsule(300, 150 + bob, 372, 152 + bob, 4, {80, 84, 92});
    c.outline(kOutline);
}

void paintBlades(int number, Canvas& c) {
    // Hub over the mast (x 240); each frame shows the blade at another turn.
    const double widths[] = {190, 120, 40, 120};
    const double w = widths[(number - 1) % 4];
    // The mast of the body picture ends at row 46; the blades turn just above.
    const double y = 42;
    if (number % 2 == 0) {
        c.ellipse(240, y, 190, 2.5, {176, 180, 190});  // blur of the turning blades
    }
    c.capsule(240 - w, y, 240 + w, y, 3.2, {120, 124, 136});
    c.capsule(240 - w, y - 1, 240 + w, y - 1, 1.2, {190, 194, 204});
    c.rect(232, y - 6, 16, 8, kSteelDark);
    c.outline(kOutline);
}

void paintWindshield(bool cracked, Canvas& c) {
    // Drawn without bob, in the position the cockpit has in the copter's undipped frames.
    c.polygon(cockpitShape(0), {170, 214, 240});
    if (cracked) {
        // The four cracks all start from one point of impact at (300, 90).
        c.capsule(300, 90, 320, 104, 1.2, {250, 250, 250});
        c.capsule(300, 90, 284, 110, 1.2, {250, 250, 250});
        c.capsule(300, 90, 310, 76, 1.2, {250, 250, 250});
        c.capsule(300, 90, 336, 100, 1.2, {250, 250, 250});
    }
}

// ---- Hazards and projectiles -------------------------------------------------

void paintBomb(int number, Canvas& c) {
    c.ellipse(19, 23, 12, 12, {54, 54, 64});
    c.ellipse(15, 19, 3.5, 3.5, {160, 160, 172});
    c.rect(16, 8, 7, 5, {90, 90, 100});
    // The free end of the fuse moves right by a pixel per frame, and the spark below uses the same
    // number so that it stays on the tip.
    c.capsule(19, 8, 24 + number, 3, 1.2, {200, 180, 130});
    const Rgb spark[] = {{255, 240, 120}, {255, 180, 60}, {255, 255, 220}};
    // The size switches between 3 and 4 while the colour runs through three values, so the flicker
    // repeats only after six frames. The caller lets only numbers above 0 through, which keeps the
    // index from going negative.
    c.ellipse(25 + number, 3, 3 + number % 2, 3 + number % 2, spark[(number - 1) % 3]);
    c.outline(kOutline);
}

void paintKnife(Canvas& c) {
    c.polygon({{6, 17}, {28, 17}, {36, 20}, {28, 23}, {6, 23}}, {226, 230, 236});
    c.rect(6, 17, 22, 2, {250, 250, 252});
    c.rect(0, 16, 8, 8, {120, 72, 36});
    c.outline(kOutline);
}

void paintIcicle(bool broken, Canvas& c) {
    const Rgb ice = {210, 232, 250};
    const Rgb shine = {250, 252, 255};
    // The whole icicle hangs from the top row, with its tip at row 76.
    if (!broken) {
        c.polygon({{4, 0}, {36, 0}, {22, 76}, {18, 76}}, ice);
        c.polygon({{12, 0}, {20, 0}, {19, 66}}, shine);
        c.outline({60, 90, 130});
        return;
    }
    // Shattered: the thick end lies on its side on the floor (the picture's
    // bottom row), its broken point and splinters strewn beside it, a little
    // heap of crushed ice under them.
    c.ellipse(20, 78, 17, 2.5, {190, 216, 240});
    c.polygon({{3, 79}, {4, 69}, {22, 72}, {25, 77}, {22, 79}}, ice);
    c.polygon({{5, 71}, {20, 73}, {6, 74}}, shine);
    c.polygon({{27, 79}, {31, 72}, {34, 79}}, ice);
    c.polygon({{33, 79}, {38, 75}, {38, 79}}, ice);
    c.polygon({{23, 70}, {27, 66}, {28, 70}}, ice);
    c.ellipse(14, 78, 2, 1.5, shine);
    c.ellipse(30, 78, 1.5, 1.5, shine);
    c.outline({60, 90, 130});
}

void paintDrop(Canvas& c) {
    c.polygon({{15, 2}, {22, 16}, {8, 16}}, {200, 226, 250});
    // The circle reaches from 7 to 23 across and so covers the lower corners of the triangle, at 8
    // and 22, which makes one smooth drop.
    c.ellipse(15, 18, 8, 8, {200, 226, 250});
    c.ellipse(12, 16, 2.5, 3, {252, 252, 255});
    c.outline({60, 90, 130});
}

void paintPuff(Canvas& c, Rgb colour) {
    // Half the width serves as the centre both across and down, so the picture is expected to be
    // square. All sizes follow from it, and the same code fits puffs of any size.
    const double m = c.width() / 2.0;
    c.ellipse(m, m, m * 0.8, m * 0.8, shade(colour, 80));
    c.ellipse(m - m * 0.3, m - m * 0.2, m * 0.5, m * 0.5, colour);
    c.ellipse(m + m * 0.3, m - m * 0.1, m * 0.45, m * 0.45, colour);
    c.ellipse(m, m + m * 0.25, m * 0.5, m * 0.4, mix(colour, {255, 255, 255}, 30));
}

void paintExplosion(Canvas& c) {
    std::vector<Point> star;
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        // Alternating radii of 24 and 12 over 16 corners give a star with eight points. Around the
        // centre at 25 it spans 1 to 49.
        const double r = k % 2 ? 12 : 24;
        star.push_back({25 + std::cos(a) * r, 25 + std::sin(a) * r});
    }
    c.polygon(star, {255, 150, 40});
    c.ellipse(25, 25, 13, 13, {255, 220, 90});
    c.ellipse(25, 25, 7, 7, {255, 255, 230});
}

}  // namespace

// Picks the painter by the file name and returns false, with nothing painted, when no rule or
// person matches. Painters draw facing right, and the mirroring is done once at the end.
bool paintSprite(const std::string& name, Canvas& c) {
    const NameParts parts = splitName(name);
    const std::string& stem = parts.stem;
    // The name without its four-character extension. Unlike the stem it still has the number and
    // direction, which is needed to tell "smoke" from "smoke2".
    const std::string base = name.substr(0, name.size() - 4);
    bool done = true;
    if (startsWith(stem, "bird_") || startsWith(stem, "wolf_") || startsWith(stem, "goat_") ||
        startsWith(stem, "rat_")) {
        paintAnimal(stem, parts.number, c);
    } else if (startsWith(stem, "worker_robot")) {
        paintDozer(parts.number, c);
    } else if (startsWith(stem, "robot_")) {
        paintRobot(stem, parts.number, c);
    } else if (startsWith(stem, "buzzooka")) {
        paintBuzzooka(stem, parts.number, c);
    } else if (startsWith(stem, "turret_")) {
        paintTurret(c);
    } else if (startsWith(stem, "mining_cart")) {
        paintCart(parts.number, c);
    } else if (startsWith(stem, "copter_blades")) {
        paintBlades(parts.number, c);
        return true;  // the rotor turns the same way both ways
    } else if (startsWith(stem, "copter_windshield")) {
        // The blades and the windshield must be tested before the plain "copter_" prefix, which
        // would match them too and paint the whole body.
        paintWindshield(base == "copter_windshield2", c);
        // Leaves before the mirroring step, so the pane is painted the same way round for every
        // name.
        return true;
    } else if (startsWith(stem, "copter2_") || startsWith(stem, "copter_")) {
        paintCopter(startsWith(stem, "copter2_"), parts.number, c);
    } else if (startsWith(stem, "spike")) {
        // Number 3 is the shattered icicle; every other number shows it whole.
        paintIcicle(parts.number == 3, c);
    } else if (base == "drop") {
        paintDrop(c);
    } else if (stem == "bomb" && parts.number > 0) {
        paintBomb(parts.number, c);
    } else if (base == "kniferight" || base == "knifeleft") {
        paintKnife(c);
    } else if (base == "bullet") {
        c.ellipse(8, 8, 6, 6, {250, 236, 160});
        c.ellipse(7, 7, 3, 3, {255, 255, 240});
        c.outline({120, 90, 40});
    } else if (base == "explosion") {
        paintExplosion(c);
    } else if (base == "smoke") {
        paintPuff(c, {120, 206, 96});  // grenade gas
    } else if (base == "smoke2") {
        paintPuff(c, {176, 176, 180});
    } else if (base == "sleep_z") {
        c.centredText(15, 15, "Z", 3, {230, 236, 255}, {60, 70, 120});
    } else {
        done = false;
        // The table is tried last, after all the fixed names, and the search stops at the first
        // prefix that fits.
        for (const PersonKind& kind : kPeople) {
            if (startsWith(stem, kind.prefix)) {
                paintPerson(kind, stem, parts.number, c);
                done = true;
                break;
            }
        }
    }
    // Runs after the painter has finished, so outlines and effects are turned along with the
    // figure.
    if (done && parts.left) {
        c.mirror();
    }
    return done;
}

}  // namespace pictures
