// The hero's key handlers as one table: from a state and held keys, one or
// more key events give the held flags, the sounds and the grenade request.

#include <cctype>
#include <ostream>

#include "Base/App/SpecialKey.h"
#include "tests/Code/Krel/PlayerFixture.h"

namespace {

// One bit for each key, so the whole set of held keys compares as a single int and an extra or
// missing key fails the row. L | F, for example, is 1 + 32 = 33.
enum Held : int { L = 1, R = 2, U = 4, D = 8, J = 16, F = 32 };

// One call to a key handler. The code is a character for the two Char kinds and a key code for the
// two Key kinds; send() picks the handler by kind.
struct Event {
    enum Kind { CharDown, CharUp, KeyDown, KeyUp } kind;
    int code;
};

// The short names keep a table row on one line. The char widens to int here and send() casts it
// back, so the handler gets the same character.
Event cd(char c) {
    return {Event::CharDown, c};
}
Event cu(char c) {
    return {Event::CharUp, c};
}
Event kd(int key) {
    return {Event::KeyDown, key};
}
Event ku(int key) {
    return {Event::KeyUp, key};
}

// What a row changes before its events. An empty {} stands for a hero at rest facing right,
// unarmed, without shoes and with five grenades. The test applies the values in its own order,
// with the state after the held keys and the jump.
struct Setup {
    bool facingLeft = false;
    bool armed = false;
    bool shoes = false;
    int grenades = 5;
    // Events before the state below is set (to hold keys).
    std::vector<Event> before;
    // Starts the jump through startJump() instead of the key, so a row can be in a jump with no
    // jump key held: "ctrl while rising" expects 0 held keys and a jump.
    bool jump = false;
    double verticalSpeed = 0.0;
    // Overrides any state that the events in before led to, which lets a row combine held keys
    // with a state those keys would not give.
    int state = CS::StandRight;
    // For a launcher shot: the frame its animation stands at.
    int shotFrame = -1;
};

// Filled by position, so the order of the fields is the order of the columns in the table. The
// rows that write 2 as the state mean CS::StandRight.
struct Expect {
    int held;
    bool inJump;
    bool facingLeft;
    int state;
    // Compared in full and in order with the sounds since the set-up, so an empty list demands
    // silence.
    std::vector<std::string> sounds;
    bool request;
    // Signed by the facing: 630 for a shell to the right, -630 to the left, and 0 where the press
    // or release set no speed.
    double throwX;
};

// One row of the table and so one test. The name also becomes the test's name with each character
// other than a letter or digit turned into '_', so two names must differ in more than punctuation.
struct KeyCase {
    const char* name;
    Setup setup;
    std::vector<Event> events;
    Expect expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

Setup left() {
    Setup s;
    s.facingLeft = true;
    s.state = CS::StandLeft;
    return s;
}
Setup armed(int grenades = 5) {
    Setup s;
    s.armed = true;
    s.grenades = grenades;
    return s;
}
// A positive speed rises and a negative one falls; both count as being in a jump because
// startJump() is called.
Setup inAir(int state, double speed) {
    Setup s;
    s.jump = true;
    s.verticalSpeed = speed;
    s.state = state;
    return s;
}
// A fall with no jump before it, such as a step off an edge. The handlers treat it differently
// from a falling jump: space is ignored here but holds fire in inAir(CS::JumpRight, -300.0).
Setup falling(int state) {
    Setup s;
    s.verticalSpeed = -100.0;
    s.state = state;
    return s;
}
// The held keys come second in the call but are sent first; the state then replaces the one they
// led to.
Setup withState(int state, std::vector<Event> before = {}) {
    Setup s;
    s.state = state;
    s.before = std::move(before);
    return s;
}
// Frames 0 and 1 are the first part of the shot, when keys are ignored. From frame 2 on a key ends
// it, so the rows use 1 and 2 as the two sides of that border.
Setup shot(int frame, bool isArmed) {
    Setup s;
    s.armed = isArmed;
    s.state = CS::AttackRight;
    s.shotFrame = frame;
    return s;
}
Setup holding(std::vector<Event> before) {
    Setup s;
    s.before = std::move(before);
    return s;
}

const KeyCase kKeyCases[] = {
    // Fire: the space bar and the fire key.
    {"space at rest holds fire", {}, {cd(' ')}, {F, false, false, CS::StandRight, {}, false, 0.0}},
    {"space armed requests a shell at once",
     [] {
         // The facing and the state are separate values, so a hero standing to the left needs
         // both. The facing gives the shell its sign, -630.
         Setup s = armed();
         s.facingLeft = true;
         s.state = CS::StandLeft;
         return s;
     }(),
     {cd(' ')},
     {F, false, true, CS::StandLeft, {}, true, -630.0}},
    {"space armed without grenades requests nothing",
     armed(0),
     {cd(' ')},
     {F, false, false, 2, {}, false, 0.0}},
    {"space while falling without a jump is ignored",
     falling(CS::StandRight),
     {cd(' ')},
     {0, false, false, 2, {}, false, 0.0}},
    {"space in a jump armed requests a shell",
     [] {
         Setup s = inAir(CS::JumpRight, 300.0);
         s.armed = true;
         return s;
     }(),
     {cd(' ')},
     {F, true, false, CS::JumpRight, {}, true, 630.0}},
    {"space in a jump unarmed holds fire",
     inAir(CS::JumpRight, -300.0),
     {cd(' ')},
     {F, true, false, CS::JumpRight, {}, false, 0.0}},
    {"space after the first part of a shot ends it",
     shot(2, true),
     {cd(' ')},
     {F, false, false, CS::StandRight, {}, true, 630.0}},
    {"space in the first part of a shot is ignored",
     shot(1, true),
     {cd(' ')},
     {0, false, false, CS::AttackRight, {}, false, 0.0}},
    {"space while dying is ignored",
     withState(CS::DyingRight),
     {cd(' ')},
     {0, false, false, CS::DyingRight, {}, false, 0.0}},
    {"space while walking into a door is ignored",
     withState(CS::MoveBack),
     {cd(' ')},
     {0, false, false, CS::MoveBack, {}, false, 0.0}},
    {"other characters do nothing", {}, {cd('a'), cd('\r'), cu('a')}, {0, false, false, 2, {}, false, 0.0}},
    {"alt is fire", {}, {kd(SK_ALT)}, {F, false, false, 2, {}, false, 0.0}},

    // Jump.
    {"ctrl at rest jumps", {}, {kd(SK_CTRL)}, {J, true, false, 2, {"jump1.ogg"}, false, 0.0}},
    {"ctrl with the shoes jumps higher",
     [] {
         // The sound is what tells the two jumps apart here: jump2.ogg against jump1.ogg. The
         // table does not compare the vertical speed.
         Setup s;
         s.shoes = true;
         return s;
     }(),
     {kd(SK_CTRL)},
     {J, true, false, 2, {"jump2.ogg"}, false, 0.0}},
    {"ctrl lets go of up",
     holding({kd(SK_UP)}),
     {kd(SK_CTRL)},
     {J, true, false, 2, {"jump1.ogg"}, false, 0.0}},
    {"ctrl while falling in state 12 is only remembered",
     [] {
         // The press sets the held flag but starts no jump, so the row expects J together with
         // inJump false and no sound.
         Setup s = falling(CS::FallLeft);
         s.facingLeft = true;
         return s;
     }(),
     {kd(SK_CTRL)},
     {J, false, true, CS::FallLeft, {}, false, 0.0}},
    {"ctrl while rising does nothing",
     inAir(CS::JumpRight, 300.0),
     {kd(SK_CTRL)},
     {0, true, false, CS::JumpRight, {}, false, 0.0}},
    {"ctrl while falling outside a fall state does nothing",
     falling(CS::StandRight),
     {kd(SK_CTRL)},
     {0, false, false, 2, {}, false, 0.0}},
    {"ctrl while fire is held does nothing",
     holding({cd(' ')}),
     {kd(SK_CTRL)},
     {F, false, false, 2, {}, false, 0.0}},
    {"ctrl after the first part of a shot stands and jumps",
     shot(2, true),
     {kd(SK_CTRL)},
     {J, true, false, CS::StandRight, {"jump1.ogg"}, false, 0.0}},
    {"ctrl in the first part of a shot is ignored",
     shot(0, true),
     {kd(SK_CTRL)},
     {0, false, false, CS::AttackRight, {}, false, 0.0}},

    // Cancel.
    {"tab without fire held does nothing", {}, {kd(SK_TAB)}, {0, false, false, 2, {}, false, 0.0}},
    {"tab cancels a charged throw",
     withState(CS::RunRight, {cd(' ')}),
     {kd(SK_TAB)},
     {0, false, false, CS::StandRight, {}, false, 0.0}},

    // Directions.
    {"left holds left and faces left", {}, {kd(SK_LEFT)}, {L, false, true, 2, {}, false, 0.0}},
    {"left lets go of right", holding({kd(SK_RIGHT)}), {kd(SK_LEFT)}, {L, false, true, 2, {}, false, 0.0}},
    {"left while fire is held keeps the facing",
     holding({cd(' ')}),
     {kd(SK_LEFT)},
     {L | F, false, false, 2, {}, false, 0.0}},
    {"left ends a shot past its first part",
     shot(2, false),
     {kd(SK_LEFT)},
     {L, false, true, CS::StandRight, {}, false, 0.0}},
    {"right mirrors left", left(), {kd(SK_RIGHT)}, {R, false, false, CS::StandLeft, {}, false, 0.0}},
    {"up at rest lets go of left", holding({kd(SK_LEFT)}), {kd(SK_UP)}, {U, false, true, 2, {}, false, 0.0}},
    {"up in a jump does nothing",
     inAir(CS::JumpRight, 300.0),
     {kd(SK_UP)},
     {0, true, false, CS::JumpRight, {}, false, 0.0}},
    {"up while fire is held does nothing",
     holding({cd(' ')}),
     {kd(SK_UP)},
     {F, false, false, 2, {}, false, 0.0}},
    {"down at rest", {}, {kd(SK_DOWN)}, {D, false, false, 2, {}, false, 0.0}},
    {"down while falling does nothing",
     falling(CS::StandRight),
     {kd(SK_DOWN)},
     {0, false, false, 2, {}, false, 0.0}},
    {"codes outside 1 to 7 do nothing",
     {},
     {kd(SK_SHIFT), kd(SK_INSERT), kd(SK_F12)},
     {0, false, false, 2, {}, false, 0.0}},
    {"keys while walking into a door are ignored",
     withState(CS::MoveBack),
     {kd(SK_LEFT), kd(SK_CTRL)},
     {0, false, false, CS::MoveBack, {}, false, 0.0}},

    // Releases.
    {"space up starts the hand throw",
     holding({cd(' ')}),
     {cu(' ')},
     {0, false, false, CS::ThrowRight, {}, false, 0.0}},
    {"space up facing left throws left",
     [] {
         Setup s = left();
         s.before = {cd(' ')};
         s.state = CS::StandLeft;
         return s;
     }(),
     {cu(' ')},
     {0, false, true, CS::ThrowLeft, {}, false, 0.0}},
    {"alt up starts the hand throw",
     holding({kd(SK_ALT)}),
     {ku(SK_ALT)},
     {0, false, false, CS::ThrowRight, {}, false, 0.0}},
    {"space up in a jump throws nothing",
     [] {
         // The space press is sent while the hero still stands, since the events in before run
         // ahead of startJump(). The release then finds him in the air.
         Setup s = inAir(CS::JumpRight, 300.0);
         s.before = {cd(' ')};
         return s;
     }(),
     {cu(' ')},
     {0, true, false, CS::JumpRight, {}, false, 0.0}},
    {"space up in a jump-throw throws nothing",
     withState(CS::JumpThrowRight, {cd(' ')}),
     {cu(' ')},
     {0, false, false, CS::JumpThrowRight, {}, false, 0.0}},
    {"space up while dying lets go of fire only",
     withState(CS::DyingRight, {cd(' ')}),
     {cu(' ')},
     {0, false, false, CS::DyingRight, {}, false, 0.0}},
    {"space up without fire held does nothing", {}, {cu(' ')}, {0, false, false, 2, {}, false, 0.0}},
    {"ctrl up lets go of jump", holding({kd(SK_CTRL)}), {ku(SK_CTRL)}, {0, true, false, 2, {}, false, 0.0}},
    {"arrow ups let go of their direction",
     holding({kd(SK_LEFT)}),
     {ku(SK_LEFT), ku(SK_RIGHT)},
     {0, false, true, 2, {}, false, 0.0}},
    {"down up lets go of down", holding({kd(SK_DOWN)}), {ku(SK_DOWN)}, {0, false, false, 2, {}, false, 0.0}},
    {"releases while walking into a door are ignored",
     withState(CS::MoveBack, {kd(SK_LEFT)}),
     {ku(SK_LEFT)},
     {L, false, true, CS::MoveBack, {}, false, 0.0}},
    {"releases while dying are ignored",
     withState(CS::DyingRight, {kd(SK_DOWN)}),
     {ku(SK_DOWN)},
     {D, false, false, CS::DyingRight, {}, false, 0.0}},
};

// Each row gets a new fixture and with it a new player, so nothing held in one row reaches the
// next.
class PlayerKeys : public PlayerFixture, public ::testing::WithParamInterface<KeyCase> {};

int heldFlags(const Player& p) {
    return (p.isLeftHeld() ? L : 0) | (p.isRightHeld() ? R : 0) | (p.isUpHeld() ? U : 0) |
           (p.isDownHeld() ? D : 0) | (p.isJumpHeld() ? J : 0) | (p.isFireHeld() ? F : 0);
}

void send(Player& p, const Event& event) {
    switch (event.kind) {
        case Event::CharDown:
            p.onCharDown(static_cast<char>(event.code));
            break;
        case Event::CharUp:
            p.onCharUp(static_cast<char>(event.code));
            break;
        case Event::KeyDown:
            p.onKeyDown(event.code);
            break;
        case Event::KeyUp:
            p.onKeyUp(event.code);
            break;
    }
}

}  // namespace

// Puts the hero into the row's start, sends its events and compares the outcome. No frame is run
// in between, so the results come from the key handlers alone and not from update().
TEST_P(PlayerKeys, table) {
    const KeyCase& c = GetParam();
    Player& p = player();
    if (c.setup.facingLeft) {
        p.faceLeft();
    }
    p.setArmed(c.setup.armed);
    p.setShoes(c.setup.shoes);
    p.setGrenades(c.setup.grenades);
    // Sent after the weapon, shoes and grenades are set, because the handlers' answer to a press
    // depends on them.
    for (const Event& event : c.setup.before) {
        send(p, event);
    }
    if (c.setup.jump) {
        p.startJump();
    }
    // Comes after the held keys and the jump so that the row's speed is the one that counts, even
    // where a ctrl press in before has already started a jump.
    p.setVerticalSpeed(c.setup.verticalSpeed);
    p.setState(c.setup.state);
    // Frame 0 is a real choice, so -1 marks a row without one. The animation is looked up by the
    // state set just above.
    if (c.setup.shotFrame >= 0) {
        animation(c.setup.state)->setCurrentFrame(static_cast<std::uint32_t>(c.setup.shotFrame));
    }
    // The keys in before may have asked for a grenade or played a sound; a held ctrl, for example,
    // has played jump1.ogg. Both are dropped so that only the row's own events are measured.
    p.takeProjectileRequest();
    m_recorder->clearCalls();

    for (const Event& event : c.events) {
        send(p, event);
    }

    EXPECT_EQ(heldFlags(p), c.expect.held);
    EXPECT_EQ(p.isJumping(), c.expect.inJump);
    EXPECT_EQ(p.isFacingLeft(), c.expect.facingLeft);
    EXPECT_EQ(p.getState(), c.expect.state);
    EXPECT_EQ(played(), c.expect.sounds);
    EXPECT_EQ(p.takeProjectileRequest(), c.expect.request);
    // The upward part grows while a charge is held from frame to frame, and no frame runs here, so
    // it is 0 for every row.
    EXPECT_DOUBLE_EQ(p.getThrowVelocityY(), 0.0);
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), c.expect.throwX);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because std::isalnum is undefined for a
                                 // negative char. GoogleTest allows no spaces or punctuation in a
                                 // test name.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// Every key press restarts the idle time and takes the idle picture away,
