/*
 * Synthesises sound effects and notes into float sample buffers. render and pluck add their output
 * to what a buffer already holds, so voices are layered by calling them repeatedly on one buffer;
 * normalise, fadeEdges, softClip and echo then rework a whole buffer in place. Times arrive in
 * seconds and pass through secondsToSamples, and phases are counted in cycles from 0 to 1. Noise
 * is drawn from a NoiseSource passed by reference, so the order of calls decides which random
 * values each sound receives.
 */
#include "tools/datagen/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// sin(2 pi x) from a table with linear interpolation; x in cycles.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // The extra entry at kSize lets interpolation read index + 1 from the last slot.
        for (int i = 0; i <= kSize; ++i) {
            m_values[i] = std::sin(kTwoPi * i / kSize);
        }
    }
    double operator()(double cycles) const {
        // Subtracting the floor also wraps negative input: -0.25 becomes 0.75, which is position
        // 3072.
        const double position = (cycles - std::floor(cycles)) * kSize;
        // A tiny negative input can round up to a whole cycle.
        const int index = std::min(static_cast<int>(position), kSize - 1);
        const double part = position - index;
        return m_values[index] + (m_values[index + 1] - m_values[index]) * part;
    }

private:
    double m_values[kSize + 1];
};

const SineTable kSine;

