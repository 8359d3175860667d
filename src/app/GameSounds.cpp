#include "app/GameSounds.h"

#include "audio/SoundDecoder.h"
#include "framework/AssetLocator.h"
#include "game/GameRules.h"
#include "game/GameSession.h"
#include "game/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr std::size_t kVoices = 12; // one-shots sounding at once; the oldest gives way

// How a placed sound fades with distance (metres): full up to the reference distance, then the
// inverse-distance roll-off, no quieter than at the maximum distance. A pool ten metres away is
// about a fifth as loud as one beside the player.
struct Reach {
    float reference;
    float rolloff;
    float maximum;
};
constexpr Reach kLavaReach{2.5f, 1.5f, 40.0f};
constexpr Reach kTvReach{3.0f, 1.2f, 40.0f};
constexpr Reach kFountainReach{2.0f, 1.5f, 40.0f};
constexpr Reach kDoorReach{4.0f, 1.0f, 50.0f};
constexpr Reach kCrateReach{3.0f, 1.0f, 50.0f};

// Loop gains: loops sit under the one-shots.
constexpr float kLavaGain = 0.8f;
constexpr float kTvGain = 0.5f;
constexpr float kFountainGain = 0.6f;
constexpr float kAmbientGain = 0.35f;
constexpr float kDoorGrindingGain = 1.0f;

// The fountain is heard from half a metre above its origin on the floor.
const glm::vec3 kFountainLift(0.0f, 0.5f, 0.0f);

Reach reachOf(Sound sound) {
    return sound == Sound::Crate ? kCrateReach : kDoorReach;
}

} // namespace

std::unique_ptr<GameSounds> GameSounds::open(float volume, std::ostream& console) {
    std::string failure;
    std::unique_ptr<AudioDevice> device = AudioDevice::open(failure);
    if (!device) {
        console << "Sound is off: " << failure << std::endl;
        return nullptr;
    }
    device->setMasterGain(volume);
    std::unique_ptr<GameSounds> sounds(new GameSounds(std::move(device)));
    sounds->loadSounds(console);
    sounds->createLoops();
    return sounds;
}

GameSounds::GameSounds(std::unique_ptr<AudioDevice> device) : device(std::move(device)) {}

void GameSounds::loadSounds(std::ostream& console) {
    buffers.reserve(kSoundCount);
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const std::string relative = std::string("assets/sounds/") + soundFile(static_cast<Sound>(i));
        const std::string path = findAssetFile(relative);
        std::string error = "not found";
        SoundClip clip;
        if (!path.empty())
            clip = SoundDecoder::load(path, error);
        if (clip.empty())
            console << "ERROR: Failed to load sound '" << relative << "': " << error << ". It stays silent."
                    << std::endl;
        buffers.emplace_back(clip);
    }
}

void GameSounds::createLoops() {
    const auto loop = [&](Sound sound, float gain) {
        SoundSource source;
        source.setBuffer(buffers[static_cast<std::size_t>(sound)]);
        source.setLooping(true);
        source.setGain(gain);
        return source;
    };
    for (const LavaPool& pool : lavaPools) {
        loops.push_back(loop(Sound::Lava, kLavaGain));
        loops.back().placeInWorld(pool.position, kLavaReach.reference, kLavaReach.rolloff,
                                  kLavaReach.maximum);
    }
    loops.push_back(loop(Sound::Tv, kTvGain));
    loops.back().placeInWorld(tvPosition, kTvReach.reference, kTvReach.rolloff, kTvReach.maximum);
    loops.push_back(loop(Sound::Fountain, kFountainGain));
    loops.back().placeInWorld(particleOrigin + kFountainLift, kFountainReach.reference,
                              kFountainReach.rolloff, kFountainReach.maximum);
    loops.push_back(loop(Sound::Ambient, kAmbientGain));
    loops.back().placeAtListener(glm::vec3(0.0f));

    doorLoop = loop(Sound::DoorGrinding, kDoorGrindingGain);
    doorLoop.placeInWorld(doorPosition, kDoorReach.reference, kDoorReach.rolloff, kDoorReach.maximum);

    voices.resize(kVoices);
    sampleVoice.setBuffer(buffers[static_cast<std::size_t>(Sound::Key)]);
    sampleVoice.placeAtListener(glm::vec3(0.0f));
}

