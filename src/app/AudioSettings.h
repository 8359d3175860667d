#pragma once

#include <INIReader.h>

#include <ostream>
#include <string>

// Sound from the audio settings file ([audio] in assets/settings/audio.ini).
//
// Guarantees: volume lies in [0, 1]. A missing file or key takes the default (volume 0.8, enabled).
// A volume that is not a number or lies outside [0, 1], or an `enabled` that is not a boolean
// (true/yes/on/1, false/no/off/0), is reported on one line naming the file, the key and the value,
// and the key takes its default.
struct AudioSettings {
    static constexpr float defaultVolume = 0.8f;

    float volume = defaultVolume; // gain of everything heard, 0 to 1
    bool enabled = true;          // false: no audio device is opened at all

    // `path` is the settings path the reader was loaded from (named in the report); reports go to `log`.
    static AudioSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