// Removes the step discontinuity of saw and square waves (poly-BLEP).
double blep(double phase, double step) {
    // Returns a correction for the sample on either side of a wrap. At phase 0 it gives -1, and
    // just below phase 1 it nears +1, so a saw that subtracts it passes through 0 at the jump.
    // Step must be above zero.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillate(Wave wave, double phase, double step, double pulseWidth, NoiseSource& noise) {
    switch (wave) {
        case Wave::Sine:
            return kSine(phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - blep(phase, step);
        case Wave::Square:
        case Wave::Pulse: {
            const double width = wave == Wave::Square ? 0.5 : pulseWidth;
            double value = phase < width ? 1.0 : -1.0;
            // The rising edge lies at phase 0 and the falling edge at width, so the first
            // correction is added and the second subtracted.
            value += blep(phase, step);
            // Moves the falling edge to phase 0 for blep: with width 0.25, phase 0.1 becomes 0.85.
            double shifted = phase - width;
            if (shifted < 0.0) {
                shifted += 1.0;
            }
            value -= blep(shifted, step);
            return value;
        }
        case Wave::Noise:
            return noise.white();
    }
    return 0.0;
}

// Topology-preserving state-variable filter; stable at every cutoff.
class StateVariableFilter {
public:
    // The upper limit keeps tan away from half the sample rate, where it grows without bound. The
    // filter memory is untouched, so the cutoff can change in mid-sound.
    void set(double cutoff, double q) {
        const double limited = std::min(std::max(cutoff, 10.0), kSampleRate * 0.45);
        const double g = std::tan(kPi * limited / kSampleRate);
        m_k = 1.0 / std::max(q, 0.1);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    double run(double x, Filter kind) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        // The two integrator states carry over to the next sample, so each voice needs its own
        // filter.
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        switch (kind) {
            case Filter::LowPass:
                return v2;
            case Filter::BandPass:
                return v1;
            case Filter::HighPass:
                return x - m_k * v1 - v2;
            case Filter::None:
                break;
        }
        return x;
    }

private:
    double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

}  // namespace

// A xorshift step: a state of zero would yield zero forever, so the state must start nonzero.
std::uint32_t NoiseSource::nextBits() {
    std::uint32_t x = m_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_state = x;
    return x;
}

float NoiseSource::white() {
    return static_cast<float>(uniform() * 2.0 - 1.0);
}

double NoiseSource::uniform() {
    // Keeps the top 24 bits and divides by 2^24, so the result is at least 0 and always below 1.
    return (nextBits() >> 8) * (1.0 / 16777216.0);
}

int NoiseSource::below(int count) {
    // Returns without drawing, so the noise sequence does not advance here.
    if (count <= 1) {
        return 0;
    }
    return static_cast<int>(nextBits() % static_cast<std::uint32_t>(count));
}

double midiToFreq(double note) {
    // Note 69 gives 440 Hz and note 81 gives 880; fractional notes work too.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int secondsToSamples(double seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0) * kSampleRate));
}

Buffer makeBuffer(double seconds) {
    return Buffer(static_cast<size_t>(secondsToSamples(seconds)), 0.0f);
}

void render(Buffer& out, const Voice& v, NoiseSource& noise) {
    const int first = secondsToSamples(v.start);
    const int count = secondsToSamples(v.length);
    if (count <= 0 || first >= static_cast<int>(out.size())) {
        return;
    }
    const double attack = std::max(v.attack, 1.0 / kSampleRate);
    const double release = std::min(std::max(v.release, 1.0 / kSampleRate), v.length);
    // A negative end value means the modulation index stays constant.
    const double indexEnd = v.fmIndexEnd < 0.0 ? v.fmIndex : v.fmIndexEnd;
    const double detune = std::pow(2.0, v.detuneCents / 1200.0);

    // Glides and decays advance by a constant factor per sample.
    const double freqStep = v.freqEnd > 0.0 ? std::pow(v.freqEnd / v.freq, 1.0 / count) : 1.0;
    const double cutoffTo = v.cutoffEnd > 0.0 ? v.cutoffEnd : v.cutoff;
    // The exponent is 16 / count because the cutoff moves once every 16 samples: 1600 samples make
    // 100 moves.
    const double cutoffStep = std::pow(cutoffTo / v.cutoff, 16.0 / count);
    // decay is the time in seconds to fall to 1/e; zero or less holds the level.
    const double decayStep = v.decay > 0.0 ? std::exp(-1.0 / (v.decay * kSampleRate)) : 1.0;
    const int attackSamples = std::max(1, secondsToSamples(attack));
    const int releaseSamples = std::max(1, secondsToSamples(release));

    StateVariableFilter filter;
    double phase = 0.0, phase2 = 0.25, modPhase = 0.0;
    double glideFreq = v.freq, cutoff = v.cutoff, decayLevel = 1.0;
    // Only the loop is cut at the buffer's end. Glides and envelope still follow count, so a
    // truncated voice keeps its timing.
    const int last = std::min(count, static_cast<int>(out.size()) - first);
    for (int i = 0; i < last; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;

        double freq = glideFreq;
        glideFreq *= freqStep;
        if (v.vibratoDepth != 0.0) {
            // Depth is in semitones. glideFreq is left alone so that vibrato does not build up.
            freq *= std::pow(2.0, v.vibratoDepth * kSine(v.vibratoRate * t) / 12.0);
        }
        if (v.filter != Filter::None && (i & 15) == 0) {
            filter.set(cutoff, v.q);
            cutoff *= cutoffStep;
        }

        const double step = std::min(freq / kSampleRate, 0.49);
        // blep divides by the step, so it must not reach zero.
        const double absStep = std::max(step, 1e-6);

        double sample = 0.0;
        if (v.fmRatio > 0.0) {
            // Phase modulation of a sine carrier: bells, clangs, electric piano.
            const double depth = v.fmIndex + (indexEnd - v.fmIndex) * (static_cast<double>(i) / count);
            // The index is in radians while the table takes cycles, hence the division.
            sample = kSine(phase + depth * kSine(modPhase) / kTwoPi);
            modPhase += step * v.fmRatio;
            modPhase -= std::floor(modPhase);
        } else {
            sample = oscillate(v.wave, phase, absStep, v.pulseWidth, noise);
        }
        phase += step;
        phase -= std::floor(phase);
        if (v.detuneCents != 0.0) {
            sample = 0.5 * (sample + oscillate(v.wave, phase2, absStep * detune, v.pulseWidth, noise));
            phase2 += step * detune;
            phase2 -= std::floor(phase2);
        }
        if (v.filter != Filter::None) {
            sample = filter.run(sample, v.filter);
        }

        // decayLevel stays at 1 until the attack ends, so the decay starts from full level.
        double envelope = i < attackSamples ? static_cast<double>(i) / attackSamples : decayLevel;
        if (i >= attackSamples) {
            decayLevel *= decayStep;
        }
        const int left = count - i;
        if (left < releaseSamples) {
            // A raised-cosine fade: with left equal to releaseSamples the factor is 1, at half of
            // it 0.5, and it nears 0 at the end.
            envelope *= 0.5 - 0.5 * kSine(0.25 + 0.5 * left / releaseSamples);
        }
        if (v.tremoloDepth > 0.0) {
            // Gain starts at 1 and dips to 1 - tremoloDepth half a tremolo cycle later.
            envelope *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * kSine(0.25 + v.tremoloRate * t));
        }
        out[static_cast<size_t>(first + i)] += static_cast<float>(sample * envelope * v.amp);
    }
}

