#include "sounds/SoundEffects.h"

#include "sounds/SoundFileWriter.h"

#include <array>
#include <cmath>
#include <iostream>

namespace {

using Signal = SoundSynth::Signal;
using Random = SoundSynth::Random;
using S = SoundSynth;

constexpr double kPi = 3.14159265358979323846;

// A frequency near `hz` that completes a whole number of cycles in `seconds`: a loop's steady tones
// join at the seam without a step.
double wholeCycles(double hz, double seconds) {
    return std::round(hz * seconds) / seconds;
}

// A steady sine for a loop, starting at `phase` (radians).
Signal sine(double seconds, double hz, double phase) {
    Signal signal(static_cast<std::size_t>(S::samples(seconds)));
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(std::sin(2.0 * kPi * hz * static_cast<double>(i) / S::kRate + phase));
    return signal;
}

// A slow wobble for a loop's loudness: 1 + depth * sin, `cycles` times over the loop.
void wobble(Signal& signal, int cycles, double depth, double phase) {
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] *= static_cast<float>(
            1.0 + depth * std::sin(2.0 * kPi * cycles * static_cast<double>(i) / signal.size() + phase));
}

// A pitched note with a few harmonics of falling weight (a soft square-ish synth voice).
Signal note(double seconds, double hz, double attack, double decay, int harmonics) {
    Signal out(static_cast<std::size_t>(S::samples(seconds)));
    for (int h = 1; h <= harmonics; h += 2)
        S::mix(out, S::tone(seconds, hz * h, hz * h, attack, decay / h), 0, 1.0f / static_cast<float>(h),
               false);
    return out;
}

// A struck bell: inharmonic partials, the higher ones dying sooner.
Signal bell(double seconds, double hz, double decay) {
    Signal out(static_cast<std::size_t>(S::samples(seconds)));
    S::mix(out, S::tone(seconds, hz, hz, 0.002, decay), 0, 1.0f, false);
    S::mix(out, S::tone(seconds, hz * 2.76, hz * 2.76, 0.002, decay * 0.45), 0, 0.35f, false);
    S::mix(out, S::tone(seconds, hz * 5.40, hz * 5.40, 0.001, decay * 0.2), 0, 0.12f, false);
    return out;
}

int at(double seconds) {
    return S::samples(seconds);
}

Signal lava() {
    const double length = 3.0;
    Random random(0x1A7A0001u);
    // A low churning under the bubbles.
    Signal out = S::noise(at(length), random);
    S::lowPass(out, 110.0, 0.7, true);
    S::lowPass(out, 110.0, 0.7, true);
    S::normalise(out, -14.0);
    // Bubbles rise in pitch as they burst; about nine a second at random places, wrapping round the seam.
    for (int i = 0; i < 27; ++i) {
        const double start = random.uniform() * length;
        const double hz = random.between(110.0f, 320.0f);
        const double seconds = random.between(0.05f, 0.14f);
        Signal bubble = S::tone(seconds, hz, hz * 1.8, 0.004, seconds * 0.35);
        S::mix(out, bubble, at(start), random.between(0.12f, 0.35f), true);
    }
    S::lowPass(out, 1800.0, 0.7, true);
    S::normalise(out, -10.0);
    return out;
}

Signal tv() {
    // One bar at 120 beats a minute, eight plucked eighths of an A minor arpeggio over a bass on the
    // first and third beat: the neon video's two-second loop.
    const double length = 2.0;
    Signal out(static_cast<std::size_t>(at(length)));
    const std::array<double, 8> arpeggio{220.0, 261.63, 329.63, 440.0, 329.63, 261.63, 392.0, 329.63};
    for (std::size_t i = 0; i < arpeggio.size(); ++i)
        S::mix(out, note(0.5, arpeggio[i], 0.004, 0.09, 5), at(0.25 * static_cast<double>(i)), 0.5f, true);
    for (int beat : {0, 2})
        S::mix(out, note(0.9, 110.0, 0.01, 0.25, 3), at(0.5 * beat), 0.6f, true);
    S::lowPass(out, 2500.0, 0.9, true);
    S::normalise(out, -10.0);
    return out;
}

