/*
 * Draws jointed people, animals and birds onto a canvas out of capsules, ellipses, polygons and
 * rectangles. A pose function turns a phase or frame number into joint angles, and drawPerson
 * follows those angles outwards from the hip to find knees, feet, elbows and hands in figure
 * units. A Frame maps such points to pixels, while limb and blob scale the thicknesses to match.
 * Nothing sorts by depth, so the order of the calls decides what hides what: parts on the far side
 * go first and nearer ones later. The puffs, stars and sleep letter skip the Frame and work
 * directly in pixels.
 */
#include "tools/datagen/pictures/Figures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

double rad(double deg) {
    return deg * kPi / 180.0;
}

const Rgb kInk = {22, 20, 26};
const Rgb kWhite = {240, 240, 236};
const Rgb kGasGreen = {120, 200, 90};

// Figure units (x forward, y up from the feet) to canvas pixels.
struct Frame {
    double footX;
    double groundY;
    double scale;
    double rotate;
    double shiftX;
    double lift;

    // Turns the point about the feet first, then shifts and lifts it, so shiftX and lift stay
    // level and upright however far the figure is tipped. A positive rotate tips forwards: at 90
    // the point (0, 10) becomes (10, 0). The minus sign on the vertical part is needed because
    // canvas y grows downwards.
    Point at(double u, double v) const {
        const double c = std::cos(rad(rotate));
        const double s = std::sin(rad(rotate));
        const double ru = u * c + v * s;
        const double rv = -u * s + v * c;
        return {footX + (ru + shiftX) * scale, groundY - (rv + lift) * scale};
    }
};

// Steps from a joint in figure units, with 0 straight down and 90 straight forwards. From (0, 50),
// angle 0 and length 24 give (0, 26), while angle 90 gives (24, 50). Chained calls build a limb
// joint by joint.
Point along(Point from, double angleDeg, double length) {
    return {from.x + std::sin(rad(angleDeg)) * length, from.y - std::cos(rad(angleDeg)) * length};
}

// The radius is in figure units like the end points and is scaled here, so callers must not scale
// it themselves.
void limb(Canvas& c, const Frame& f, Point a, Point b, double r, Rgb col) {
    const Point pa = f.at(a.x, a.y);
    const Point pb = f.at(b.x, b.y);
    c.capsule(pa.x, pa.y, pb.x, pb.y, r * f.scale, col);
}

// Only the centre turns with the frame. The radii stay along the canvas axes, so an ellipse keeps
// its upright shape in a tipped figure.
void blob(Canvas& c, const Frame& f, Point centre, double rx, double ry, Rgb col) {
    const Point p = f.at(centre.x, centre.y);
    c.ellipse(p.x, p.y, rx * f.scale, ry * f.scale, col);
}

void drawProp(Canvas& c, const Frame& f, Point hand, double forearmAngle, Prop prop, double extra) {
    const Rgb metal = {96, 100, 110};
    const Rgb wood = {120, 72, 36};
    switch (prop) {
        case Prop::None:
        // drawPerson draws the launcher itself, because it rests on the shoulder and not in the
        // hand.
        case Prop::Launcher:
            break;
        case Prop::TommyGun: {
            // The gun is aimed from the horizontal and not from the forearm, so it stays level
            // however the arm bends; extra alone tilts it.
            const double a = 90 + extra;
            const Point tip = along(hand, a, 22);
            const Point back = along(hand, a, -9);
            limb(c, f, back, tip, 2.2, metal);
            // The drum hangs 7 units straight down from a point 4 units along the barrel, whatever
            // the barrel's tilt.
            limb(c, f, along(hand, a, 4), {along(hand, a, 4).x, along(hand, a, 4).y - 7}, 3.0,
                 {60, 60, 66});  // drum
            limb(c, f, back, {back.x - 3, back.y - 4}, 2.0, wood);
            break;
        }
        case Prop::Pistol: {
            const double a = 90 + extra;
            limb(c, f, hand, along(hand, a, 10), 1.8, metal);
            break;
        }
        case Prop::Knife: {
            // Adding 180 turns the blade back along the forearm, so extra has to supply the turn
            // when the blade should point elsewhere. With extra at 180 it continues the line of
            // the forearm.
            const double a = forearmAngle + 180 + extra;
            const Point tip = along(hand, a, 12);
            limb(c, f, hand, along(hand, a, 3), 1.6, wood);
            limb(c, f, along(hand, a, 3), tip, 1.2, kWhite);
            break;
        }
        case Prop::Bomb: {
            // The ball's centre lies 4 units beyond the hand, so the hand seems to grip its edge.
            // The highlight, fuse and spark are placed from that centre and stay upright.
            const Point centre = along(hand, forearmAngle, 4);
            blob(c, f, centre, 5.5, 5.5, {48, 48, 56});
            blob(c, f, {centre.x - 1.6, centre.y + 1.6}, 1.6, 1.6, {150, 150, 160});
            limb(c, f, {centre.x, centre.y + 5}, {centre.x + 2, centre.y + 8}, 0.8, {200, 180, 120});
            blob(c, f, {centre.x + 2.5, centre.y + 9}, 1.6, 1.6, {255, 220, 60});
            break;
        }
        case Prop::Clipboard: {
            const Point p = f.at(hand.x, hand.y);
            // Rectangles go straight to the canvas, so only the hand's position follows the frame
            // and the board stays upright. The sheet is inset by one unit on each side: 7 by 10
            // inside 9 by 12.
            c.rect(p.x - 3 * f.scale, p.y - 9 * f.scale, 9 * f.scale, 12 * f.scale, {150, 110, 60});
            c.rect(p.x - 2 * f.scale, p.y - 8 * f.scale, 7 * f.scale, 10 * f.scale, kWhite);
            break;
        }
        case Prop::Lance: {
            // The shaft runs from 45 units below the hand to 40 above it, with a fixed slight
            // slope. Neither the forearm angle nor extra turns it.
            const Point top = {hand.x + 2, hand.y + 40};
            const Point bottom = {hand.x - 1, hand.y - 45};
            limb(c, f, bottom, top, 1.3, {150, 110, 70});
            limb(c, f, top, {top.x + 1, top.y + 8}, 2.0, {210, 214, 220});
            break;
        }
    }
}

}  // namespace

