// Level music: a small sequencer that arranges drums, a bass line, chords
// and a generated melody over a chord progression, one piece per chapter
// and one for the secret levels. Each piece is a whole number of bars and
// every note has faded out before the last bar ends, so the file loops
// without a click.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/datagen/audio/AudioParts.h"
#include "tools/datagen/audio/OggWriter.h"
#include "tools/datagen/audio/Synth.h"

namespace audiogen {

namespace {

// Renders level music offline: recipes go in, and one encoded audio file per recipe comes out.
// writeMusic gives each recipe its own Arranger on its own thread. The Arranger walks the bars,
// turning the current chord into drum, bass and chord voices, then lays the melody over the whole
// piece. The voices go to four separate buses that are mixed and levelled at the end. Random
// choices come from streams numbered by the piece's name, and drums, bass, chords and voice
// rendering share one of them, so the order of calls is part of the result.
struct Chord {
    int root;                    // semitones above the key note
    std::vector<int> intervals;  // semitones above the chord root
};

// BassLine and Harmony are each switched on twice, once for the pattern played in a bar and once
// for the sound of a note, so a new value needs a branch in both places. The switches have no
// default.
enum class Groove { Swing, Pulse, Drive, Light };
enum class BassLine { Walking, Ostinato, RootFifth, Pedal };
enum class Harmony { Comping, Pad, Stabs, Arpeggio };
enum class LeadSound { Vibes, Guitar, Brass, Square, MusicBox };

// Filled by position in pieceRecipes(), so reordering or inserting fields means changing every
// entry there.
struct PieceRecipe {
    // Serves as output file name and as seed for the random streams, so renaming a piece also
    // changes its melody and its drum and bass choices.
    const char* name;
    double bpm;
    // The other parts are placed from this note too: chords are voiced from an octave above it,
    // and the melody's degree 0 lies two octaves above.
    int key;  // MIDI note of the key in the bass octave
    std::vector<int> scale;
    // Must not be empty, since bars index it modulo its size. Chords are looked up by the bar
    // within the piece, melody phrases by the bar within the block; the two agree because the
    // progressions have four chords, the length of a block.
    std::vector<Chord> progressionA;
    std::vector<Chord> progressionB;
    // One character per four bars: '-' chords only, 'A'/'B' a melody over
    // progression A/B, 'a'/'b' the same melody with a new ending.
    const char* form;
    double swing;  // where an off-beat eighth falls within its beat (0.5: straight)
    // A melody bar takes a sparse rhythm when its random draw exceeds this value, so a higher
    // number gives a busier tune.
    double density;
    Groove groove;
    BassLine bass;
    Harmony harmony;
    LeadSound lead;
};

// Beats count from the start of the phrase, not of the piece; playMelody adds the block's
// position. The pitch is a MIDI note number.
struct Note {
    double beat;
    double length;
    int pitch;
};

// The drum, bass and chord patterns write out their beats for a bar of four, and so do the rhythm
// cells, so this cannot be changed alone.
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerBlock = 4;
// Every event comes this much after its place on the grid, so the file
// opens with a few milliseconds of silence, as it ends with one.
constexpr double kGridOffset = 0.006;

// Rhythm cells for one bar of melody: (onset, length) pairs in beats.
const std::vector<std::vector<std::pair<double, double>>> kBusyRhythms = {
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
    {{0, 1.5}, {1.5, 0.5}, {2, 2}},
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 1.5}},
    {{0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
    {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 2}, {2, 1}, {3, 1}},
};
// As in the busy set, the cells of a bar are in time order, do not overlap and end by beat 4. That
// lets varied() cut a phrase at a bar line without splitting a note.
const std::vector<std::vector<std::pair<double, double>>> kSparseRhythms = {
    {{0, 3}}, {{0, 1.5}, {1.5, 2.5}}, {{0, 2}, {2, 2}}, {{1, 1}, {2, 2}}, {{0, 1}, {1, 3}},
};
// Closes a phrase in place of the rhythm drawn for its last bar. The second note ends on beat 3,
// which leaves one beat of rest before the next block.
const std::vector<std::pair<double, double>> kCadence = {{0, 1}, {1, 2}};

// Good for one call of arrange(): the buses and the random stream are set up in the constructor
// and not reset afterwards.
class Arranger {
public:
    // Keeps a reference to the recipe, which must outlive the object. For the length, the form
    // "-AaBA" has 5 blocks, thus 20 bars or 80 beats, which at 128 bpm last 37.5 seconds.
    explicit Arranger(const PieceRecipe& recipe)
        : m_recipe(recipe),
          m_noise(streamNumberFor(recipe.name)),
          m_beatSeconds(60.0 / recipe.bpm),
          m_bars(static_cast<int>(std::strlen(recipe.form)) * kBarsPerBlock),
          m_total(static_cast<size_t>(std::lround(m_bars * kBeatsPerBar * m_beatSeconds * kSampleRate))),
          m_drums(m_total, 0.0f),
          m_bass(m_total, 0.0f),
          m_chords(m_total, 0.0f),
          m_lead(m_total, 0.0f) {}

