#pragma once

#include <QString>

// Plays a sound file (audio.mp3 after a save). A missing file or no sound device stays silent.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &file);

    static SoundPlayer &instance();
    static void install(SoundPlayer *player);   // nullptr restores the machine's player
};
