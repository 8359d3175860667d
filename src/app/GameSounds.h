#pragma once

#include "audio/AudioDevice.h"
#include "audio/SoundBuffer.h"
#include "audio/SoundSource.h"
#include "game/GameEvent.h"
#include "game/SoundCues.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

class GameSession;

// What a player hears: the loops at their places in the level (lava at every pool, the TV, the
// fountain, the grinding door while it sinks, the drone under everything) and the one-shots SoundCues
// picks from each pass's events, through OpenAL with the listener at the camera's eye.
//
// A sound file that is missing or cannot be decoded is reported on one line and stays silent; the
// rest plays. The session is only read, once per pass, so a new session (a restart) can follow an
// old one: call restart() then.
//
// Ownership: owns the audio device, one buffer per sound and every source. Members are declared so
// that sources go first, then buffers, then the device (context and device close last). Not copied.
class GameSounds {
  public:
    // Opens the default audio device and loads every sound from assets/sounds/. `volume` (0 to 1) is
    // the gain of everything. Without a device (or when OpenAL cannot start) prints one line,
    // "Sound is off: ...", and returns null: the game plays on silently.
    static std::unique_ptr<GameSounds> open(float volume, std::ostream& console);
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // After every pass: the listener to the camera's eye, the one-shots the pass's events call for,
    // the door's loop on or off. The first call starts the loops. Does nothing while paused.
    void update(const GameEvents& events, const GameSession& session);

    // Pausing holds everything that plays where it is; resuming plays it on from there.
    void setPaused(bool paused);

    // The gain of everything heard from now on, 0 to 1.
    void setVolume(float volume);
    // The key's chime, once, at the listener, paused or not: the options screen's volume as it moves.
    void playVolumeSample();

    // A new run begins: one-shots still sounding stop, the door's loop stops, footsteps and the clock
    // start over. The level's loops play on.
    void restart();

    // Bytes of samples held by OpenAL for all the sounds.
    std::size_t bufferBytes() const;

  private:
    explicit GameSounds(std::unique_ptr<AudioDevice> device);
    void loadSounds(std::ostream& console);
    void createLoops();
    void play(const SoundCue& cue);
    std::vector<SoundSource*> allSources();

    std::unique_ptr<AudioDevice> device;
    std::vector<SoundBuffer> buffers; // indexed by Sound
    std::vector<SoundSource> loops;   // the level's loops; the door's grinding is doorLoop
    SoundSource doorLoop;
    std::vector<SoundSource> voices; // one-shots, taken in turn
    std::size_t nextVoice = 0;
    SoundSource sampleVoice; // the volume sample's own voice: a pause holds none of it
    SoundCues cues;
    bool started = false;
    bool paused = false;
    std::vector<SoundSource*> held; // what a pause stopped
};