    Buffer arrange() {
        for (int bar = 0; bar < m_bars; ++bar) {
            const Chord& chord = chordAt(bar);
            // Wraps round to bar 0, so that a walking bass in the last bar leads into the chord
            // heard when the file starts over.
            const Chord& next = chordAt((bar + 1) % m_bars);
            playDrums(bar);
            playBass(bar, chord, next);
            playHarmony(bar, chord);
        }
        // The notes come from streams of their own, but rendering them still draws on m_noise, so
        // moving this call ahead of the bar loop would change the sound of the other parts.
        playMelody();
        // Has to happen while the lead is still on its own bus, or the drums and chords would echo
        // as well. The delay is three quarters of a beat, 0.375 seconds at 120 bpm.
        if (m_recipe.lead == LeadSound::Guitar) {
            echo(m_lead, m_beatSeconds * 0.75, 0.35, 0.5);
        }
        Buffer mix(m_total, 0.0f);
        for (size_t i = 0; i < m_total; ++i) {
            mix[i] = 0.9f * m_drums[i] + 1.0f * m_bass[i] + 0.55f * m_chords[i] + 0.8f * m_lead[i];
        }
        // The order matters. Levelling first means the soft clipping does not depend on how many
        // voices happened to pile up, and fading last means no later step touches the edges. The 2
        // ms and 12 ms fades are shorter than the 6 ms of kGridOffset and the 15 ms that fit()
        // leaves free.
        normalise(mix, 0.75f);
        softClip(mix, 1.2f);
        fadeEdges(mix, 0.002, 0.012);
        return mix;
    }

private:
    const Chord& chordAt(int bar) const {
        // The bar is counted from the start of the piece. Any character other than 'B' or 'b',
        // including '-', falls through to progression A.
        const char block = m_recipe.form[(bar / kBarsPerBlock) % std::strlen(m_recipe.form)];
        const std::vector<Chord>& progression =
            (block == 'B' || block == 'b') ? m_recipe.progressionB : m_recipe.progressionA;
        return progression[static_cast<size_t>(bar) % progression.size()];
    }

    // Seconds from the start for a position in beats; off-beat eighths swing.
    double timeOf(double beat) const {
        const double whole = std::floor(beat);
        double part = beat - whole;
        // Only exact half beats are moved; quarter and three-quarter positions stay straight. With
        // swing 0.64 at 128 bpm, beat 1.5 becomes 1.64 and sounds at 0.006 + 1.64 * 0.46875, about
        // 0.775 seconds.
        if (std::fabs(part - 0.5) < 1e-9) {
            part = m_recipe.swing;
        }
        return kGridOffset + (whole + part) * m_beatSeconds;
    }

    // Keeps a note inside the piece, with room for its release to finish.
    double fit(double start, double length) const {
        // Notes must stop 15 ms before the end of the buffer. A start beyond that point gives a
        // length of 0 rather than a negative one.
        const double end = static_cast<double>(m_total) / kSampleRate - 0.015;
        return std::max(0.0, std::min(length, end - start));
    }

    // Common way onto a bus for all voices except the plucked guitar. The voice is taken by value,
    // so trimming it here leaves the caller's copy alone.
    void add(Buffer& bus, Voice voice) {
        voice.length = fit(voice.start, voice.length);
        // A note cut short by fit() may be left shorter than its release. Capping the release at
        // half the length keeps some body: a note cut to 0.06 seconds gets at most 0.03 of
        // release.
        voice.release = std::min(voice.release, voice.length * 0.5);
        // A remnant of 10 ms or less would be heard as a click rather than a note, so it is
        // dropped.
        if (voice.length > 0.01) {
            render(bus, voice, m_noise);
        }
    }

    // ---- drums ----------------------------------------------------------

    void kick(double t, double amp) {
        Voice body;
        body.start = t;
        body.length = 0.28;
        // The fall from 140 to 42 Hz gives the thump; a fixed pitch would sound like a plain low
        // tone.
        body.freq = 140;
        body.freqEnd = 42;
        body.amp = amp;
        body.decay = 0.09;
        body.release = 0.05;
        add(m_drums, body);
    }