Pose standPose() {
    Pose p;
    p.arm[0] = -10;
    p.arm[1] = 14;
    p.elbow[1] = 18;
    p.thigh[0] = -4;
    p.thigh[1] = 4;
    return p;
}

// One full stride takes a phase of 1. The thighs swing in opposite directions and each arm goes
// against the leg on its own side. With amount 1, phase 0.25 puts the near thigh at 40 and the
// near arm at -45.
Pose runPose(double phase, double amount) {
    Pose p;
    const double s = std::sin(2 * kPi * phase);
    const double cs = std::cos(2 * kPi * phase);
    p.thigh[1] = 40 * amount * s;
    p.thigh[0] = -40 * amount * s;
    // Clamping the cosine at zero bends one knee at a time while the other holds 15. With amount
    // 1, phase 0 gives 15 for the near knee and 75 for the far one; at phase 0.5 they trade
    // places.
    p.knee[1] = 15 + 60 * amount * std::max(0.0, -cs);
    p.knee[0] = 15 + 60 * amount * std::max(0.0, cs);
    p.arm[1] = -45 * amount * s;
    p.arm[0] = 45 * amount * s;
    p.elbow[0] = p.elbow[1] = 70;
    p.lean = 12 * amount;
    p.crouch = 3 + 2 * std::fabs(cs);
    return p;
}

// The same cycle as runPose with smaller swings and no amount to scale it: thighs reach 22
// degrees, and a knee bends from 5 up to 30.
Pose walkPose(double phase) {
    Pose p;
    const double s = std::sin(2 * kPi * phase);
    const double cs = std::cos(2 * kPi * phase);
    p.thigh[1] = 22 * s;
    p.thigh[0] = -22 * s;
    p.knee[1] = 5 + 25 * std::max(0.0, -cs);
    p.knee[0] = 5 + 25 * std::max(0.0, cs);
    p.arm[1] = -20 * s;
    p.arm[0] = 20 * s;
    p.elbow[0] = p.elbow[1] = 20;
    p.lean = 3;
    p.crouch = 1 + std::fabs(cs);
    return p;
}

Pose throwPose(double t) {
    // t 0: arm drawn back behind the head; 1: follow-through forwards.
    Pose p;
    // The angle rises evenly with t, from -150 (behind and above the shoulder) to 80 (almost level
    // in front), and passes straight down at about t 0.65. The elbow straightens from 40 to 10
    // meanwhile.
    p.arm[1] = -150 + 230 * t;
    p.elbow[1] = 40 - 30 * t;
    p.arm[0] = 40 - 50 * t;
    p.elbow[0] = 30;
    p.lean = -8 + 22 * t;
    p.thigh[1] = 20;
    p.knee[1] = 20;
    p.thigh[0] = -20;
    p.knee[0] = 5;
    p.crouch = 2;
    return p;
}

