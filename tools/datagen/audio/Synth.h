#pragma once
// A small synthesiser for the data tool: mono float buffers at 44100 Hz,
// oscillators with pitch glides, vibrato and FM, filtered noise, plucked
// strings and simple envelopes. Everything is computed from the arguments
// and a private noise generator, so the same calls give the same samples.

#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

// xorshift32: the only source of randomness of the generator.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t start) : m_state(start != 0 ? start : 0x9E3779B9u) {}
    std::uint32_t nextBits();
    float white();         // -1 .. 1
    double uniform();      // 0 .. 1
    int below(int count);  // 0 .. count - 1
    double range(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint32_t m_state;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

// One sound event. Times in seconds, frequencies in Hz. The envelope rises
// linearly over `attack`, then falls exponentially with time constant
// `decay` (0: held), and fades to zero over the last `release` seconds, so
// every voice starts and ends at zero.
struct Voice {
    double start = 0.0;
    double length = 0.1;
    Wave wave = Wave::Sine;
    double freq = 440.0;
    double freqEnd = 0.0;  // exponential glide to this frequency; 0 keeps `freq`
    double amp = 0.5;
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
    double pulseWidth = 0.25;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // semitones
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;  // 0 .. 1
    double fmRatio = 0.0;       // modulator frequency / carrier frequency; 0: no FM
    double fmIndex = 0.0;
    double fmIndexEnd = -1.0;  // < 0 keeps `fmIndex`
    double detuneCents = 0.0;  // adds a second oscillator this far above when not 0
    Filter filter = Filter::None;
    double cutoff = 1000.0;
    double cutoffEnd = 0.0;  // exponential sweep to this cutoff; 0 keeps `cutoff`
    double q = 0.707;
};

// Mixes the voice into `out`; samples beyond the buffer are dropped.
void render(Buffer& out, const Voice& voice, NoiseSource& noise);

// A plucked string (Karplus-Strong): `brightness` 0..1 sets the damping.
void pluck(Buffer& out, double start, double length, double freq, double amp, double brightness,
           NoiseSource& noise);

double midiToFreq(double note);
int secondsToSamples(double seconds);
Buffer makeBuffer(double seconds);

// Scales the buffer so its largest absolute sample is `peak`.
void normalise(Buffer& samples, float peak);
// Linear fades over the first and last `seconds`.
void fadeEdges(Buffer& samples, double fadeIn, double fadeOut);
// Gentle saturation, keeps samples inside -1 .. 1.
void softClip(Buffer& samples, float drive);
// Adds a feedback echo (delay in seconds, feedback 0..1, wet amount).
void echo(Buffer& samples, double delay, double feedback, double wet);

}  // namespace audiogen