    // Two layers share one start time: band-passed noise for the wires and a short falling tone at
    // half the level for the drum head.
    void snare(double t, double amp) {
        Voice rattle;
        rattle.start = t;
        rattle.length = 0.2;
        rattle.wave = Wave::Noise;
        rattle.filter = Filter::BandPass;
        rattle.cutoff = 2600;
        rattle.q = 0.8;
        rattle.amp = amp;
        rattle.decay = 0.06;
        rattle.release = 0.05;
        add(m_drums, rattle);
        Voice body;
        body.start = t;
        body.length = 0.1;
        body.freq = 210;
        body.freqEnd = 160;
        body.amp = amp * 0.5;
        body.decay = 0.03;
        add(m_drums, body);
    }

    void hat(double t, double amp, double length) {
        Voice hiss;
        hiss.start = t;
        hiss.length = length;
        hiss.wave = Wave::Noise;
        hiss.filter = Filter::HighPass;
        hiss.cutoff = 7500;
        hiss.amp = amp;
        hiss.attack = 0.001;
        // Decay and release follow the length, so the same method serves a tick of 0.05 seconds
        // and the 0.35 second wash under the ride.
        hiss.decay = length * 0.3;
        hiss.release = length * 0.3;
        add(m_drums, hiss);
    }

    // The modulator ratio of 1.47 is not a whole number, so the partials do not line up in a
    // harmonic series and the tone rings like metal. The hat adds the hiss on top.
    void ride(double t, double amp) {
        Voice ping;
        ping.start = t;
        ping.length = 0.5;
        ping.freq = 3150;
        ping.fmRatio = 1.47;
        ping.fmIndex = 2.5;
        ping.amp = amp * 0.35;
        ping.decay = 0.15;
        ping.release = 0.1;
        add(m_drums, ping);
        hat(t, amp * 0.6, 0.35);
    }

    void playDrums(int bar) {
        const double b0 = bar * kBeatsPerBar;
        const bool lastBar = bar == m_bars - 1;
        switch (m_recipe.groove) {
            case Groove::Swing:
                for (double beat : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5}) {
                    // The beats listed are exact in binary, so comparing the remainder with 0.0 is
                    // reliable. Notes on the beat are louder than the swung ones at 1.5 and 3.5.
                    ride(timeOf(b0 + beat), std::fmod(beat, 1.0) == 0.0 ? 0.35 : 0.25);
                }
                hat(timeOf(b0 + 1), 0.3, 0.05);
                hat(timeOf(b0 + 3), 0.3, 0.05);
                kick(timeOf(b0), 0.45);
                // The draw stands first so that it is made in the last bar too; behind lastBar it
                // would be skipped there, and the random values drawn after it would shift.
                if (m_noise.below(3) == 0 || lastBar) {
                    snare(timeOf(b0 + 3.5), 0.25);
                }
                break;
            case Groove::Pulse:
                for (int step = 0; step < 8; ++step) {
                    hat(timeOf(b0 + step * 0.5), step % 2 == 0 ? 0.22 : 0.14, 0.05);
                }
                kick(timeOf(b0), 0.9);
                kick(timeOf(b0 + 2.5), 0.6);
                // Every second bar gets an extra kick on its last off-beat, which makes a two-bar
                // pattern and pushes into the next bar.
                if (bar % 2 == 1) {
                    kick(timeOf(b0 + 3.5), 0.5);
                }
                snare(timeOf(b0 + 3), 0.35);
                break;
            case Groove::Drive:
                for (int step = 0; step < 8; ++step) {
                    hat(timeOf(b0 + step * 0.5), step % 2 == 0 ? 0.3 : 0.18, 0.06);
                }
                kick(timeOf(b0), 1.0);
                kick(timeOf(b0 + 2), 0.9);
                kick(timeOf(b0 + 2.5), 0.6);
                snare(timeOf(b0 + 1), 0.7);
                // Bars count from zero, so the fill closes each group of eight (bars 7, 15 and so
                // on) as well as the piece.
                if (lastBar || bar % 8 == 7) {
                    for (double beat : {3.0, 3.25, 3.5, 3.75}) {
                        // The beat is added outside timeOf(), so the four sixteenths stay evenly
                        // spaced even if the recipe swings; timeOf() would shift the one at 3.5.
                        // The level climbs 0.4, 0.5, 0.6, 0.7.
                        snare(timeOf(b0) + beat * m_beatSeconds, 0.4 + 0.1 * (beat - 3.0) * 4.0);
                    }
                } else {
                    snare(timeOf(b0 + 3), 0.7);
                }
                break;
            case Groove::Light:
                for (int step = 0; step < 8; ++step) {
                    // The accents are the reverse of Pulse and Drive: here the off-beats are the
                    // louder ones.
                    hat(timeOf(b0 + step * 0.5), step % 2 == 0 ? 0.12 : 0.2, 0.08);
                }
                kick(timeOf(b0), 0.5);
                kick(timeOf(b0 + 2.5), 0.3);
                break;
        }
    }