void pluck(Buffer& out, double start, double length, double freq, double amp, double brightness,
           NoiseSource& noise) {
    const int first = secondsToSamples(start);
    const int count = secondsToSamples(length);
    // The delay line holds one period of the note, 100 samples for 440 Hz at 44100. The minimum of
    // 2 keeps cursor and next apart.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / freq)));
    std::vector<double> line(static_cast<size_t>(period));
    double smooth = 0.0;
    for (double& value : line) {
        // Smooths the starting noise: brightness 1 leaves it raw, while 0 moves only 0.3 of the
        // way to each new value.
        smooth += (noise.white() - smooth) * (0.3 + 0.7 * brightness);
        value = smooth;
    }
    // The 0.5 averages two neighbours below. The rest is the loop gain, 0.985 to 0.9999 for
    // brightness 0 to 1, which stays under 1 so that the string dies away.
    const double damping = 0.5 * (0.985 + 0.0149 * brightness);
    const int releaseSamples = std::max(1, std::min(count, secondsToSamples(0.02)));
    size_t cursor = 0;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (index >= static_cast<int>(out.size())) {
            break;
        }
        const size_t next = (cursor + 1) % line.size();
        const double value = line[cursor];
        // Averaging with the next sample dulls high frequencies on every pass round the line.
        line[cursor] = (value + line[next]) * damping;
        cursor = next;
        double envelope = 1.0;
        if (count - i < releaseSamples) {
            envelope = static_cast<double>(count - i) / releaseSamples;
        }
        // A 40-sample ramp avoids a click, as the line starts on random values.
        if (i < 40) {
            envelope *= i / 40.0;
        }
        out[static_cast<size_t>(index)] += static_cast<float>(value * amp * envelope);
    }
}

void normalise(Buffer& samples, float peak) {
    float largest = 0.0f;
    for (float value : samples) {
        largest = std::max(largest, std::fabs(value));
    }
    // A silent or empty buffer is left as it is, which avoids dividing by zero.
    if (largest <= 0.0f) {
        return;
    }
    const float scale = peak / largest;
    for (float& value : samples) {
        value *= scale;
    }
}

void fadeEdges(Buffer& samples, double fadeIn, double fadeOut) {
    const size_t size = samples.size();
    // Each fade is capped at the buffer size; in a short buffer the two can overlap and both
    // apply.
    const size_t in = std::min(size, static_cast<size_t>(secondsToSamples(fadeIn)));
    const size_t out = std::min(size, static_cast<size_t>(secondsToSamples(fadeOut)));
    for (size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (size_t i = 0; i < out; ++i) {
        samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void softClip(Buffer& samples, float drive) {
    // Dividing by this maps an input of 1 back to 1 whatever the drive, which must not be zero.
    const float norm = std::tanh(drive);
    for (float& value : samples) {
        value = std::tanh(value * drive) / norm;
    }
}

void echo(Buffer& samples, double delay, double feedback, double wet) {
    const size_t offset = static_cast<size_t>(std::max(1, secondsToSamples(delay)));
    Buffer tail(samples.size(), 0.0f);
    for (size_t i = offset; i < samples.size(); ++i) {
        // Reading the tail back makes the echo repeat: with feedback 0.5, a lone 1 returns as 0.5,
        // then 0.25. Repeats past the end of the buffer are dropped.
        tail[i] = static_cast<float>((samples[i - offset] + tail[i - offset]) * feedback);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += static_cast<float>(tail[i] * wet);
    }
}

}  // namespace audiogen
