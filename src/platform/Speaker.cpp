#include "platform/Speaker.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTextToSpeech>
#include <QUrl>

namespace {
Speaker *installedSpeaker = nullptr;
SoundPlayer *installedPlayer = nullptr;
}

void Speaker::speak(const QString &text)
{
    if (!m_tried) {
        m_tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty())
            m_voice = new QTextToSpeech;
    }
    if (m_voice && m_voice->state() != QTextToSpeech::Error)
        m_voice->say(text);
}

Speaker &Speaker::instance()
{
    static Speaker machine;
    return installedSpeaker ? *installedSpeaker : machine;
}

void Speaker::install(Speaker *speaker) { installedSpeaker = speaker; }

void SoundPlayer::play(const QString &file)
{
    if (!QFileInfo::exists(file))
        return;
    static QMediaPlayer *player = nullptr;
    static QAudioOutput *output = nullptr;
    if (!player) {
        player = new QMediaPlayer;
        output = new QAudioOutput;
        player->setAudioOutput(output);
    }
    player->stop();
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}

SoundPlayer &SoundPlayer::instance()
{
    static SoundPlayer machine;
    return installedPlayer ? *installedPlayer : machine;
}

void SoundPlayer::install(SoundPlayer *player) { installedPlayer = player; }