    // ---- bass -----------------------------------------------------------

    void bassNote(double t, double length, int pitch, double amp) {
        Voice v;
        v.start = t;
        v.length = length;
        v.freq = midiToFreq(pitch);
        v.amp = amp;
        // The filter closes over the note in both sounds, so it starts bright and darkens. The
        // sustained lines get a soft triangle, the repeated eighths a sharper saw with a quicker
        // attack.
        switch (m_recipe.bass) {
            case BassLine::Walking:
            case BassLine::Pedal:
                v.wave = Wave::Triangle;
                v.attack = 0.008;
                v.decay = 0.5;
                v.release = 0.04;
                v.filter = Filter::LowPass;
                v.cutoff = 900;
                v.cutoffEnd = 400;
                break;
            case BassLine::Ostinato:
            case BassLine::RootFifth:
                v.wave = Wave::Saw;
                v.attack = 0.004;
                v.decay = 0.3;
                v.release = 0.03;
                v.filter = Filter::LowPass;
                v.cutoff = 1400;
                v.cutoffEnd = 300;
                v.q = 1.2;
                break;
        }
        add(m_bass, v);
    }

    void playBass(int bar, const Chord& chord, const Chord& next) {
        const double b0 = bar * kBeatsPerBar;
        const int root = m_recipe.key + chord.root;
        const int fifth = root + 7;
        switch (m_recipe.bass) {
            case BassLine::Walking: {
                // Reads the second interval as the third, so a chord used with a walking bass
                // needs at least two intervals.
                const int third = root + chord.intervals[1];
                const int target = m_recipe.key + next.root;
                // The last beat sits a semitone above or below the next bar's root. In chapter 1,
                // bar 0 has root 38 and the next root is 43, so the line is 38, then 41 or 50,
                // then 45, then 44 or 42.
                const int approach = target + (m_noise.below(2) == 0 ? 1 : -1);
                const int line[] = {root, m_noise.below(2) == 0 ? third : root + 12, fifth, approach};
                for (int beat = 0; beat < 4; ++beat) {
                    bassNote(timeOf(b0 + beat), m_beatSeconds * 0.92, line[beat], 0.8);
                }
                break;
            }
            case BassLine::Ostinato:
                for (int step = 0; step < 8; ++step) {
                    // Six repeats of the root, then the octave and the fifth as a turn into the
                    // next bar. At 0.45 of a beat the notes stay short of the half-beat step and
                    // do not run together.
                    const int pitch = step == 6 ? root + 12 : (step == 7 ? root + 7 : root);
                    bassNote(timeOf(b0 + step * 0.5), m_beatSeconds * 0.45, pitch, step % 2 == 0 ? 0.8 : 0.6);
                }
                break;
            case BassLine::RootFifth: {
                // Onsets and pitches are paired by index, and the loop bound of 5 must match the
                // size of both arrays.
                const double beats[] = {0, 1.5, 2, 3, 3.5};
                const int pitches[] = {root, root, fifth, root + 12, fifth};
                for (int i = 0; i < 5; ++i) {
                    bassNote(timeOf(b0 + beats[i]), m_beatSeconds * 0.45, pitches[i], 0.8);
                }
                break;
            }
            case BassLine::Pedal:
                bassNote(timeOf(b0), m_beatSeconds * 1.9, root, 0.8);
                bassNote(timeOf(b0 + 2), m_beatSeconds * 1.9, fifth, 0.6);
                break;
        }
    }

    // ---- chords ---------------------------------------------------------

    std::vector<int> voicing(const Chord& chord) const {
        std::vector<int> notes;
        for (int interval : chord.intervals) {
            int pitch = m_recipe.key + 12 + chord.root + interval;
            // Folding by octaves keeps the voices between 12 and 26 semitones above the key,
            // mostly below the melody. For the last chord of progression A in chapter 1, 57, 61,
            // 64, 67 becomes 57, 61, 64, 55. The order of the intervals is kept, not sorted, and
            // the arpeggio plays them in that order.
            while (pitch > m_recipe.key + 26) {
                pitch -= 12;
            }
            notes.push_back(pitch);
        }
        return notes;
    }