// Two poses alternate with the parity of frame, which makes the figure sway: even frames lean 28
// degrees, odd ones 34.
Pose gassedPose(int frame) {
    Pose p;
    p.lean = 28 + (frame % 2) * 6;
    p.crouch = 6 + (frame % 2) * 2;
    p.thigh[1] = 18;
    p.knee[1] = 30;
    p.thigh[0] = -6;
    p.knee[0] = 24;
    // The forearm angle is the sum of arm and elbow, here 230, which folds the hand back up to the
    // face.
    p.arm[1] = 120;
    p.elbow[1] = 110;
    p.arm[0] = 100 + (frame % 2) * 15;
    p.elbow[0] = 120;
    p.eyesClosed = true;
    p.mouthOpen = true;
    p.headTilt = -10;
    return p;
}

Pose sleepPose() {
    Pose p;
    p.rotate = -90;  // lying on the back, head to the rear
    // Tipping by -90 sends the head backwards, to about 92 units behind the feet. Shifting by 46
    // centres the lying body on footX. A nonzero rotate also turns off the foot placement in
    // drawPerson.
    p.shiftX = 46;
    p.lift = 0;
    p.arm[0] = 20;
    p.arm[1] = 25;
    p.elbow[0] = p.elbow[1] = 60;
    p.thigh[1] = 15;
    p.knee[1] = 20;
    p.eyesClosed = true;
    return p;
}

Pose jumpPose() {
    Pose p;
    p.thigh[1] = 70;
    p.knee[1] = 110;
    p.thigh[0] = 35;
    p.knee[0] = 90;
    p.arm[1] = 150;
    p.elbow[1] = 20;
    p.arm[0] = -40;
    p.elbow[0] = 40;
    // The lift must not be zero here: drawPerson reads zero as a request to put the lower foot on
    // the ground, which would cancel the jump.
    p.lift = 12;
    return p;
}

