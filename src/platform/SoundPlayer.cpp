/*
 * Plays a file through one media player made on first play and never freed; instance() returns an
 * installed player in place of the built-in one.
 */
#include "platform/SoundPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {
SoundPlayer *installed = nullptr;
}

void SoundPlayer::play(const QString &file)
{
    if (!QFileInfo::exists(file))
        return;
    static QMediaPlayer *player = nullptr;
    if (!player) {
        player = new QMediaPlayer;
        player->setAudioOutput(new QAudioOutput(player));
    }
    // Stopping first cuts off a sound still playing.
    player->stop();
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}

SoundPlayer &SoundPlayer::instance()
{
    static SoundPlayer machine;
    return installed ? *installed : machine;
}

void SoundPlayer::install(SoundPlayer *player) { installed = player; }