    void chordTone(double t, double length, int pitch, double amp) {
        Voice v;
        v.start = t;
        v.length = length;
        v.freq = midiToFreq(pitch);
        v.amp = amp;
        switch (m_recipe.harmony) {
            case Harmony::Comping:
                v.fmRatio = 1.0;
                v.fmIndex = 1.6;
                // The modulation index falls during the note, so the strike is bright and the tail
                // mellow.
                v.fmIndexEnd = 0.2;
                v.decay = 0.4;
                v.release = 0.05;
                break;
            case Harmony::Pad:
                v.wave = Wave::Saw;
                v.detuneCents = 9;
                v.attack = 0.25;
                v.release = 0.3;
                v.filter = Filter::LowPass;
                v.cutoff = 1100;
                break;
            case Harmony::Stabs:
                v.wave = Wave::Pulse;
                v.pulseWidth = 0.3;
                v.detuneCents = 7;
                v.decay = 0.15;
                v.release = 0.03;
                v.filter = Filter::LowPass;
                v.cutoff = 2600;
                v.cutoffEnd = 1200;
                break;
            case Harmony::Arpeggio:
                v.fmRatio = 3.5;
                v.fmIndex = 1.0;
                v.fmIndexEnd = 0.0;
                v.decay = 0.25;
                v.release = 0.05;
                break;
        }
        add(m_chords, v);
    }

    // The chord level is set per note, so a four-note chord comes out fuller than a triad with the
    // same settings.
    void playHarmony(int bar, const Chord& chord) {
        const double b0 = bar * kBeatsPerBar;
        const std::vector<int> notes = voicing(chord);
        switch (m_recipe.harmony) {
            case Harmony::Comping:
                for (double beat : {0.0, 1.5}) {
                    for (int pitch : notes) {
                        chordTone(timeOf(b0 + beat), m_beatSeconds * 0.9, pitch, 0.22);
                    }
                }
                // Drawn once, before the loop, so the extra off-beat chord sounds whole or not at
                // all.
                if (m_noise.below(2) == 0) {
                    for (int pitch : notes) {
                        chordTone(timeOf(b0 + 3.5), m_beatSeconds * 0.5, pitch, 0.16);
                    }
                }
                break;
            case Harmony::Pad:
                for (int pitch : notes) {
                    chordTone(timeOf(b0), m_beatSeconds * 4.0, pitch, 0.2);
                }
                break;
            case Harmony::Stabs:
                for (double beat : {0.0, 1.5, 2.5}) {
                    for (int pitch : notes) {
                        chordTone(timeOf(b0 + beat), m_beatSeconds * 0.6, pitch, 0.18);
                    }
                }
                break;
            case Harmony::Arpeggio:
                for (int step = 0; step < 8; ++step) {
                    // The second half of the bar is an octave higher. Four-note chords simply
                    // repeat there, while a triad goes on cycling: 0, 1, 2, 0, then 1, 2, 0, 1
                    // raised. Notes last 0.9 of a beat but start half a beat apart, so they ring
                    // into each other.
                    const int pitch = notes[static_cast<size_t>(step) % notes.size()] + (step >= 4 ? 12 : 0);
                    chordTone(timeOf(b0 + step * 0.5), m_beatSeconds * 0.9, pitch, 0.25);
                }
                break;
        }
    }

    // ---- melody ---------------------------------------------------------

    bool isChordTone(int pitch, const Chord& chord) const {
        // In C++ the remainder of a negative number is negative; adding 12 and reducing again
        // brings it into 0 to 11. Pitch 67 over root 7 in key 38 gives 22, thus 10, the seventh of
        // a dominant chord.
        const int pc = ((pitch - m_recipe.key - chord.root) % 12 + 12) % 12;
        // The second search covers intervals written above the octave, such as a ninth given as
        // 14.
        return std::find(chord.intervals.begin(), chord.intervals.end(), pc) != chord.intervals.end() ||
               std::find(chord.intervals.begin(), chord.intervals.end(), pc + 12) != chord.intervals.end();
    }

    // Degrees beyond the scale carry into other octaves, and negative ones need division that
    // rounds down. With seven notes, degree -1 gives octave -1 and step 6. In D minor with key 38,
    // degree 0 is 62, -1 is 60 and 9 is 77.
    int scalePitch(int degree) const {
        const int size = static_cast<int>(m_recipe.scale.size());
        const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
        const int step = degree - octave * size;
        return m_recipe.key + 24 + 12 * octave + m_recipe.scale[static_cast<size_t>(step)];
    }