// Works out the joints in figure units, then paints from the far side to the near side. The far
// arm and both legs come first, then clothing, torso and head, and last the near arm with whatever
// it holds. Moving a call changes what covers what.
void drawPerson(Canvas& c, double footX, double groundY, double scale, const Look& look, const Pose& pose) {
    const double b = look.build;
    const double hipY = 50 - pose.crouch;
    const Point hip = {0, hipY};
    double lift = pose.lift;
    // A lift of zero means the height is worked out here. An airborne or tipped pose sets lift or
    // rotate and keeps its own values.
    if (pose.lift == 0 && pose.rotate == 0) {
        // Stand the lower foot on the ground, whatever the knees do.
        double lowest = 1e9;
        for (int i = 0; i < 2; ++i) {
            const Point knee = along(hip, pose.thigh[i], 24);
            const Point foot = along(knee, pose.thigh[i] - pose.knee[i], 23);
            lowest = std::min(lowest, foot.y);
        }
        // The foot is a capsule of radius 2.8 times build, so its centre has to sit that far above
        // the ground. In standPose the legs of 24 + 23 units at 4 degrees put the foot at about
        // 3.1, which gives a lift of about -0.3 for build 1.
        lift = -(lowest - 2.8 * b);
    }
    Frame f{footX, groundY, scale, pose.rotate, pose.shiftX, lift};
    const double lean = pose.lean;
    // Measures along the leaning spine from the hip. Only torso, arms and head follow the lean;
    // the legs hang from the hip unaffected.
    auto up = [&](double length) {
        return Point{hip.x + std::sin(rad(lean)) * length, hip.y + std::cos(rad(lean)) * length};
    };
    const Point shoulder = up(29);
    // With build 1 and no crouch the head's centre is at 92.5 and its top at 100.5. The head
    // radius does not grow with build, so a broad figure keeps a normal head.
    const Point head = up(41 + 1.5 * b);
    const double headR = 8.0;

    auto legPoints = [&](int i, Point& knee, Point& foot) {
        // These lengths and angles must match those in the foot placement above, or the feet will
        // float or sink.
        knee = along(hip, pose.thigh[i], 24);
        foot = along(knee, pose.thigh[i] - pose.knee[i], 23);
    };
    auto drawLeg = [&](int i, int tone) {
        Point knee;
        Point foot;
        legPoints(i, knee, foot);
        const Rgb pants = shade(look.pants, tone);
        // The thighs start one unit to either side of the hip so that they don't coincide when
        // both hang straight.
        limb(c, f, {hip.x + (i == 0 ? -1.0 : 1.0), hip.y}, knee, 4.2 * b, pants);
        limb(c, f, knee, foot, 3.8 * b, pants);
        // The shoe is at a right angle to the shin, so it points forwards under a vertical leg and
        // turns with the shin when the knee folds.
        const double footAngle = pose.thigh[i] - pose.knee[i] + 90;
        limb(c, f, foot, along(foot, footAngle, 6 * b), 2.8 * b, shade(look.shoes, tone));
    };
    auto drawArm = [&](int i, int tone, bool withProp) {
        const Point s = {shoulder.x, shoulder.y - 2};
        const Point elbow = along(s, pose.arm[i], 15);
        const double fore = pose.arm[i] + pose.elbow[i];
        const Point hand = along(elbow, fore, 14);
        // The tone doubles as the mark of the near arm: 100 adds the outline, and the far arm at
        // 72 goes without.
        if (tone == 100) {
            // A dark stroke lets the near arm stand out in front of the body.
            const double edge = 1.1 / f.scale;
            const Rgb dark = shade(look.shirt, 50);
            // The whole outline is drawn before any of the fill. Otherwise the forearm's dark edge
            // would cut across the finished upper arm at the elbow.
            limb(c, f, s, elbow, 3.4 * b + edge, dark);
            limb(c, f, elbow, hand, 3.0 * b + edge, dark);
            blob(c, f, hand, 2.9 * b + edge, 2.9 * b + edge, shade(look.skin, 50));
        }
        limb(c, f, s, elbow, 3.4 * b, shade(look.shirt, tone));
        limb(c, f, elbow, hand, 3.0 * b, shade(look.shirt, tone));
        blob(c, f, hand, 2.9 * b, 2.9 * b, shade(look.skin, tone));
        if (withProp) {
            drawProp(c, f, hand, fore, look.prop, pose.propAngle);
        }
    };

    drawArm(0, 72, false);
    drawLeg(0, 72);
    drawLeg(1, 100);
    // Torso (and a long coat or skirt over the hips).
    if (look.skirt || look.coat) {
        // The hem hangs straight below the hip and ignores the lean. A coat is longer and narrower
        // than a skirt, and wins when both are set.
        const Point hem = {hip.x, hip.y - (look.coat ? 22 : 14)};
        const double wide = look.coat ? 9 : 11;
        std::vector<Point> poly = {f.at(hip.x - 7 * b, hip.y + 6), f.at(hip.x + 7 * b, hip.y + 6),
                                   f.at(hem.x + wide * b, hem.y), f.at(hem.x - wide * b, hem.y)};
        c.polygon(poly, look.coat ? shade(look.shirt, 90) : look.shirt);
    }
    // Painted after the coat or skirt, so it covers the garment's top edge, which reaches 6 units
    // above the hip.
    limb(c, f, {hip.x, hip.y + 3}, {shoulder.x, shoulder.y - 1}, 8.5 * b, look.shirt);
    if (look.stripes) {
        for (int k = 0; k < 3; ++k) {
            // The bars sit 8, 15 and 22 units up the spine. Their centres follow the lean, but
            // each bar stays level.
            const Point a = up(8 + 7 * k);
            limb(c, f, {a.x - 6 * b, a.y}, {a.x + 6 * b, a.y}, 1.2, shade(look.shirt, 55));
        }
    }
    limb(c, f, {hip.x - 6 * b, hip.y + 3}, {hip.x + 6 * b, hip.y + 3}, 1.6, shade(look.pants, 60));  // belt
    // Neck and head.
    limb(c, f, up(30), up(35), 3.2, look.skin);
    blob(c, f, head, headR, headR, look.skin);
    const double tilt = pose.headTilt;
    // Offsets are from the head's centre, x towards the nose. A positive tilt raises the front: at
    // 90 degrees (5, 0) becomes (0, 5). The torso's lean moves the head but does not turn the
    // face.
    auto face = [&](double du, double dv) {
        // A point on the face, turned with the head's tilt.
        const double cu = du * std::cos(rad(tilt)) - dv * std::sin(rad(tilt));
        const double cv = du * std::sin(rad(tilt)) + dv * std::cos(rad(tilt));
        return Point{head.x + cu, head.y + cv};
    };
    // Hair and hats.
    switch (look.hat) {
        // Hats are painted in the hair colour too, so look.hair sets the colour of whatever covers
        // the head.
        case Hat::None:
            blob(c, f, face(-2.5, 4), 7, 5, look.hair);
            break;
        case Hat::Bald:
            break;
        case Hat::Cap:
            blob(c, f, face(-1, 4.5), 8.2, 5, look.hair);
            limb(c, f, face(2, 5.5), face(11, 5), 1.4, look.hair);
            break;
        case Hat::Beanie:
            blob(c, f, face(-1, 5), 8.5, 6, look.hair);
            limb(c, f, face(-8, 1.5), face(7, 1.5), 1.6, shade(look.hair, 70));
            break;
        case Hat::Fedora:
            limb(c, f, face(-12, 4.5), face(12, 4.5), 1.5, look.hair);
            blob(c, f, face(0, 8), 7, 4.5, look.hair);
            limb(c, f, face(-6.5, 5.5), face(6.5, 5.5), 1.2, {170, 40, 40});
            break;
        case Hat::Helmet:
            // Larger than the head's radius of 8 and set slightly high, so it hides nearly all of
            // it. The face code below therefore leaves out eyes and mouth for this hat and for the
            // plumed one.
            blob(c, f, face(-0.5, 2), 9.2, 9.2, look.hair);
            // The eye slit is a plain rectangle placed without face(), so it does not follow the
            // head's tilt.
            c.rect(f.at(head.x + 2, head.y + 2).x, f.at(head.x + 2, head.y + 2).y, 7 * f.scale, 1.8 * f.scale,
                   kInk);
            break;
        case Hat::LongHair:
            blob(c, f, face(-3, 3), 8, 6.5, look.hair);
            limb(c, f, face(-5, 0), face(-7, -14), 4.5, look.hair);
            break;
        case Hat::Bandana:
            blob(c, f, face(-1, 4.5), 8.2, 5, look.hair);
            limb(c, f, face(-8, 3), face(-13, -2), 1.5, look.hair);
            break;
        case Hat::Plume:
            blob(c, f, face(-0.5, 2), 9.2, 9.2, look.hair);
            limb(c, f, face(-2, 9), face(-9, 15), 2.6, {200, 40, 40});
            c.rect(f.at(head.x + 2, head.y + 2).x, f.at(head.x + 2, head.y + 2).y, 7 * f.scale, 1.8 * f.scale,
                   kInk);
            break;
    }
    if (pose.back) {
        // Seen from behind, hair covers the face and the eyes, glasses, mask and mouth are all
        // skipped.
        blob(c, f, face(0, 1), 7.6, 7, look.hair);
    } else {
        // Eyes, glasses, mask, mouth.
        if (look.glasses) {
            // Glasses replace the eyes altogether, so dazed, eyesClosed and mask show nothing on a
            // figure that wears them. Only the mouth still changes.
            limb(c, f, face(1, 1.5), face(8.2, 1.5), 1.6, kInk);
            limb(c, f, face(-3, 2.5), face(1, 1.5), 0.6, kInk);
        } else if (look.hat != Hat::Helmet && look.hat != Hat::Plume) {
            if (look.mask) {
                limb(c, f, face(0, 1.5), face(8.2, 1.5), 2.0, kInk);
            }
            // Dazed is tested before closed, so a pose with both flags gets crossed eyes. The
            // crosses are white whether or not there is a mask behind them.
            if (pose.dazed) {
                const Point e = face(5, 1.5);
                limb(c, f, {e.x - 1.5, e.y - 1.5}, {e.x + 1.5, e.y + 1.5}, 0.6, kWhite);
                limb(c, f, {e.x - 1.5, e.y + 1.5}, {e.x + 1.5, e.y - 1.5}, 0.6, kWhite);
            } else if (pose.eyesClosed) {
                // On a dark mask a dark eye would vanish, so it turns white there.
                limb(c, f, face(3.5, 1), face(6.5, 1), 0.55, look.mask ? kWhite : kInk);
            } else {
                blob(c, f, face(5, 1.5), 1.5, 1.7, look.mask ? kWhite : kInk);
            }
        }
        if (look.hat != Hat::Helmet && look.hat != Hat::Plume) {
            if (pose.mouthOpen) {
                blob(c, f, face(6, -4), 1.5, 1.8, {120, 30, 30});
            } else {
                limb(c, f, face(4.5, -4), face(7, -4), 0.55, shade(look.skin, 55));
            }
        }
    }
    if (look.prop == Prop::Launcher) {
        // A tube resting on the near shoulder, pointing forwards.
        const double a = 90 + pose.propAngle;
        const Point s = {shoulder.x, shoulder.y + 1};
        // Drawn after the head and before the near arm, so the tube passes in front of the face
        // and the arm lies over the tube. At propAngle 0 it is level, 14 units behind the shoulder
        // and 20 ahead.
        limb(c, f, along(s, a, -14), along(s, a, 20), 4.0, {70, 96, 70});
        limb(c, f, along(s, a, 18), along(s, a, 22), 4.6, {50, 70, 50});
    }
    drawArm(1, 100, true);
}

