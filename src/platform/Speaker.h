#pragma once

#include <QString>

class QTextToSpeech;

// Speaks a text (the weight on F1 and F2). A machine without a voice engine stays silent.
class Speaker
{
public:
    virtual ~Speaker() = default;
    virtual void speak(const QString &text);

    static Speaker &instance();
    static void install(Speaker *speaker);   // nullptr restores the machine's voice

private:
    QTextToSpeech *m_voice = nullptr;
    bool m_tried = false;
};

// Plays a sound file (audio.mp3 after a save). A missing file or no sound device stays silent.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &file);

    static SoundPlayer &instance();
    static void install(SoundPlayer *player);
};
