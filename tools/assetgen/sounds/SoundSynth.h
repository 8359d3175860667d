#pragma once

#include <cstdint>
#include <vector>

// The asset generator's sound toolkit: noise from a fixed-constant generator, filters, envelopes and
// oscillators on float signals (full scale ±1) at one sample rate. Everything is deterministic: the
// same calls give the same samples on every run.
//
// Loops are built periodic: filters can run "round" the signal (twice, keeping the second pass, so the
// filter's state at the end flows into the start) and events added to a loop wrap round its end.
class SoundSynth {
  public:
    using Signal = std::vector<float>;

    static constexpr int kRate = 22050; // Hz, mono

    // A small xorshift generator; the same start value gives the same numbers everywhere.
    class Random {
      public:
        explicit Random(std::uint32_t start) : state(start ? start : 0x9E3779B9u) {}
        std::uint32_t next();
        float uniform();                      // [0, 1)
        float between(float low, float high); // [low, high)
        float bipolar() { return between(-1.0f, 1.0f); }

      private:
        std::uint32_t state;
    };

    static int samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

    // White noise, ±1.
    static Signal noise(int length, Random& random);
    // Second-order filters (RBJ biquads): cutoff or centre in Hz, q the resonance. `loop` runs the
    // filter round the signal, so that a periodic input gives a periodic output.
    static void lowPass(Signal& signal, double cutoff, double q, bool loop);
    static void highPass(Signal& signal, double cutoff, double q, bool loop);
    static void bandPass(Signal& signal, double centre, double q, bool loop);

    // Adds `source` into `target` from `start` on, scaled; with `wrap`, what passes the end goes on at
    // the start (a loop's events), else it is cut.
    static void mix(Signal& target, const Signal& source, int start, float gain, bool wrap);

    // A decaying tone starting at phase 0: frequency `hz` gliding exponentially to `endHz` over its
    // length, amplitude 1 after a linear attack of `attack` seconds, then exp(-t / decay). Tones and
    // bursts fade out over their last fifth: an event never ends in a step.
    static Signal tone(double seconds, double hz, double endHz, double attack, double decay);
    // A burst of noise with the same envelope.
    static Signal burst(double seconds, double attack, double decay, Random& random);

    // Scales the signal so that its largest magnitude is `peakDb` dB below full scale.
    static void normalise(Signal& signal, double peakDb);
    // Linear fades over the first `in` and the last `out` seconds (one-shots start and end at silence).
    static void fadeEdges(Signal& signal, double in, double out);
};