// Builds the animal from a few proportions per kind, painted from tail and far legs to the near
// legs and head. The phase drives the gallop and, in every mode, the rat's tail.
void drawBeast(Canvas& c, double bodyX, double groundY, double scale, BeastKind kind, BeastMode mode,
               double phase) {
    struct Shape {
        // Used as radii of the body ellipse, so a wolf with 27 here is 54 units long when
        // standing.
        double bodyLen;
        double bodyHigh;
        double legLen;
        double headR;
        Rgb fur;
        Rgb belly;
        Rgb dark;
    };
    Shape s{};
    switch (kind) {
        case BeastKind::Wolf:
            s = {27, 12, 26, 10, {124, 88, 56}, {176, 140, 100}, {78, 54, 34}};
            break;
        case BeastKind::Goat:
            s = {26, 11, 26, 7, {170, 128, 84}, {226, 204, 170}, {102, 74, 44}};
            break;
        case BeastKind::Rat:
            s = {22, 8, 6, 6, {120, 96, 80}, {170, 150, 136}, {80, 64, 54}};
            break;
    }
    Frame f{bodyX, groundY, scale, 0, 0, 0};
    const bool sleeping = mode == BeastMode::Sleep;
    const bool gassed = mode == BeastMode::Gassed;
    // A sleeping animal gets stub legs just to lower the body: the wolf's centre drops from 34.4
    // to 10.9. The legs themselves are not drawn then.
    const double legLen = sleeping ? 2.5 : s.legLen;
    // The absolute value gives two bounces for each stride.
    const double bob = mode == BeastMode::Run ? 2 * std::fabs(std::sin(2 * kPi * phase)) : 0;
    const double bodyY = legLen + s.bodyHigh * 0.7 + bob;
    const double stretch = mode == BeastMode::Run ? 1.08 : 1.0;
    const double half = s.bodyLen * stretch;
    // Tail.
    const Point tailRoot = {-half * 0.95, bodyY + 3};
    if (kind == BeastKind::Rat) {
        const double sw = std::sin(2 * kPi * phase) * 3;
        // The two halves sway in opposite directions, which gives the tail an S-shaped wave.
        limb(c, f, tailRoot, {-half - 10, bodyY - 2 + sw}, 1.0, {210, 150, 150});
        limb(c, f, {-half - 10, bodyY - 2 + sw}, {-half - 20, bodyY - 6 - sw}, 0.9, {210, 150, 150});
    } else if (kind == BeastKind::Wolf) {
        const double lift = gassed || sleeping ? -10 : (mode == BeastMode::Run ? 6 : 2);
        limb(c, f, tailRoot, {-half - 12, bodyY + lift + 2}, 4.5, s.fur);
        limb(c, f, {-half - 12, bodyY + lift + 2}, {-half - 20, bodyY + lift - 2}, 4.0, s.fur);
        limb(c, f, {-half - 18, bodyY + lift - 1}, {-half - 22, bodyY + lift - 3}, 2.8, s.belly);
    } else {
        limb(c, f, tailRoot, {-half - 4, bodyY + 8}, 2.2, s.fur);
    }
    // Legs: far pair darker, near pair in front. Gallop for the run.
    auto leg = [&](double x, double swing, int tone) {
        const Point top = {x, bodyY - s.bodyHigh * 0.3};
        const Point knee = along(top, swing, legLen * 0.55);
        // The shin bends according to the direction of the swing: a thigh at 8 degrees gives -7.6,
        // one at -8 gives 22.6. A swing of exactly 0 takes the second branch.
        const Point foot = along(knee, swing * 0.3 - (swing > 0 ? 10 : -25), legLen * 0.5);
        const double w = kind == BeastKind::Goat ? 2.0 : (kind == BeastKind::Rat ? 1.6 : 3.6);
        limb(c, f, top, knee, w + 0.6, shade(s.fur, tone));
        limb(c, f, knee, foot, w, shade(s.fur, tone));
        limb(c, f, foot, {foot.x + 2.5, foot.y}, w * 0.8, shade(s.dark, tone));
    };
    const double a = mode == BeastMode::Run ? 45 * std::sin(2 * kPi * phase) : 0;
    const double frontX = half * 0.6;
    const double backX = -half * 0.6;
    if (!sleeping) {
        const double g = gassed ? 12 : 0;
        // Front and back legs swing against each other, and the near pair below runs opposite to
        // this one at 0.8 of the swing. At the peak of 45 the far legs reach 53 and -53, the near
        // ones -32 and 32. Gas splays only this far pair, by 12 degrees more.
        leg(frontX, a + 8 + g, 70);
        leg(backX, -a - 8 - g, 70);
    }
    // Body.
    blob(c, f, {0, bodyY}, half, s.bodyHigh, s.fur);
    blob(c, f, {half * 0.1, bodyY - s.bodyHigh * 0.45}, half * 0.75, s.bodyHigh * 0.45, s.belly);
    if (kind == BeastKind::Wolf) {
        blob(c, f, {half * 0.55, bodyY + 2}, half * 0.45, s.bodyHigh * 1.05, s.fur);  // mane
    }
    if (!sleeping) {
        leg(frontX - 4, -a * 0.8 + 4, 100);
        leg(backX - 4, a * 0.8 - 4, 100);
    } else {
        limb(c, f, {frontX, bodyY - s.bodyHigh * 0.8}, {frontX + 10, 1.5}, 2.2, s.dark);
    }
    // Neck and head.
    double headDrop = 0;
    if (gassed)
        headDrop = -10;
    if (sleeping)
        headDrop = -(bodyY - s.headR) + 1;
    Point head = {half + s.headR * 0.6, bodyY + s.bodyHigh * 0.7 + headDrop};
    if (kind == BeastKind::Goat && !sleeping)
        head.y += 8;
    // Replaces the whole position, so headDrop has no effect on a rat; this has to stay after the
    // general formula.
    if (kind == BeastKind::Rat)
        head = {half + 2, bodyY + (sleeping ? -3 : 1)};
    limb(c, f, {half * 0.7, bodyY + 2}, head, s.headR * 0.8, s.fur);
    blob(c, f, head, s.headR, s.headR * 0.9, s.fur);
    const double snoutLen = kind == BeastKind::Wolf ? 15 : (kind == BeastKind::Goat ? 7 : 7);
    if (kind == BeastKind::Wolf) {
        // A long pointed muzzle.
        c.polygon({f.at(head.x, head.y + 4), f.at(head.x + snoutLen + 2, head.y - 1),
                   f.at(head.x + snoutLen, head.y - 4.5), f.at(head.x, head.y - 6)},
                  s.fur);
        c.polygon({f.at(head.x + 2, head.y - 3), f.at(head.x + snoutLen, head.y - 4.5),
                   f.at(head.x + 2, head.y - 6.5)},
                  s.belly);
    } else {
        limb(c, f, head, {head.x + snoutLen, head.y - 2}, s.headR * 0.45, s.belly);
    }
    // Placed from snoutLen, so it stays at the tip when a muzzle's length changes.
    blob(c, f, {head.x + snoutLen + 0.5, head.y - 1.5}, 1.6, 1.6, {40, 30, 30});  // nose
    // Ears, horns, beard.
    if (kind == BeastKind::Wolf) {
        c.polygon({f.at(head.x - 6, head.y + 5), f.at(head.x + 1, head.y + 7), f.at(head.x - 4, head.y + 17)},
                  s.dark);
        c.polygon(
            {f.at(head.x - 4.5, head.y + 6), f.at(head.x - 0.5, head.y + 7), f.at(head.x - 3.5, head.y + 13)},
            {200, 150, 130});
    } else if (kind == BeastKind::Goat) {
        limb(c, f, {head.x - 2, head.y + 5}, {head.x - 8, head.y + 11}, 1.8, {220, 210, 190});
        limb(c, f, {head.x - 8, head.y + 11}, {head.x - 11, head.y + 7}, 1.5, {220, 210, 190});
        limb(c, f, {head.x - 4, head.y + 2}, {head.x - 9, head.y - 1}, 1.6, s.dark);
        limb(c, f, {head.x + 5, head.y - 5}, {head.x + 4, head.y - 10}, 1.4, {230, 225, 210});
    } else {
        blob(c, f, {head.x - 3, head.y + 5}, 3.5, 3.5, {200, 150, 150});
        blob(c, f, {head.x - 3, head.y + 5}, 2.2, 2.2, {230, 180, 180});
    }
    // Eye.
    const Point eye = {head.x + 2.5, head.y + 2};
    if (sleeping) {
        limb(c, f, {eye.x - 1.5, eye.y}, {eye.x + 1.5, eye.y}, 0.5, kInk);
    } else if (gassed) {
        limb(c, f, {eye.x - 1.4, eye.y - 1.4}, {eye.x + 1.4, eye.y + 1.4}, 0.5, kWhite);
        limb(c, f, {eye.x - 1.4, eye.y + 1.4}, {eye.x + 1.4, eye.y - 1.4}, 0.5, kWhite);
        limb(c, f, {head.x + 6, head.y - 4}, {head.x + 6.5, head.y - 8}, 1.2, {220, 90, 110});
    } else {
        blob(c, f, eye, 1.4, 1.4, kind == BeastKind::Wolf ? Rgb{250, 220, 60} : kInk);
        if (kind == BeastKind::Wolf) {
            blob(c, f, {eye.x + 0.4, eye.y}, 0.6, 0.9, kInk);
            limb(c, f, {head.x + 5, head.y - 3.5}, {head.x + 9, head.y - 3.5}, 0.6, kWhite);  // teeth
        }
    }
}