void GameSounds::setVolume(float volume) {
    device->setMasterGain(volume);
}

void GameSounds::playVolumeSample() {
    // From the start at every step, so that a slider moved quickly still sounds at each new volume.
    sampleVoice.stop();
    sampleVoice.play();
}

void GameSounds::play(const SoundCue& cue) {
    // A free voice if there is one, else the one whose turn it is.
    std::size_t chosen = nextVoice;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const std::size_t candidate = (nextVoice + i) % voices.size();
        if (!voices[candidate].playing()) {
            chosen = candidate;
            break;
        }
    }
    nextVoice = (chosen + 1) % voices.size();
    SoundSource& voice = voices[chosen];
    voice.setBuffer(buffers[static_cast<std::size_t>(cue.sound)]);
    if (cue.atListener) {
        voice.placeAtListener(cue.position);
    } else {
        const Reach reach = reachOf(cue.sound);
        voice.placeInWorld(cue.position, reach.reference, reach.rolloff, reach.maximum);
    }
    voice.setGain(cue.gain);
    voice.setPitch(cue.pitch);
    voice.play();
}

void GameSounds::update(const GameEvents& events, const GameSession& session) {
    if (paused)
        return;
    const Camera& camera = session.camera();
    const glm::vec3 forward = glm::normalize(camera.getForward());
    // The head's up is the camera's: perpendicular to the view, tilted with the pitch. The right ear
    // comes from the yaw alone, so that looking straight up or down still has one.
    const float yaw = glm::radians(camera.getYaw());
    const glm::vec3 right(-std::sin(yaw), 0.0f, std::cos(yaw));
    device->placeListener(camera.getPosition(), forward, glm::cross(right, forward));

    if (!started) {
        for (SoundSource& loop : loops)
            loop.play();
        started = true;
    }
    for (const SoundCue& cue : cues.pass(events, session.state(), timeLeft(session.elapsed())))
        play(cue);

    const bool grinding = SoundCues::doorGrinding(session.state());
    if (grinding && !doorLoop.playing())
        doorLoop.play();
    else if (!grinding && doorLoop.playing())
        doorLoop.stop();
}

std::vector<SoundSource*> GameSounds::allSources() {
    std::vector<SoundSource*> all;
    for (SoundSource& loop : loops)
        all.push_back(&loop);
    all.push_back(&doorLoop);
    for (SoundSource& voice : voices)
        all.push_back(&voice);
    return all;
}

void GameSounds::setPaused(bool pause) {
    if (pause == paused)
        return;
    paused = pause;
    if (paused) {
        held.clear();
        for (SoundSource* source : allSources())
            if (source->playing()) {
                source->pause();
                held.push_back(source);
            }
    } else {
        for (SoundSource* source : held)
            source->play();
        held.clear();
    }
}

void GameSounds::restart() {
    for (SoundSource& voice : voices)
        voice.stop();
    doorLoop.stop();
    // A pause held across the restart resumes only the level's loops.
    const auto levelLoop = [&](const SoundSource* source) {
        return std::any_of(loops.begin(), loops.end(),
                           [&](const SoundSource& loop) { return &loop == source; });
    };
    held.erase(
        std::remove_if(held.begin(), held.end(), [&](SoundSource* source) { return !levelLoop(source); }),
        held.end());
    cues.restart();
}

std::size_t GameSounds::bufferBytes() const {
    std::size_t bytes = 0;
    for (const SoundBuffer& buffer : buffers)
        bytes += buffer.bytes();
    return bytes;
}