    // A four-bar phrase over the given chords, in beats from its start.
    std::vector<Note> makePhrase(NoiseSource& rng, const std::vector<Chord>& chords, int fromBar) {
        std::vector<Note> notes;
        // Starts on degree 2, 3 or 4, in the lower middle of the range. With fromBar above 0 the
        // earlier bars are skipped, but beats still count from the start of the phrase, so the
        // result can be joined to one.
        int degree = 2 + rng.below(3);
        for (int bar = fromBar; bar < kBarsPerBlock; ++bar) {
            const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
            const auto& choices = rng.uniform() > m_recipe.density ? kSparseRhythms : kBusyRhythms;
            // Drawn for the last bar too, although the cadence replaces it there. Leaving the draw
            // out would change the pitches that follow and the variants made later from the same
            // stream.
            const auto& picked = choices[static_cast<size_t>(rng.below(static_cast<int>(choices.size())))];
            const auto& cells = bar == kBarsPerBlock - 1 ? kCadence : picked;
            for (const auto& cell : cells) {
                // Mostly steps, sometimes a leap, drifting back towards the middle of the range.
                int move = rng.below(5) - 2;
                // Staying put is not allowed as a move, so a zero becomes a single step, downwards
                // only from degree 6 up.
                if (move == 0) {
                    move = degree > 5 ? -1 : 1;
                }
                if ((degree >= 8 && move > 0) || (degree <= 1 && move < 0)) {
                    move = -move;
                }
                // No MIDI pitch is -1, so the first note made in this call has nothing to avoid
                // repeating.
                const int previous = notes.empty() ? -1 : notes.back().pitch;
                degree = std::min(std::max(degree + move, 0), 9);
                // Beats 0 and 2 count as strong, and so does any note of 1.5 beats or more, since
                // a long note off the harmony would stand out. Both cadence notes qualify.
                const bool strong = std::fmod(cell.first, 2.0) == 0.0 || cell.second >= 1.5;
                if (strong) {
                    // Land on a chord tone, preferring one that moves on from the last note.
                    const int direction = move > 0 ? 1 : -1;
                    int chosen = degree;
                    // Tries the degree itself, then its neighbours, with the side the line is
                    // moving towards first. Over the first chord of chapter 1, degree 3 (pitch 67)
                    // is no chord tone, so a rising line takes degree 4 (69), or degree 2 (65) if
                    // 69 was just played. If none of the five fits, the degree stays.
                    for (int shift : {0, direction, -direction, 2 * direction, -2 * direction}) {
                        const int candidate = degree + shift;
                        if (isChordTone(scalePitch(candidate), chord) && scalePitch(candidate) != previous) {
                            chosen = candidate;
                            break;
                        }
                    }
                    // The next move starts from the adjusted degree. It may lie up to two outside
                    // the 0 to 9 range, which the clamp above corrects on the next note.
                    degree = chosen;
                }
                notes.push_back({bar * kBeatsPerBar + cell.first, cell.second, scalePitch(degree)});
            }
        }
        return notes;
    }

    void leadNote(double t, double length, int pitch) {
        const double freq = midiToFreq(pitch);
        Voice v;
        v.start = t;
        v.length = length;
        v.freq = freq;
        switch (m_recipe.lead) {
            case LeadSound::Vibes:
                v.fmRatio = 4.0;
                v.fmIndex = 0.9;
                v.fmIndexEnd = 0.0;
                v.amp = 0.45;
                v.decay = 0.7;
                v.release = 0.06;
                v.tremoloRate = 5.5;
                v.tremoloDepth = 0.3;
                // Rings on past the written end, so successive notes overlap as on the instrument.
                v.length = length + 0.25;
                break;
            case LeadSound::Guitar:
                // The pluck goes straight to the bus without add(), so it has to call fit()
                // itself, and the return keeps the unused voice from being rendered.
                pluck(m_lead, t, fit(t, length + 0.2), freq, 0.5, 0.7, m_noise);
                return;
            case LeadSound::Brass:
                v.wave = Wave::Saw;
                v.detuneCents = 6;
                v.amp = 0.35;
                v.attack = 0.03;
                v.release = 0.06;
                v.filter = Filter::LowPass;
                v.cutoff = 2800;
                v.cutoffEnd = 1100;
                v.vibratoRate = 5.5;
                // Short notes have no time for a vibrato cycle to be heard. At 144 bpm a one-beat
                // note lasts 0.417 seconds and gets it, a half-beat note does not.
                v.vibratoDepth = length > 0.4 ? 0.15 : 0.0;
                v.length = length * 0.95;
                break;
            case LeadSound::Square:
                v.wave = Wave::Pulse;
                v.pulseWidth = 0.25;
                v.amp = 0.3;
                v.attack = 0.005;
                v.release = 0.04;
                v.filter = Filter::LowPass;
                v.cutoff = 3500;
                v.vibratoRate = 6;
                v.vibratoDepth = length > 0.4 ? 0.2 : 0.0;
                v.length = length * 0.9;
                break;
            case LeadSound::MusicBox:
                v.fmRatio = 3.5;
                v.fmIndex = 1.4;
                v.fmIndexEnd = 0.0;
                v.amp = 0.45;
                v.decay = 0.45;
                v.release = 0.05;
                v.length = length + 0.4;
                // Sounds an octave above the written pitch.
                v.freq = freq * 2.0;
                break;
        }
        add(m_lead, v);
    }