// Everything is placed around (cx, cy), so the tumble of 160 degrees in mode 1 turns the bird
// almost upside down about its own middle. The far wing goes behind the body and the near one in
// front; mode 2 ignores wing.
void drawBird(Canvas& c, double cx, double cy, double scale, double wing, int mode) {
    // mode 0 flying, 1 gassed (falling, dazed), 2 asleep (wings folded).
    const Rgb body = {140, 96, 56};
    const Rgb wingCol = {104, 70, 40};
    Frame f{cx, cy, scale, mode == 1 ? 160.0 : 0.0, 0, 0};
    // Frame maps v up; centre at (0,0) means cy is the middle.
    if (mode != 2) {
        const double tipY = 14 * wing;
        std::vector<Point> far = {f.at(-2, 2), f.at(4, 2), f.at(-4, 2 + tipY * 0.8 + 2)};
        c.polygon(far, shade(wingCol, 75));
    }
    limb(c, f, {-9, 1}, {-13, 3}, 3, wingCol);  // tail
    blob(c, f, {0, 0}, 9, 5.5, body);
    blob(c, f, {1, -2}, 6, 3, {200, 170, 120});
    blob(c, f, {8, 4}, 4.5, 4.5, body);
    std::vector<Point> beak = {f.at(11.5, 5), f.at(16, 3.5), f.at(11.5, 2.5)};
    c.polygon(beak, {236, 170, 40});
    if (mode == 0) {
        blob(c, f, {9.5, 5}, 1.2, 1.2, kInk);
    } else {
        limb(c, f, {8.5, 5}, {10.5, 5}, 0.5, mode == 1 ? kWhite : kInk);
    }
    if (mode == 2) {
        blob(c, f, {-1, 1}, 7, 3.5, wingCol);
    } else {
        const double tipY = 14 * wing;
        // The extra 2 units keep the triangle open at wing 0, where the tip would otherwise lie
        // level with the root. The tip runs from 17 at wing 1 to -15 at wing -1.
        std::vector<Point> near = {f.at(-5, 1), f.at(4, 1), f.at(-6, 1 + tipY + (wing >= 0 ? 2 : -2))};
        c.polygon(near, wingCol);
    }
}