Signal fountain() {
    const double length = 2.0;
    Random random(0xF0017A1Bu);
    Signal out = S::noise(at(length), random);
    S::bandPass(out, 2200.0, 0.6, true);
    S::lowPass(out, 5000.0, 0.7, true);
    // The splashing swells and ebbs a little, four times over the loop.
    Signal swell = S::noise(at(length), random);
    S::lowPass(swell, 6.0, 0.7, true);
    S::normalise(swell, -6.0);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.75f + swell[i];
    wobble(out, 4, 0.15, 0.0);
    S::normalise(out, -18.0);
    // Droplets: short high blips.
    for (int i = 0; i < 40; ++i) {
        const double hz = random.between(1400.0f, 3800.0f);
        // One draw per statement: the order in which a call's arguments are evaluated is the compiler's.
        const double start = random.uniform() * length;
        const float gain = random.between(0.03f, 0.08f);
        S::mix(out, S::tone(0.03, hz, hz * 1.3, 0.001, 0.008), at(start), gain, true);
    }
    S::normalise(out, -14.0);
    return out;
}

Signal ambient() {
    const double length = 4.0;
    Random random(0xA3B1E470u);
    Signal out(static_cast<std::size_t>(at(length)));
    // A low chord of whole-cycle sines, each breathing at its own slow rate.
    const std::array<double, 4> hz{55.0, 82.5, 110.0, 164.75};
    const std::array<float, 4> gain{1.0f, 0.55f, 0.35f, 0.18f};
    for (std::size_t i = 0; i < hz.size(); ++i) {
        Signal voice = sine(length, wholeCycles(hz[i], length), 0.7 * static_cast<double>(i));
        wobble(voice, static_cast<int>(i) + 1, 0.3, 1.3 * static_cast<double>(i));
        S::mix(out, voice, 0, gain[i], false);
    }
    Signal air = S::noise(at(length), random);
    S::lowPass(air, 240.0, 0.7, true);
    S::normalise(air, -6.0);
    S::mix(out, air, 0, 0.5f, false);
    S::normalise(out, -16.0);
    return out;
}

Signal doorGrinding() {
    const double length = 1.5;
    Random random(0xD004C7A5u);
    Signal grit = S::noise(at(length), random);
    S::bandPass(grit, 420.0, 0.9, true);
    S::lowPass(grit, 3000.0, 0.7, true);
    // Stone catches and slips: the roughness jumps every few hundredths of a second.
    Signal rough(grit.size());
    for (std::size_t i = 0; i < rough.size();) {
        const std::size_t run = static_cast<std::size_t>(at(random.between(0.01f, 0.035f)));
        const float level = random.between(0.25f, 1.0f);
        for (std::size_t k = 0; k < run && i < rough.size(); ++k, ++i)
            rough[i] = level;
    }
    S::lowPass(rough, 60.0, 0.7, true);
    for (std::size_t i = 0; i < grit.size(); ++i)
        grit[i] *= rough[i];
    S::normalise(grit, -6.0);
    Signal rumble = S::noise(at(length), random);
    S::lowPass(rumble, 120.0, 0.8, true);
    S::normalise(rumble, -8.0);
    Signal out = grit;
    S::mix(out, rumble, 0, 1.0f, false);
    S::mix(out, sine(length, wholeCycles(44.0, length), 0.0), 0, 0.25f, false);
    S::normalise(out, -8.0);
    return out;
}

Signal footstep() {
    Random random(0x57E90001u);
    Signal out = S::burst(0.14, 0.002, 0.022, random);
    S::lowPass(out, 700.0, 0.7, false);
    S::normalise(out, -8.0);
    S::mix(out, S::tone(0.14, 95.0, 70.0, 0.003, 0.035), 0, 0.35f, false);
    Signal grit = S::burst(0.02, 0.0005, 0.004, random);
    S::highPass(grit, 2500.0, 0.7, false);
    S::mix(out, grit, 0, 0.06f, false);
    S::fadeEdges(out, 0.002, 0.002);
    S::normalise(out, -6.0);
    return out;
}

Signal jump() {
    Random random(0x1D3F0001u);
    // A short rising whoosh of air.
    const double length = 0.25;
    Signal out = S::noise(at(length), random);
    Signal shaped(out.size());
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / S::kRate;
        const double centre = 500.0 * std::pow(3.0, t / length); // 500 Hz up to 1.5 kHz
        const double f = 2.0 * std::sin(kPi * centre / S::kRate);
        // A state-variable band-pass whose centre glides.
        low += f * band;
        const double high = out[i] - low - 0.8 * band;
        band += f * high;
        const double envelope = std::min(t / 0.04, 1.0) * std::exp(-t / 0.07);
        shaped[i] = static_cast<float>(band * envelope);
    }
    S::lowPass(shaped, 2500.0, 0.7, false);
    S::fadeEdges(shaped, 0.003, 0.003);
    S::normalise(shaped, -8.0);
    return shaped;
}

