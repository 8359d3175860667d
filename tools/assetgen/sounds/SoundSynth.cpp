/*
 * Implements the toolkit. noise, tone and burst create signals, with tone and burst shaped by one
 * attack-then-exponential envelope and ended by taper. The three filters share design and run,
 * while mix, normalise and fadeEdges place and finish the signals. Randomness comes only from the
 * caller's Random.
 */
#include "sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Coefficients with a0 divided out, so run's difference equation takes a0 as 1.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The coefficients of the Audio EQ Cookbook's filters, normalised by a0.
Biquad design(int kind, double frequency, double q) {
    // The frequency as an angle per sample: 1000 Hz gives about 0.285 radians.
    const double w = 2.0 * kPi * frequency / SoundSynth::kRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f{};
    if (kind == 0) { // low-pass
        f = {(1.0 - cosW) / 2.0, 1.0 - cosW, (1.0 - cosW) / 2.0, -2.0 * cosW, 1.0 - alpha};
    } else if (kind == 1) { // high-pass
        f = {(1.0 + cosW) / 2.0, -(1.0 + cosW), (1.0 + cosW) / 2.0, -2.0 * cosW, 1.0 - alpha};
    } else { // band-pass, 0 dB peak
        f = {alpha, 0.0, -alpha, -2.0 * cosW, 1.0 - alpha};
    }
    return {f.b0 / a0, f.b1 / a0, f.b2 / a0, f.a1 / a0, f.a2 / a0};
}

// A raised-cosine fade over the last fifth of an event, so that nothing still ringing is cut off.
void taper(SoundSynth::Signal& signal) {
    // n is 0 for signals under five samples. At i = 0 the last sample is multiplied by 0, and the
    // gain rises towards 1 as i nears n.
    const std::size_t n = signal.size() / 5;
    for (std::size_t i = 0; i < n; ++i)
        signal[signal.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
}

// Direct form I. With loop, pass 0 only warms the state. Pass 1 overwrites out starting from the
// state the end left, so a periodic input's output joins end to start.
void run(SoundSynth::Signal& signal, const Biquad& f, bool loop) {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    SoundSynth::Signal out(signal.size());
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const double x = signal[i];
            const double y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            out[i] = static_cast<float>(y);
        }
    }
    signal = out;
}

} // namespace

std::uint32_t SoundSynth::Random::next() {
    // With shifts 13, 17 and 5, a nonzero state never becomes zero, which is why the constructor
    // replaces a zero start.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float SoundSynth::Random::uniform() {
    // The top 24 bits over 2^24: each value is exact in a float, and the largest is just below 1.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

float SoundSynth::Random::between(float low, float high) {
    return low + (high - low) * uniform();
}

SoundSynth::Signal SoundSynth::noise(int length, Random& random) {
    // A negative length gives an empty signal.
    Signal signal(static_cast<std::size_t>(std::max(length, 0)));
    for (float& s : signal)
        s = random.bipolar();
    return signal;
}

void SoundSynth::lowPass(Signal& signal, double cutoff, double q, bool loop) {
    run(signal, design(0, cutoff, q), loop);
}

void SoundSynth::highPass(Signal& signal, double cutoff, double q, bool loop) {
    run(signal, design(1, cutoff, q), loop);
}

void SoundSynth::bandPass(Signal& signal, double centre, double q, bool loop) {
    run(signal, design(2, centre, q), loop);
}

void SoundSynth::mix(Signal& target, const Signal& source, int start, float gain, bool wrap) {
    const long size = static_cast<long>(target.size());
    // Returning early avoids a modulo by zero in the wrap below.
    if (size == 0)
        return;
    for (std::size_t i = 0; i < source.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap)
            at = ((at % size) + size) % size;
        else if (at < 0 || at >= size)
            continue;
        target[static_cast<std::size_t>(at)] += gain * source[i];
    }
}

SoundSynth::Signal SoundSynth::tone(double seconds, double hz, double endHz, double attack, double decay) {
    Signal signal(static_cast<std::size_t>(samples(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide is exponential: 440 to 220 Hz over 1 s is about 311 Hz at 0.5 s. Phase is
        // accumulated, so the changing frequency leaves no jumps.
        const double frequency = hz * std::pow(endHz / hz, t / seconds);
        // With attack 0 the test never holds, so there is no division by zero and the tone starts
        // at full amplitude.
        const double envelope = (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
        signal[i] = static_cast<float>(envelope * std::sin(phase));
        phase += 2.0 * kPi * frequency / kRate;
    }
    taper(signal);
    return signal;
}

SoundSynth::Signal SoundSynth::burst(double seconds, double attack, double decay, Random& random) {
    Signal signal = noise(samples(seconds), random);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        signal[i] *= static_cast<float>((t < attack ? t / attack : 1.0) * std::exp(-t / decay));
    }
    taper(signal);
    return signal;
}

void SoundSynth::normalise(Signal& signal, double peakDb) {
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f)
        return;
    // peakDb is used as given, so -6 gives a peak of about 0.501.
    const float scale = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& s : signal)
        s *= scale;
}

void SoundSynth::fadeEdges(Signal& signal, double in, double out) {
    // Each fade is capped at half the length so the two never overlap, and the first and last
    // samples become 0.
    const std::size_t first = std::min(signal.size() / 2, static_cast<std::size_t>(samples(in)));
    for (std::size_t i = 0; i < first; ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(first);
    const std::size_t last = std::min(signal.size() / 2, static_cast<std::size_t>(samples(out)));
    for (std::size_t i = 0; i < last; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(last);
}