// Four puffs a quarter turn apart circle a flattened ring, moving 40 degrees per frame, so the
// animation repeats after 9 frames.
void drawGasPuffs(Canvas& c, double cx, double cy, double size, int frame) {
    for (int i = 0; i < 4; ++i) {
        const double a = (i * 90 + frame * 40) * kPi / 180.0;
        const double x = cx + std::cos(a) * size;
        const double y = cy + std::sin(a) * size * 0.6;
        c.ellipse(x, y, size * 0.32, size * 0.28, i % 2 ? kGasGreen : shade(kGasGreen, 80));
    }
}

void drawSleepZ(Canvas& c, double x, double y, int scale) {
    c.shadowText(x, y, "Z", scale, {230, 236, 255}, {60, 70, 120});
}

// Three stars a third of a turn apart move 30 degrees per frame, so the picture repeats after 4
// frames. The ring is squashed to 0.35 of its width to look like a halo seen from the side.
void drawStars(Canvas& c, double cx, double cy, double size, int frame) {
    for (int i = 0; i < 3; ++i) {
        const double a = (i * 120 + frame * 30) * kPi / 180.0;
        const double x = cx + std::cos(a) * size;
        const double y = cy + std::sin(a) * size * 0.35;
        const double r = size * 0.22;
        std::vector<Point> star;
        for (int k = 0; k < 8; ++k) {
            const double ang = k * kPi / 4;
            // Alternating long and short radii over eight corners make a star with four points.
            const double rr = k % 2 ? r * 0.4 : r;
            star.push_back({x + std::cos(ang) * rr, y + std::sin(ang) * rr});
        }
        c.polygon(star, {255, 230, 80});
    }
}

}  // namespace pictures
