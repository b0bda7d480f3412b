// Sound effects: one recipe per file, each a few synthesiser voices.
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/datagen/audio/AudioParts.h"
#include "tools/datagen/audio/OggWriter.h"
#include "tools/datagen/audio/Synth.h"

namespace audiogen {

namespace {

using Noise = NoiseSource;

// Sets only the fields every pitched voice here needs and leaves the rest at Voice's own defaults,
// so recipes adjust decay, filter or vibrato on the returned copy before rendering it. Times are
// in seconds from the start of the file, pitches in Hz. Recipes with no target pitch pass 0.0 as
// freqEnd, as makeBeep does.
Voice tone(double start, double length, Wave wave, double freq, double freqEnd, double amp) {
    Voice v;
    v.start = start;
    v.length = length;
    v.wave = wave;
    v.freq = freq;
    v.freqEnd = freqEnd;
    v.amp = amp;
    return v;
}

// The noise counterpart of tone: it has no pitch, so the filter gives the sound its colour and the
// glide runs from cutoff to cutoffEnd. Like tone it leaves the envelope, q and tremolo for the
// caller to set.
Voice hiss(double start, double length, Filter filter, double cutoff, double cutoffEnd, double amp) {
    Voice v;
    v.start = start;
    v.length = length;
    v.wave = Wave::Noise;
    v.filter = filter;
    v.cutoff = cutoff;
    v.cutoffEnd = cutoffEnd;
    v.amp = amp;
    return v;
}

Voice bell(double start, double length, double freq, double amp, double ratio, double index) {
    Voice v = tone(start, length, Wave::Sine, freq, 0.0, amp);
    v.fmRatio = ratio;
    v.fmIndex = index;
    // The modulation runs down to nothing, so the strike is rich in overtones and the tail ends
    // close to a plain sine.
    v.fmIndexEnd = 0.0;
    v.decay = length * 0.35;
    // The cap keeps long bells from fading over too much of their length: 0.6 s would give 0.18
    // and is held to 0.05, while 0.15 s gives 0.045. The two meet at about 0.167 s.
    v.release = std::min(0.05, length * 0.3);
    return v;
}

// A short, dull body hit: a falling sine thump with a noise click.
void thump(Buffer& b, Noise& n, double start, double freq, double length, double amp) {
    // The pitch falls to 45% over the length: makeGun's 180 Hz ends at 81 Hz. That drop is what
    // makes it a hit and not a held note.
    Voice body = tone(start, length, Wave::Sine, freq, freq * 0.45, amp);
    body.decay = length * 0.3;
    render(b, body, n);
    // The click lasts 20 ms whatever the body's length, so it marks the onset. It scales with amp,
    // which keeps its balance with the body the same for every caller.
    Voice click = hiss(start, 0.02, Filter::LowPass, 3000, 800, amp * 0.6);
    click.decay = 0.005;
    render(b, click, n);
}

// A voiced sound through two formant band-passes (coughs, bleats, howls).
void voiced(Buffer& b, Noise& n, double start, double length, double pitch, double pitchEnd, double formant1,
            double formant2, double amp, double breath) {
    // The same saw tone is rendered twice, once through a band-pass at each formant. Its pitch is
    // thus independent of the formants: the pitch sets how high the voice is, the formants its
    // vowel and the apparent size of the throat.
    for (double formant : {formant1, formant2}) {
        // The exact comparison is sound because formant is a copy of one of the two arguments. The
        // second formant gets 0.6 of the level; were both formants equal, both passes would run at
        // full level.
        Voice v = tone(start, length, Wave::Saw, pitch, pitchEnd, amp * (formant == formant1 ? 1.0 : 0.6));
        v.filter = Filter::BandPass;
        v.cutoff = formant;
        v.q = 4.0;
        v.attack = 0.02;
        v.release = length * 0.4;
        v.vibratoRate = 6.0;
        v.vibratoDepth = 0.3;
        render(b, v, n);
    }
    // With breath at 0.0 no air noise is added. Otherwise it is a share of amp: makeBonkYell's 0.7
    // and 0.15 give air at 0.105, sweeping from 825 Hz down to its first formant at 550 Hz.
    if (breath > 0.0) {
        Voice air = hiss(start, length, Filter::BandPass, formant1 * 1.5, formant1, amp * breath);
        air.q = 1.5;
        air.attack = 0.01;
        air.release = length * 0.5;
        render(b, air, n);
    }
}

// A noise burst for the air with a shorter voiced part under it at half the level. For makeCough's
// first call (pitch 190, formant 700) the burst sweeps from 1120 to 700 Hz, and the voice falls
// from 190 to 152 Hz through formants at 700 and 1610 Hz.
void cough(Buffer& b, Noise& n, double start, double pitch, double formant, double amp) {
    Voice burst = hiss(start, 0.16, Filter::BandPass, formant * 1.6, formant, amp);
    burst.q = 1.2;
    burst.attack = 0.004;
    burst.decay = 0.05;
    render(b, burst, n);
    // Breath is 0.0 here because the burst already supplies the noise. The cough lasts as long as
    // the burst, 0.16 s from start, which is the figure to use when spacing coughs or choosing a
    // file's length.
    voiced(b, n, start, 0.12, pitch, pitch * 0.8, formant, formant * 2.3, amp * 0.5, 0.0);
}

// Band-passed noise that swells and dies: 40% of the length goes to the attack and 50% to the
// release, so 0.2 s has 0.08 s of rise and 0.1 s of fall. The order of from and to gives the
// direction; makePdaAway sweeps downwards with the larger value first.
void whoosh(Buffer& b, Noise& n, double start, double length, double from, double to, double amp) {
    Voice v = hiss(start, length, Filter::BandPass, from, to, amp);
    v.q = 2.0;
    v.attack = length * 0.4;
    v.release = length * 0.5;
    render(b, v, n);
}

// Plays MIDI note numbers one step apart. Length is independent of step, so notes may ring into
// each other. The last one ends at start + (count - 1) * step + length: in makeHint 0.1 + 0.28 =
// 0.38 s. An empty list adds nothing.
void arpeggio(Buffer& b, Noise& n, double start, double step, const std::vector<int>& notes, double length,
              Wave wave, double amp) {
    double t = start;
    for (int note : notes) {
        Voice v = tone(t, length, wave, midiToFreq(note), 0.0, amp);
        v.decay = length * 0.5;
        v.release = length * 0.3;
        // A sine has no overtones to soften, so it goes unfiltered; the brighter waves are rounded
        // off above 5000 Hz.
        if (wave != Wave::Sine) {
            v.filter = Filter::LowPass;
            v.cutoff = 5000;
        }
        render(b, v, n);
        t += step;
    }
}

// ---- weapons and impacts ------------------------------------------------

void makeGun(Buffer& b, Noise& n) {
    // The 1 ms attack and 18 ms decay put nearly all of the energy at the very start; the thump
    // beneath supplies the low end that this noise soon loses.
    Voice crack = hiss(0.0, 0.085, Filter::LowPass, 9000, 1200, 1.0);
    crack.attack = 0.001;
    crack.decay = 0.018;
    render(b, crack, n);
    thump(b, n, 0.0, 180, 0.08, 0.8);
}

void makeTurret(Buffer& b, Noise& n) {
    Voice zap = tone(0.0, 0.09, Wave::Square, 1400, 180, 0.5);
    zap.decay = 0.03;
    zap.filter = Filter::LowPass;
    zap.cutoff = 4000;
    render(b, zap, n);
    Voice crack = hiss(0.0, 0.07, Filter::BandPass, 4000, 1500, 0.8);
    crack.decay = 0.015;
    render(b, crack, n);
    thump(b, n, 0.0, 120, 0.09, 0.5);
}

void makeLauncherShot(Buffer& b, Noise& n) {
    // This thump runs the full 0.095 s of the file, so its length and the table entry for
    // grenadelaunchershoot.ogg belong together.
    thump(b, n, 0.0, 110, 0.095, 1.0);
    Voice pop = hiss(0.0, 0.06, Filter::BandPass, 1500, 600, 0.6);
    pop.decay = 0.02;
    render(b, pop, n);
}

void makeBullet(Buffer& b, Noise& n) {
    Voice ping = tone(0.0, 0.34, Wave::Sine, 3400, 1700, 0.7);
    ping.decay = 0.09;
    render(b, ping, n);
    Voice ring = bell(0.0, 0.3, 2200, 0.3, 2.76, 2.0);
    render(b, ring, n);
    Voice hit = hiss(0.0, 0.03, Filter::HighPass, 3000, 0, 0.7);
    hit.decay = 0.008;
    render(b, hit, n);
}

void makeExplosion(Buffer& b, Noise& n) {
    // The long low-pass sweep from 2500 to 90 Hz carries the sound, darkening as it fades. It
    // lasts the file's whole 1.4 s, while the boom ends at 0.9 s and the debris at 0.85 s.
    Voice rumble = hiss(0.0, 1.4, Filter::LowPass, 2500, 90, 1.0);
    rumble.attack = 0.004;
    rumble.decay = 0.35;
    rumble.q = 0.9;
    render(b, rumble, n);
    Voice boom = tone(0.0, 0.9, Wave::Sine, 90, 30, 0.9);
    boom.decay = 0.25;
    render(b, boom, n);
    Voice debris = hiss(0.05, 0.8, Filter::BandPass, 1800, 500, 0.25);
    debris.decay = 0.2;
    // A deep 23 Hz tremolo chops the steady noise into separate bursts, so it is heard as falling
    // pieces and not as more hiss.
    debris.tremoloRate = 23;
    debris.tremoloDepth = 0.8;
    render(b, debris, n);
}

void makeGas(Buffer& b, Noise& n) {
    Voice pop = hiss(0.0, 0.05, Filter::BandPass, 900, 400, 0.9);
    pop.decay = 0.012;
    render(b, pop, n);
    Voice cloud = hiss(0.02, 0.95, Filter::BandPass, 5200, 2200, 0.8);
    cloud.q = 0.9;
    cloud.attack = 0.04;
    cloud.decay = 0.45;
    cloud.release = 0.3;
    render(b, cloud, n);
}

void makeCrash(Buffer& b, Noise& n) {
    thump(b, n, 0.0, 75, 0.7, 1.0);
    Voice smash = hiss(0.0, 0.8, Filter::LowPass, 6000, 400, 0.9);
    smash.decay = 0.16;
    render(b, smash, n);
    Voice metal = bell(0.0, 0.7, 340, 0.35, 1.41, 4.0);
    render(b, metal, n);
}

void makeCrash2(Buffer& b, Noise& n) {
    thump(b, n, 0.0, 95, 0.45, 1.0);
    Voice smack = hiss(0.0, 0.4, Filter::LowPass, 3500, 300, 0.8);
    smack.decay = 0.08;
    render(b, smack, n);
}

void makeBonk(Buffer& b, Noise& n) {
    Voice knock = tone(0.0, 0.28, Wave::Sine, 620, 360, 0.8);
    knock.decay = 0.06;
    render(b, knock, n);
    Voice wood = tone(0.0, 0.2, Wave::Triangle, 1240, 700, 0.3);
    wood.decay = 0.03;
    render(b, wood, n);
    thump(b, n, 0.0, 160, 0.15, 0.4);
}

void makeBonkYell(Buffer& b, Noise& n) {
    // Builds on the whole bonk, so a change to makeBonk is heard in this file too. The yell comes
    // in at 0.12 s, under the end of the knock, and stops at 0.72 s of the file's 0.75.
    makeBonk(b, n);
    voiced(b, n, 0.12, 0.6, 150, 95, 550, 1100, 0.7, 0.15);
}

void makeClangWhiz(Buffer& b, Noise& n) {
    render(b, bell(0.0, 0.5, 520, 0.7, 1.41, 5.0), n);
    render(b, bell(0.0, 0.4, 783, 0.4, 2.1, 3.0), n);
    // The whiz starts while both clangs still ring and glides up from 700 to 2600 Hz, with a fast
    // 18 Hz vibrato for the spin.
    Voice whiz = tone(0.12, 0.6, Wave::Sine, 700, 2600, 0.45);
    whiz.attack = 0.05;
    whiz.release = 0.25;
    whiz.vibratoRate = 18;
    whiz.vibratoDepth = 0.8;
    render(b, whiz, n);
}

void makeKnifeDeflection(Buffer& b, Noise& n) {
    render(b, bell(0.0, 0.35, 2900, 0.7, 1.73, 3.0), n);
    render(b, bell(0.0, 0.25, 4100, 0.3, 2.4, 2.0), n);
    Voice tick = hiss(0.0, 0.02, Filter::HighPass, 4000, 0, 0.8);
    tick.decay = 0.004;
    render(b, tick, n);
}

void makeGlass(Buffer& b, Noise& n) {
    Voice crack = hiss(0.0, 0.25, Filter::HighPass, 2500, 4000, 0.9);
    crack.decay = 0.06;
    render(b, crack, n);
    // Eighteen short bells with drawn start, length, pitch, level and tone, so no two need sound
    // alike. The numbers come from the same source that is handed to render, so drawing more of
    // them earlier in the recipe changes the shards.
    for (int i = 0; i < 18; ++i) {
        const double start = 0.01 + n.uniform() * 0.55;
        Voice shard = bell(start, 0.18 + n.uniform() * 0.2, n.range(2500, 6500), n.range(0.1, 0.3),
                           n.range(1.3, 3.1), n.range(1.0, 3.0));
        render(b, shard, n);
    }
}

void makeIcicle(Buffer& b, Noise& n) {
    Voice crack = hiss(0.0, 0.06, Filter::BandPass, 5000, 2500, 0.9);
    crack.decay = 0.012;
    render(b, crack, n);
    render(b, bell(0.02, 0.35, 3500, 0.35, 3.0, 1.5), n);
    render(b, bell(0.09, 0.3, 2950, 0.25, 3.0, 1.5), n);
}

void makeDrop(Buffer& b, Noise& n) {
    Voice plip = tone(0.0, 0.12, Wave::Sine, 700, 1600, 0.8);
    plip.decay = 0.03;
    render(b, plip, n);
}

void makeFall(Buffer& b, Noise& n) {
    Voice whistle = tone(0.0, 1.5, Wave::Sine, 1800, 350, 0.6);
    whistle.attack = 0.08;
    whistle.release = 0.2;
    whistle.vibratoRate = 7;
    whistle.vibratoDepth = 0.15;
    render(b, whistle, n);
    Voice wind = hiss(0.0, 1.5, Filter::BandPass, 1500, 500, 0.25);
    wind.attack = 0.2;
    wind.release = 0.3;
    render(b, wind, n);
}

void makeThrow(Buffer& b, Noise& n) {
    whoosh(b, n, 0.0, 0.2, 700, 2500, 1.0);
}

void makeKnifeThrower(Buffer& b, Noise& n) {
    whoosh(b, n, 0.0, 0.25, 1200, 4500, 1.0);
    Voice swish = tone(0.05, 0.18, Wave::Sine, 2600, 3800, 0.15);
    swish.attack = 0.04;
    swish.release = 0.1;
    render(b, swish, n);
}

// ---- hero and pick-ups --------------------------------------------------

void makeJump1(Buffer& b, Noise& n) {
    Voice up = tone(0.0, 0.16, Wave::Square, 230, 620, 0.5);
    up.filter = Filter::LowPass;
    up.cutoff = 3000;
    up.release = 0.04;
    render(b, up, n);
}

void makeJump2(Buffer& b, Noise& n) {
    Voice spring = tone(0.0, 0.26, Wave::Triangle, 300, 1100, 0.7);
    spring.vibratoRate = 28;
    spring.vibratoDepth = 1.2;
    spring.release = 0.08;
    render(b, spring, n);
}

void makeDeath(Buffer& b, Noise& n) {
    // Four notes falling by a semitone each. The first three last 0.22 s and follow without a gap;
    // the fourth starts at 0.66 s, lasts 0.6 s and slides an octave down, from 64 to 52. It ends
    // at 1.26 s of the file's 1.27.
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Voice v = tone(i * 0.22, i == 3 ? 0.6 : 0.22, Wave::Square, midiToFreq(notes[i]),
                       i == 3 ? midiToFreq(52) : 0.0, 0.4);
        v.filter = Filter::LowPass;
        v.cutoff = 2000;
        v.release = 0.05;
        // The last note alone gets a vibrato rate; the depth on the next line is set for all four.
        v.vibratoRate = i == 3 ? 6 : 0;
        v.vibratoDepth = 0.4;
        render(b, v, n);
    }
}

void makeCoin(Buffer& b, Noise& n) {
    // The first note stops at 0.07 s, exactly where the second begins, five semitones higher. The
    // 5 ms release keeps that change crisp.
    Voice first = tone(0.0, 0.07, Wave::Square, midiToFreq(83), 0.0, 0.4);
    first.release = 0.005;
    render(b, first, n);
    Voice second = tone(0.07, 0.25, Wave::Square, midiToFreq(88), 0.0, 0.4);
    second.decay = 0.1;
    second.filter = Filter::LowPass;
    second.cutoff = 6000;
    render(b, second, n);
}

void makeGem(Buffer& b, Noise& n) {
    // A major chord spread upwards to the octave. Notes start 0.05 s apart but ring for 0.3 s, so
    // they pile up into a chord; the last ends at 0.45 s of the file's 0.46.
    const std::vector<int> notes = {84, 88, 91, 96};
    double t = 0.0;
    for (int note : notes) {
        render(b, bell(t, 0.3, midiToFreq(note), 0.35, 3.5, 1.2), n);
        t += 0.05;
    }
}

void makeRing(Buffer& b, Noise& n) {
    render(b, bell(0.0, 0.6, midiToFreq(93), 0.6, 3.5, 2.0), n);
    render(b, bell(0.08, 0.5, midiToFreq(100), 0.4, 3.5, 1.5), n);
}

void makeMoney(Buffer& b, Noise& n) {
    for (int i = 0; i < 3; ++i) {
        // Each rustle lasts 10 ms longer than the 0.07 s spacing, so the three run together as one
        // movement of paper.
        Voice rustle = hiss(i * 0.07, 0.08, Filter::BandPass, 3500, 2500, 0.5);
        rustle.decay = 0.03;
        render(b, rustle, n);
    }
    render(b, bell(0.12, 0.22, midiToFreq(91), 0.4, 3.5, 1.0), n);
}

void makeMoneyBag(Buffer& b, Noise& n) {
    thump(b, n, 0.0, 140, 0.2, 0.8);
    for (int i = 0; i < 6; ++i) {
        // The bells are spaced evenly but their pitches are drawn between 2600 and 4200 Hz, which
        // gives loose coins and not a tune. The last starts at 0.255 s and ends at 0.455, just
        // inside the file's 0.46.
        render(b, bell(0.03 + i * 0.045, 0.2, n.range(2600, 4200), 0.25, 2.7, 1.5), n);
    }
}

void makeCashRegister(Buffer& b, Noise& n) {
    for (int i = 0; i < 3; ++i) {
        Voice key = hiss(i * 0.06, 0.03, Filter::BandPass, 2000, 1500, 0.4);
        key.decay = 0.008;
        render(b, key, n);
    }
    // Both bells strike together at 0.2 s, after the last key click has ended at 0.15 s; the
    // drawer's rumble follows 20 ms later.
    render(b, bell(0.2, 0.6, midiToFreq(96), 0.7, 3.5, 2.0), n);
    render(b, bell(0.2, 0.55, midiToFreq(91), 0.4, 3.5, 2.0), n);
    Voice drawer = hiss(0.22, 0.3, Filter::LowPass, 1200, 500, 0.3);
    drawer.tremoloRate = 40;
    drawer.tremoloDepth = 0.7;
    render(b, drawer, n);
}

void makeApple(Buffer& b, Noise& n) {
    for (int i = 0; i < 2; ++i) {
        Voice crunch = hiss(i * 0.08, 0.09, Filter::BandPass, 2400, 1400, 0.8);
        crunch.q = 1.0;
        crunch.decay = 0.025;
        // The 90 Hz tremolo breaks the noise into grains, which turns a hiss into a crunch.
        crunch.tremoloRate = 90;
        crunch.tremoloDepth = 0.7;
        render(b, crunch, n);
    }
    Voice pop = tone(0.16, 0.08, Wave::Sine, 500, 900, 0.4);
    pop.decay = 0.02;
    render(b, pop, n);
}

void makeChimes(Buffer& b, Noise& n) {
    const std::vector<int> notes = {79, 84, 88, 91, 96};
    double t = 0.0;
    for (int note : notes) {
        render(b, bell(t, 0.9, midiToFreq(note), 0.4, 3.5, 1.8), n);
        t += 0.12;
    }
}

void makeHint(Buffer& b, Noise& n) {
    arpeggio(b, n, 0.0, 0.1, {76, 83}, 0.28, Wave::Sine, 0.6);
}

void makeGrenade(Buffer& b, Noise& n) {
    Voice clink = bell(0.0, 0.15, 1800, 0.5, 1.41, 3.0);
    render(b, clink, n);
    Voice click = hiss(0.1, 0.03, Filter::BandPass, 3000, 2000, 0.6);
    click.decay = 0.006;
    render(b, click, n);
    Voice chime = tone(0.1, 0.15, Wave::Triangle, midiToFreq(76), 0.0, 0.4);
    chime.decay = 0.06;
    render(b, chime, n);
}

void makeGrenadeLauncher(Buffer& b, Noise& n) {
    for (double t : {0.0, 0.14}) {
        Voice slide = hiss(t, 0.09, Filter::BandPass, 1500, 3000, 0.7);
        slide.decay = 0.03;
        render(b, slide, n);
        thump(b, n, t + 0.05, 300, 0.06, 0.4);
    }
    arpeggio(b, n, 0.28, 0.05, {72, 79}, 0.12, Wave::Square, 0.25);
}

void makeXrayOn(Buffer& b, Noise& n) {
    Voice rise = tone(0.0, 0.6, Wave::Saw, 220, 880, 0.4);
    rise.filter = Filter::LowPass;
    // The filter opens from 600 to 5000 Hz while the pitch climbs two octaves, so the sound
    // brightens as well as rises. makeXrayOff runs both the other way; keep the two in step when
    // changing either.
    rise.cutoff = 600;
    rise.cutoffEnd = 5000;
    rise.detuneCents = 12;
    rise.release = 0.15;
    render(b, rise, n);
    Voice shimmer = tone(0.2, 0.4, Wave::Sine, 1760, 0.0, 0.2);
    shimmer.tremoloRate = 24;
    shimmer.tremoloDepth = 1.0;
    shimmer.release = 0.15;
    render(b, shimmer, n);
}

void makeXrayOff(Buffer& b, Noise& n) {
    Voice fall = tone(0.0, 0.6, Wave::Saw, 880, 200, 0.4);
    fall.filter = Filter::LowPass;
    fall.cutoff = 5000;
    fall.cutoffEnd = 500;
    fall.detuneCents = 12;
    fall.release = 0.2;
    render(b, fall, n);
}

void makeRobotOff(Buffer& b, Noise& n) {
    // Pitch and cutoff fall together, from 520 to 45 Hz and from 3000 to 300 Hz, as of a motor
    // running down. makeRobotOn uses the same figures reversed.
    Voice down = tone(0.0, 0.9, Wave::Square, 520, 45, 0.4);
    down.filter = Filter::LowPass;
    down.cutoff = 3000;
    down.cutoffEnd = 300;
    down.release = 0.2;
    render(b, down, n);
    Voice hum = tone(0.0, 0.9, Wave::Saw, 120, 40, 0.25);
    hum.filter = Filter::LowPass;
    hum.cutoff = 800;
    hum.release = 0.3;
    render(b, hum, n);
}

void makeRobotOn(Buffer& b, Noise& n) {
    Voice up = tone(0.0, 0.9, Wave::Square, 45, 520, 0.4);
    up.filter = Filter::LowPass;
    up.cutoff = 300;
    up.cutoffEnd = 3000;
    up.attack = 0.1;
    up.release = 0.1;
    render(b, up, n);
    arpeggio(b, n, 0.65, 0.07, {72, 79}, 0.12, Wave::Square, 0.2);
}

void makeBeep(Buffer& b, Noise& n) {
    Voice beep = tone(0.0, 0.1, Wave::Square, 2600, 0.0, 0.4);
    beep.filter = Filter::LowPass;
    beep.cutoff = 6000;
    beep.release = 0.01;
    render(b, beep, n);
}

void makeMenuClick(Buffer& b, Noise& n) {
    Voice click = tone(0.0, 0.05, Wave::Triangle, 1500, 900, 0.6);
    click.decay = 0.012;
    render(b, click, n);
    Voice tick = hiss(0.0, 0.012, Filter::BandPass, 4000, 0, 0.5);
    render(b, tick, n);
}

void makeMenuRollover(Buffer& b, Noise& n) {
    Voice blip = tone(0.0, 0.03, Wave::Sine, 2200, 2600, 0.5);
    blip.release = 0.015;
    render(b, blip, n);
}

void makePdaArrive(Buffer& b, Noise& n) {
    whoosh(b, n, 0.0, 0.22, 600, 3000, 0.6);
    arpeggio(b, n, 0.16, 0.05, {84, 88}, 0.1, Wave::Sine, 0.35);
}

void makePdaAway(Buffer& b, Noise& n) {
    whoosh(b, n, 0.0, 0.25, 3000, 600, 0.6);
    arpeggio(b, n, 0.0, 0.05, {88, 84}, 0.1, Wave::Sine, 0.3);
}

void makeSwitch(Buffer& b, Noise& n) {
    for (double t : {0.0, 0.07}) {
        // The first clack is brighter (2200 Hz) than the second (1500 Hz). Comparing with 0.0 is
        // exact, as t is copied from the list. The second ends at 0.12 s, the file's full length.
        Voice clack = hiss(t, 0.05, Filter::BandPass, t == 0.0 ? 2200 : 1500, 0, 0.8);
        clack.q = 3.0;
        clack.decay = 0.01;
        render(b, clack, n);
    }
}

void makeLocked(Buffer& b, Noise& n) {
    for (double t : {0.0, 0.12}) {
        thump(b, n, t, 210, 0.1, 0.6);
        Voice rattle = hiss(t, 0.12, Filter::BandPass, 1800, 1200, 0.4);
        rattle.tremoloRate = 60;
        rattle.tremoloDepth = 0.9;
        rattle.decay = 0.04;
        render(b, rattle, n);
    }
}

void makeVictory(Buffer& b, Noise& n) {
    arpeggio(b, n, 0.0, 0.11, {72, 76, 79}, 0.14, Wave::Square, 0.3);
    // Starts at 0.33 s, three steps of 0.11, and so falls on the beat after the arpeggio's third
    // note. Its pitch, 84, is an octave above the first, 72.
    Voice last = tone(0.33, 0.9, Wave::Square, midiToFreq(84), 0.0, 0.3);
    last.filter = Filter::LowPass;
    last.cutoff = 4000;
    last.decay = 0.5;
    last.release = 0.25;
    last.vibratoRate = 6;
    last.vibratoDepth = 0.2;
    render(b, last, n);
    // Copied only after last is fully set, so the harmony shares its timing, envelope, filter and
    // vibrato. Just the pitch and the wave differ; a setting moved below this line would reach one
    // voice and not the other.
    Voice harmony = last;
    harmony.freq = midiToFreq(76);
    harmony.wave = Wave::Triangle;
    render(b, harmony, n);
}

void makeVictory2(Buffer& b, Noise& n) {
    arpeggio(b, n, 0.0, 0.15, {67, 72, 76, 79, 76, 79}, 0.17, Wave::Square, 0.3);
    const int chord[] = {72, 76, 79, 84};
    for (int note : chord) {
        // The chord enters at 0.9 s, which is six steps of 0.15, just as a seventh arpeggio note
        // would. Four detuned saws sound at once, hence the low level of 0.18 each. They end at
        // 2.5 s, the file's length.
        Voice v = tone(0.9, 1.6, Wave::Saw, midiToFreq(note), 0.0, 0.18);
        v.filter = Filter::LowPass;
        v.cutoff = 3000;
        v.cutoffEnd = 900;
        v.detuneCents = 8;
        v.decay = 1.0;
        v.release = 0.4;
        render(b, v, n);
    }
    render(b, bell(0.9, 1.5, midiToFreq(96), 0.3, 3.5, 1.5), n);
}

// ---- people and animals -------------------------------------------------

void makeGasp(Buffer& b, Noise& n) {
    // The noise sweeps upwards, from 900 to 1800 Hz, for air drawn in; the coughs sweep downwards.
    // The voiced part rises in pitch as well and ends first, at 0.27 s.
    Voice inhale = hiss(0.0, 0.35, Filter::BandPass, 900, 1800, 0.8);
    inhale.q = 2.5;
    inhale.attack = 0.08;
    inhale.release = 0.12;
    render(b, inhale, n);
    voiced(b, n, 0.02, 0.25, 260, 330, 800, 1700, 0.35, 0.0);
}

void makeCough(Buffer& b, Noise& n) {
    cough(b, n, 0.0, 190, 700, 0.9);
    cough(b, n, 0.22, 180, 650, 0.8);
}

void makeCough2(Buffer& b, Noise& n) {
    // Lower pitch and formants than makeCough make a bigger, deeper person, and makeCough3 goes
    // the other way. Later coughs in each file are lower and weaker. The last burst here ends at
    // 0.5 + 0.16 = 0.66 s of 0.68.
    cough(b, n, 0.0, 95, 420, 1.0);
    cough(b, n, 0.26, 90, 380, 0.9);
    cough(b, n, 0.5, 85, 360, 0.7);
}

void makeCough3(Buffer& b, Noise& n) {
    cough(b, n, 0.0, 230, 900, 0.8);
    cough(b, n, 0.16, 220, 850, 0.7);
    cough(b, n, 0.32, 210, 800, 0.6);
}

void makeGoat(Buffer& b, Noise& n) {
    Voice bleat = tone(0.0, 0.6, Wave::Saw, 330, 300, 0.6);
    bleat.filter = Filter::BandPass;
    bleat.cutoff = 900;
    bleat.q = 2.0;
    bleat.attack = 0.03;
    bleat.release = 0.2;
    bleat.tremoloRate = 15;
    bleat.tremoloDepth = 0.8;
    // Vibrato and tremolo share the 15 Hz rate, so pitch and loudness waver together as one bleat.
    // Change both rates together.
    bleat.vibratoRate = 15;
    bleat.vibratoDepth = 0.6;
    render(b, bleat, n);
}

void makeGoat2(Buffer& b, Noise& n) {
    Voice bleat = tone(0.0, 0.4, Wave::Saw, 480, 380, 0.6);
    bleat.filter = Filter::BandPass;
    bleat.cutoff = 1300;
    bleat.q = 2.0;
    bleat.attack = 0.01;
    bleat.release = 0.15;
    bleat.tremoloRate = 18;
    bleat.tremoloDepth = 0.9;
    render(b, bleat, n);
}

void makeWolf(Buffer& b, Noise& n) {
    // The howl rises, then falls slowly; the two glides cross-fade at the top.
    Voice rise = tone(0.0, 0.5, Wave::Triangle, 300, 560, 0.7);
    rise.attack = 0.2;
    rise.release = 0.06;
    render(b, rise, n);
    // Starts at 0.44 s, where the rise begins its 0.06 s release, and takes the same 0.06 s to
    // come in. It also begins at the 560 Hz the rise is reaching, so the join is not heard as a
    // step. Moving either voice means moving the other.
    Voice fall = tone(0.44, 1.06, Wave::Triangle, 560, 360, 0.7);
    fall.attack = 0.06;
    fall.release = 0.5;
    fall.vibratoRate = 5;
    fall.vibratoDepth = 0.3;
    render(b, fall, n);
    Voice breath = hiss(0.0, 1.5, Filter::BandPass, 900, 600, 0.08);
    breath.attack = 0.3;
    breath.release = 0.6;
    render(b, breath, n);
}

void makePluck(Buffer& b, Noise& n) {
    pluck(b, 0.0, 0.15, 196, 0.9, 0.6, n);
}

void makeRat(Buffer& b, Noise& n) {
    for (int i = 0; i < 3; ++i) {
        // Squeaks of 0.06 s start every 0.08 s, which leaves 20 ms of silence between them. The
        // third ends at 0.22 s, the exact length of the file.
        Voice squeak = tone(i * 0.08, 0.06, Wave::Sine, 2800, 3600, 0.6);
        squeak.attack = 0.01;
        squeak.release = 0.03;
        squeak.vibratoRate = 40;
        squeak.vibratoDepth = 1.0;
        render(b, squeak, n);
    }
}

void makeBirdCry(Buffer& b, Noise& n) {
    for (int i = 0; i < 2; ++i) {
        Voice chirp = tone(i * 0.17, 0.15, Wave::Sine, 1800, 3200, 0.6);
        chirp.attack = 0.01;
        chirp.release = 0.06;
        chirp.fmRatio = 0.5;
        chirp.fmIndex = 0.6;
        render(b, chirp, n);
    }
}

void makeBirdScreech(Buffer& b, Noise& n) {
    Voice screech = tone(0.0, 0.5, Wave::Saw, 1700, 1100, 0.5);
    screech.filter = Filter::BandPass;
    screech.cutoff = 2800;
    screech.q = 1.5;
    screech.vibratoRate = 33;
    screech.vibratoDepth = 2.0;
    screech.release = 0.2;
    render(b, screech, n);
    Voice rasp = hiss(0.0, 0.5, Filter::BandPass, 3500, 2000, 0.3);
    rasp.release = 0.2;
    render(b, rasp, n);
}

// ---- loops --------------------------------------------------------------

// Four rotor blade passes in 200 ms, silent at both ends, so restarting the
// file every 200 ms gives a steady chop.
void makeCopter(Buffer& b, Noise& n) {
    for (int blade = 0; blade < 4; ++blade) {
        // Each pass lasts 0.044 s of a 0.05 s slot, leaving 6 ms of quiet. The last ends at 0.198
        // s and the next round's first begins at 0.204, so the gap across the loop point is the
        // same 6 ms. Changing the offset, length or spacing must keep this.
        const double t = 0.004 + blade * 0.05;
        // Every other blade is softer. The even number of blades lets the pattern carry on
        // unbroken over the restart.
        Voice chop = hiss(t, 0.044, Filter::LowPass, 1100, 300, blade % 2 == 0 ? 1.0 : 0.8);
        chop.attack = 0.008;
        chop.decay = 0.015;
        chop.release = 0.015;
        render(b, chop, n);
        Voice body = tone(t, 0.044, Wave::Sine, 85, 65, 0.6);
        body.attack = 0.008;
        body.decay = 0.02;
        body.release = 0.015;
        render(b, body, n);
    }
}

// Two creeping armoured steps per loop, silent at the loop point.
void makeSneak(Buffer& b, Noise& n) {
    // The steps are 0.5 s apart in a file of 1.0 s, so the walk stays even over the restart: 0.58
    // is followed by 1.08. The second step's clink ends last, at 0.85 s.
    for (double t : {0.08, 0.58}) {
        thump(b, n, t, 120, 0.14, 0.5);
        Voice clink = bell(t + 0.02, 0.25, 1900, 0.15, 1.41, 2.0);
        render(b, clink, n);
        Voice scrape = hiss(t, 0.2, Filter::BandPass, 1200, 700, 0.2);
        scrape.attack = 0.03;
        scrape.release = 0.1;
        render(b, scrape, n);
    }
}

// A heavy object dragged over the floor: two grinding strokes per loop.
void makePush(Buffer& b, Noise& n) {
    // Strokes of 0.44 s end at 0.46 and 0.96 s. The pause is 0.06 s both between them and over the
    // loop point, from 0.96 to 1.02, which keeps the dragging regular.
    for (double t : {0.02, 0.52}) {
        Voice grind = hiss(t, 0.44, Filter::BandPass, 320, 260, 0.9);
        grind.q = 1.5;
        grind.attack = 0.08;
        grind.release = 0.15;
        grind.tremoloRate = 31;
        grind.tremoloDepth = 0.6;
        render(b, grind, n);
    }
}

// One output file and how to make it. The make functions are plain pointers without state of their
// own: what they need comes in through the empty buffer and the noise source.
struct Recipe {
    // The file's name within the audio folder. The noise seed and the Ogg stream number also come
    // from it, so renaming an effect can change its noise as well.
    const char* name;
    // Length of the buffer, on the same clock as the voices' start times. Work it out from the
    // last voice to end: makeChimes starts its fifth bell at 0.48 s for 0.9 s, which ends at 1.38,
    // hence 1.4.
    double seconds;
    // The peak level the finished mix is normalised to, and so the place to make one effect louder
    // or softer than the others. The amp values inside a recipe set the balance between its
    // voices.
    float peak;
    void (*make)(Buffer&, Noise&);
};

// The entries do not depend on their order, since each is made with its own buffer and noise
// source. An effect is written only if it has an entry here; copter, sneak and push are loops, so
// their lengths are part of their rhythm.
const Recipe kRecipes[] = {
    {"apple.ogg", 0.26, 0.7f, makeApple},
    {"beep.ogg", 0.1, 0.4f, makeBeep},
    {"bird_cry.ogg", 0.34, 0.7f, makeBirdCry},
    {"bird_screech.ogg", 0.5, 0.7f, makeBirdScreech},
    {"bonk.ogg", 0.3, 0.85f, makeBonk},
    {"bonkyell.ogg", 0.75, 0.85f, makeBonkYell},
    {"bullet.ogg", 0.35, 0.75f, makeBullet},
    {"cash_register.ogg", 0.82, 0.75f, makeCashRegister},
    {"chimes.ogg", 1.4, 0.7f, makeChimes},
    {"clangwhiz.ogg", 0.75, 0.8f, makeClangWhiz},
    {"coin.ogg", 0.32, 0.5f, makeCoin},
    {"copter.ogg", 0.2, 0.8f, makeCopter},
    {"cough.ogg", 0.4, 0.8f, makeCough},
    {"cough2.ogg", 0.68, 0.85f, makeCough2},
    {"cough3.ogg", 0.5, 0.8f, makeCough3},
    {"crash.ogg", 0.8, 0.9f, makeCrash},
    {"crash2.ogg", 0.46, 0.9f, makeCrash2},
    {"death.ogg", 1.27, 0.5f, makeDeath},
    {"drop.ogg", 0.12, 0.6f, makeDrop},
    {"explosion.ogg", 1.4, 0.95f, makeExplosion},
    {"fall.ogg", 1.5, 0.5f, makeFall},
    {"gas.ogg", 0.98, 0.75f, makeGas},
    {"gasp.ogg", 0.37, 0.75f, makeGasp},
    {"gem.ogg", 0.46, 0.65f, makeGem},
    {"glass.ogg", 0.8, 0.8f, makeGlass},
    {"goat.ogg", 0.6, 0.75f, makeGoat},
    {"goat2.ogg", 0.4, 0.75f, makeGoat2},
    {"grenade.ogg", 0.26, 0.65f, makeGrenade},
    {"grenadelauncher.ogg", 0.42, 0.7f, makeGrenadeLauncher},
    {"grenadelaunchershoot.ogg", 0.095, 0.9f, makeLauncherShot},
    {"gun.ogg", 0.09, 0.9f, makeGun},
    {"hint.ogg", 0.4, 0.6f, makeHint},
    {"icicle.ogg", 0.4, 0.7f, makeIcicle},
    {"jump1.ogg", 0.16, 0.45f, makeJump1},
    {"jump2.ogg", 0.26, 0.5f, makeJump2},
    {"knife_deflection.ogg", 0.35, 0.75f, makeKnifeDeflection},
    {"knifethrower.ogg", 0.25, 0.7f, makeKnifeThrower},
    {"locked.ogg", 0.24, 0.75f, makeLocked},
    {"menu_item_click1.ogg", 0.05, 0.6f, makeMenuClick},
    {"menu_item_rollover.ogg", 0.03, 0.35f, makeMenuRollover},
    {"money.ogg", 0.34, 0.65f, makeMoney},
    {"moneybag.ogg", 0.46, 0.7f, makeMoneyBag},
    {"pdaarrive.ogg", 0.28, 0.6f, makePdaArrive},
    {"pdaaway.ogg", 0.26, 0.6f, makePdaAway},
    {"pluck.ogg", 0.15, 0.7f, makePluck},
    {"push.ogg", 1.0, 0.7f, makePush},
    {"rat.ogg", 0.22, 0.6f, makeRat},
    {"ring.ogg", 0.6, 0.65f, makeRing},
    {"robot_off.ogg", 0.9, 0.55f, makeRobotOff},
    {"robot_on.ogg", 0.9, 0.55f, makeRobotOn},
    {"sneak.ogg", 1.0, 0.6f, makeSneak},
    {"switch.ogg", 0.12, 0.7f, makeSwitch},
    {"throw.ogg", 0.2, 0.7f, makeThrow},
    {"turret.ogg", 0.09, 0.9f, makeTurret},
    {"victory.ogg", 1.25, 0.7f, makeVictory},
    {"victory2.ogg", 2.5, 0.7f, makeVictory2},
    {"wolf.ogg", 1.5, 0.65f, makeWolf},
    {"xray_off.ogg", 0.6, 0.6f, makeXrayOff},
    {"xray_on.ogg", 0.6, 0.6f, makeXrayOn},
};

}  // namespace

// Runs on makeAudio's own thread while the music is written on another, so it keeps its working
// data local and reads only the constant table. The folder must already exist and end in a slash,
// because names are appended to it directly.
int writeSoundEffects(const std::string& folder) {
    for (const Recipe& recipe : kRecipes) {
        // A fresh source for each file keeps the draws of one recipe from shifting the noise of
        // the next, so an effect can be edited or added without altering the others.
        Noise noise(streamNumberFor(recipe.name));
        Buffer samples = makeBuffer(recipe.seconds);
        recipe.make(samples, noise);
        // The level is set on the finished mix, once every voice is in. The short fades come after
        // it and bring the two ends down, so that a voice cut off by the end of the file does not
        // click.
        normalise(samples, recipe.peak);
        fadeEdges(samples, 0.001, 0.004);
        // The first file that fails ends the run: those before it stay on disk and those after it
        // are not made. Nothing is printed here, and makeAudio turns the result into its own -1
        // once the music thread has finished.
        if (writeOggVorbis(folder + recipe.name, samples, 0.4f, streamNumberFor(recipe.name)) != 0) {
            return -1;
        }
    }
    return 0;
}

}  // namespace audiogen