// even a press the hero ignores; releases leave both alone.
TEST_F(PlayerFixture, keyPressesRestartTheIdleTime) {
    Player& p = player();
    // 100 frames of 30 ms give the 3000 ms checked next.
    steps(30, 100);
    ASSERT_EQ(p.getIdleMs(), 3000);
    p.onKeyUp(SK_LEFT);
    p.onCharUp(' ');
    EXPECT_EQ(p.getIdleMs(), 3000);
    // The table shows that this key changes nothing for the hero, yet it restarts the idle time.
    p.onKeyDown(SK_F12);
    EXPECT_EQ(p.getIdleMs(), 0);
    steps(30, 10);
    // A dying hero ignores input, and 'x' is no fire key either; the press still has to clear the
    // time gathered by the ten frames above.
    p.setState(CS::DyingRight);
    p.onCharDown('x');
    EXPECT_EQ(p.getIdleMs(), 0);
}

// A dying hero keeps fire held; the later release starts no throw.
TEST_F(PlayerFixture, aDeathKeepsFireHeldButTheReleaseThrowsNothing) {
    Player& p = player();
    // Without a frame between the press and the death, fire is held but no throw has started, so
    // the release is the only thing that could start one.
    p.onCharDown(' ');
    p.die();
    EXPECT_TRUE(p.isFireHeld());
    p.onCharUp(' ');
    EXPECT_FALSE(p.isFireHeld());
    EXPECT_EQ(p.getState(), CS::DyingRight);
}