    // The phrase with its last two bars made anew.
    std::vector<Note> varied(const std::vector<Note>& phrase, NoiseSource& rng,
                             const std::vector<Chord>& chords) {
        const int keptBars = kBarsPerBlock - 2;
        std::vector<Note> result;
        for (const Note& note : phrase) {
            // Keeps the notes that start before beat 8, the first two bars.
            if (note.beat < keptBars * kBeatsPerBar) {
                result.push_back(note);
            }
        }
        // The stream must already have produced the original phrase; it carries on from there, and
        // that is why the ending comes out different.
        const std::vector<Note> ending = makePhrase(rng, chords, keptBars);
        result.insert(result.end(), ending.begin(), ending.end());
        return result;
    }

    // Phrases and variants are made once and reused, so a letter that returns in the form brings
    // back the same tune. The separate streams keep the notes unaffected by changes to the drums
    // or bass.
    void playMelody() {
        NoiseSource rngA(streamNumberFor(std::string(m_recipe.name) + "/A"));
        NoiseSource rngB(streamNumberFor(std::string(m_recipe.name) + "/B"));
        const std::vector<Note> phraseA = makePhrase(rngA, m_recipe.progressionA, 0);
        const std::vector<Note> phraseB = makePhrase(rngB, m_recipe.progressionB, 0);
        const std::vector<Note> variantA = varied(phraseA, rngA, m_recipe.progressionA);
        const std::vector<Note> variantB = varied(phraseB, rngB, m_recipe.progressionB);
        const size_t blocks = std::strlen(m_recipe.form);
        for (size_t block = 0; block < blocks; ++block) {
            const std::vector<Note>* phrase = nullptr;
            switch (m_recipe.form[block]) {
                case 'A':
                    phrase = &phraseA;
                    break;
                case 'a':
                    phrase = &variantA;
                    break;
                case 'B':
                    phrase = &phraseB;
                    break;
                case 'b':
                    phrase = &variantB;
                    break;
                default:
                    break;
            }
            // A '-' leaves the lead silent for the block while the other parts play on.
            if (phrase == nullptr) {
                continue;
            }
            const double b0 = static_cast<double>(block * kBarsPerBlock * kBeatsPerBar);
            for (const Note& note : *phrase) {
                const double start = timeOf(b0 + note.beat);
                // The end is placed on the swung grid by itself, not derived from the length. With
                // swing 0.64, a half-beat note from beat 1 lasts 0.64 of a beat and one from 1.5
                // only 0.36.
                const double end = timeOf(b0 + note.beat + note.length);
                leadNote(start, end - start, note.pitch);
            }
        }
    }

    // Members are initialised in the order declared here: m_total needs m_bars and m_beatSeconds,
    // and the buses need m_total, so these lines must not be rearranged.
    const PieceRecipe& m_recipe;
    NoiseSource m_noise;
    double m_beatSeconds;
    int m_bars;
    size_t m_total;
    Buffer m_drums, m_bass, m_chords, m_lead;
};

// Scales list semitones above the key in rising order within one octave; scalePitch() adds the
// octaves.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};

// Chord shapes list semitones above the chord's root, with the third in second place, where the
// walking bass looks for it.
const std::vector<int> kMaj = {0, 4, 7};
const std::vector<int> kMin = {0, 3, 7};
const std::vector<int> kMaj7 = {0, 4, 7, 11};
const std::vector<int> kMin7 = {0, 3, 7, 10};
const std::vector<int> kDom7 = {0, 4, 7, 10};
const std::vector<int> kHalfDim = {0, 3, 6, 10};
const std::vector<int> kDim = {0, 3, 6};