Signal landing() {
    Random random(0x1A4D0001u);
    Signal out = S::burst(0.3, 0.002, 0.045, random);
    S::lowPass(out, 450.0, 0.7, false);
    S::normalise(out, -8.0);
    S::mix(out, S::tone(0.3, 75.0, 50.0, 0.003, 0.07), 0, 0.6f, false);
    S::fadeEdges(out, 0.004, 0.004);
    S::normalise(out, -4.0);
    return out;
}

Signal key() {
    // Two bell strikes a fifth apart: E6, then B6.
    Signal out(static_cast<std::size_t>(at(1.2)));
    S::mix(out, bell(1.2, 1318.5, 0.3), 0, 0.8f, false);
    S::mix(out, bell(1.08, 1975.5, 0.32), at(0.12), 0.7f, false);
    S::fadeEdges(out, 0.01, 0.01);
    S::normalise(out, -4.0);
    return out;
}

Signal doorLocked() {
    Random random(0xD0010CCDu);
    // A latch that will not give: a knock of wood and iron, and a smaller rattle after it.
    Signal out(static_cast<std::size_t>(at(0.35)));
    for (const auto& [start, gain] : std::array<std::pair<double, float>, 2>{{{0.0, 1.0f}, {0.075, 0.45f}}}) {
        Signal knock(static_cast<std::size_t>(at(0.25)));
        S::mix(knock, S::tone(0.25, 180.0, 170.0, 0.001, 0.05), 0, 1.0f, false);
        S::mix(knock, S::tone(0.25, 430.0, 420.0, 0.001, 0.03), 0, 0.6f, false);
        S::mix(knock, S::tone(0.25, 1150.0, 1150.0, 0.0005, 0.012), 0, 0.35f, false);
        Signal click = S::burst(0.02, 0.0005, 0.004, random);
        S::bandPass(click, 2000.0, 0.8, false);
        S::mix(knock, click, 0, 0.8f, false);
        S::mix(out, knock, at(start), gain, false);
    }
    S::fadeEdges(out, 0.003, 0.003);
    S::normalise(out, -4.0);
    return out;
}

Signal doorDown() {
    Random random(0xD00BD0A1u);
    // The slab settles: a deep boom, a burst of dust and grit, a few small stones after it.
    const double length = 1.0;
    Signal out = S::tone(length, 55.0, 38.0, 0.004, 0.22);
    Signal dust = S::burst(length, 0.003, 0.12, random);
    S::lowPass(dust, 320.0, 0.7, false);
    S::normalise(dust, -3.0);
    S::mix(out, dust, 0, 0.8f, false);
    for (int i = 0; i < 6; ++i) {
        Signal stone = S::burst(0.03, 0.0005, 0.006, random);
        S::bandPass(stone, random.between(900.0f, 2500.0f), 1.2, false);
        const double start = random.between(0.05f, 0.5f);
        const float gain = random.between(0.1f, 0.25f);
        S::mix(out, stone, at(start), gain, false);
    }
    S::fadeEdges(out, 0.01, 0.01);
    S::normalise(out, -3.0);
    return out;
}

Signal crate() {
    Random random(0xC7A7E001u);
    // A heavy wooden box knocked: a few hollow resonances and the thump of the blow.
    const double length = 0.6;
    Signal out(static_cast<std::size_t>(at(length)));
    S::mix(out, S::tone(length, 105.0, 98.0, 0.002, 0.12), 0, 1.0f, false);
    S::mix(out, S::tone(length, 235.0, 230.0, 0.002, 0.07), 0, 0.6f, false);
    S::mix(out, S::tone(length, 520.0, 515.0, 0.001, 0.03), 0, 0.35f, false);
    Signal thump = S::burst(length, 0.001, 0.03, random);
    S::lowPass(thump, 1200.0, 0.7, false);
    S::normalise(thump, -3.0);
    S::mix(out, thump, 0, 0.7f, false);
    S::fadeEdges(out, 0.005, 0.005);
    S::normalise(out, -3.0);
    return out;
}