// Built on the first call and kept until the program ends, so the references held by the arrangers
// and threads stay valid.
const std::vector<PieceRecipe>& pieceRecipes() {
    // clang-format off
    static const std::vector<PieceRecipe> recipes = {
        // Chapter 1: cool spy jazz in D minor, swung, walking bass and vibraphone.
        {"chapter1.ogg", 128, 38, kMinor,
         {{0, kMin7}, {5, kMin7}, {2, kHalfDim}, {7, kDom7}},
         {{5, kMin7}, {10, kDom7}, {3, kMaj7}, {7, kDom7}},
         "-AaBA", 0.64, 0.75, Groove::Swing, BassLine::Walking, Harmony::Comping, LeadSound::Vibes},
        // Chapter 2: tense, E phrygian, pulsing bass and a dark plucked line.
        {"chapter2.ogg", 96, 40, kPhrygian,
         {{0, kMin}, {0, kMin}, {1, kMaj}, {0, kMin}},
         {{8, kMaj}, {7, kDim}, {5, kMin}, {1, kMaj}},
         "-ABa", 0.5, 0.35, Groove::Pulse, BassLine::Ostinato, Harmony::Pad, LeadSound::Guitar},
        // Chapter 3: adventurous, bright D major with brass and a rock beat.
        {"chapter3.ogg", 144, 38, kMajor,
         {{0, kMaj}, {7, kMaj}, {9, kMin}, {5, kMaj}},
         {{5, kMaj}, {0, kMaj}, {2, kMin}, {7, kMaj}},
         "-AaBbA", 0.5, 0.8, Groove::Drive, BassLine::RootFifth, Harmony::Stabs, LeadSound::Brass},
        // Chapter 4: surf-spy in F harmonic minor, echoing guitar over a driving pulse.
        {"chapter4.ogg", 120, 41, kHarmonicMinor,
         {{0, kMin}, {0, kMin}, {8, kMaj}, {7, kDom7}},
         {{5, kMin}, {0, kMin}, {8, kMaj}, {7, kDom7}},
         "-AaBA", 0.5, 0.6, Groove::Pulse, BassLine::Ostinato, Harmony::Pad, LeadSound::Guitar},
        // Chapter 5: the finale, A minor at full speed, square lead and stabs.
        {"chapter5.ogg", 152, 45, kMinor,
         {{0, kMin}, {8, kMaj}, {3, kMaj}, {10, kMaj}},
         {{5, kMin}, {0, kMin}, {7, kMaj}, {7, kDom7}},
         "-AaBbA", 0.5, 0.85, Groove::Drive, BassLine::RootFifth, Harmony::Stabs, LeadSound::Square},
        // Secret levels: a mysterious, playful music box in B flat lydian.
        {"secret.ogg", 104, 46, kLydian,
         {{0, kMaj7}, {2, kMaj}, {0, kMaj7}, {11, kMin7}},
         {{9, kMin7}, {2, kMaj}, {4, kMin7}, {2, kMaj}},
         "-ABA", 0.5, 0.6, Groove::Light, BassLine::Pedal, Harmony::Arpeggio, LeadSound::MusicBox},
    };
    // clang-format on
    return recipes;
}

}  // namespace

// Returns 0 only if all pieces were written, otherwise -1 without telling which one failed. The
// folder is joined to the file name as it is, so it must bring its own trailing separator.
int writeMusic(const std::string& folder) {
    // Each piece is independent of the others, so they are rendered and
    // encoded side by side; the bytes do not depend on the order.
    const std::vector<PieceRecipe>& recipes = pieceRecipes();
    // Sized before the threads start, so each writes its own element without a lock and nothing is
    // reallocated. The initial -1 counts as a failure until a result replaces it.
    std::vector<int> results(recipes.size(), -1);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < recipes.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. The captures by
        // reference are sound because the threads are joined before these locals go out of scope.
        workers.emplace_back([&folder, &recipes, &results, i] {
            Arranger arranger(recipes[i]);
            const Buffer samples = arranger.arrange();
            results[i] =
                writeOggVorbis(folder + recipes[i].name, samples, 0.1f, streamNumberFor(recipes[i].name));
        });
    }
    // All threads must be joined before the results are read, and destroying a thread that is
    // still joinable would end the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int result : results) {
        if (result != 0) {
            return -1;
        }
    }
    return 0;
}

}  // namespace audiogen