Signal trap() {
    Random random(0x7EA9B0A7u);
    // Lava takes the player: a low plunge, then a hiss that sizzles away.
    const double length = 1.3;
    Signal hiss = S::burst(length, 0.02, 0.28, random);
    S::highPass(hiss, 2000.0, 0.7, false);
    S::lowPass(hiss, 7000.0, 0.7, false);
    S::normalise(hiss, -6.0);
    Signal out = S::tone(length, 90.0, 45.0, 0.005, 0.12);
    S::mix(out, hiss, 0, 0.9f, false);
    for (int i = 0; i < 24; ++i) {
        const double start = 0.05 + 0.9 * std::pow(random.uniform(), 1.6f);
        Signal pop = S::burst(0.01, 0.0003, 0.002, random);
        S::highPass(pop, 1500.0, 0.7, false);
        S::mix(out, pop, at(start), random.between(0.2f, 0.6f) * static_cast<float>(std::exp(-start / 0.5)),
               false);
    }
    S::fadeEdges(out, 0.01, 0.01);
    S::normalise(out, -5.0);
    return out;
}

Signal tick() {
    Random random(0x71C40001u);
    // A dry clock tick.
    Signal out = S::tone(0.05, 2200.0, 2000.0, 0.0005, 0.006);
    Signal click = S::burst(0.05, 0.0002, 0.002, random);
    S::highPass(click, 3000.0, 0.7, false);
    S::mix(out, click, 0, 0.5f, false);
    S::fadeEdges(out, 0.001, 0.001);
    S::normalise(out, -6.0);
    return out;
}

Signal win() {
    // A bright rising arpeggio: C5 E5 G5 C6, the last held.
    Signal out(static_cast<std::size_t>(at(1.4)));
    const std::array<double, 4> hz{523.25, 659.25, 783.99, 1046.5};
    for (std::size_t i = 0; i < hz.size(); ++i) {
        const double start = 0.11 * static_cast<double>(i);
        const bool last = i + 1 == hz.size();
        S::mix(out, note(1.4 - start, hz[i], 0.005, last ? 0.45 : 0.2, 3), at(start), last ? 0.9f : 0.6f,
               false);
    }
    S::fadeEdges(out, 0.005, 0.25);
    S::normalise(out, -4.0);
    return out;
}

Signal lose() {
    // A falling minor line: G4 E-flat4 C4, the last low and long, darker than the win.
    Signal out(static_cast<std::size_t>(at(1.4)));
    const std::array<double, 3> hz{392.0, 311.13, 261.63};
    for (std::size_t i = 0; i < hz.size(); ++i) {
        const double start = 0.2 * static_cast<double>(i);
        const bool last = i + 1 == hz.size();
        S::mix(out, note(1.4 - start, hz[i], 0.01, last ? 0.5 : 0.18, 5), at(start), last ? 0.9f : 0.6f,
               false);
        S::mix(out, note(1.4 - start, hz[i] / 2.0, 0.01, last ? 0.5 : 0.18, 1), at(start), 0.4f, false);
    }
    S::lowPass(out, 1800.0, 0.7, false);
    S::fadeEdges(out, 0.005, 0.25);
    S::normalise(out, -4.0);
    return out;
}

} // namespace

SoundSynth::Signal SoundEffects::make(Sound sound) {
    switch (sound) {
    case Sound::Lava:
        return lava();
    case Sound::Tv:
        return tv();
    case Sound::Fountain:
        return fountain();
    case Sound::Ambient:
        return ambient();
    case Sound::DoorGrinding:
        return doorGrinding();
    case Sound::Footstep:
        return footstep();
    case Sound::Jump:
        return jump();
    case Sound::Landing:
        return landing();
    case Sound::Key:
        return key();
    case Sound::DoorLocked:
        return doorLocked();
    case Sound::DoorDown:
        return doorDown();
    case Sound::Crate:
        return crate();
    case Sound::Trap:
        return trap();
    case Sound::Tick:
        return tick();
    case Sound::Win:
        return win();
    case Sound::Lose:
        return lose();
    }
    return {};
}

bool SoundEffects::generate(const std::filesystem::path& soundsDir) {
    std::error_code ec;
    std::filesystem::create_directories(soundsDir, ec);
    if (ec) {
        std::cerr << "cannot create " << soundsDir.string() << ": " << ec.message() << std::endl;
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const Sound sound = static_cast<Sound>(i);
        ok = SoundFileWriter::write(soundsDir / soundFile(sound), make(sound)) && ok;
    }
    return ok;
}
