#pragma once

#include "platform/MailSender.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"

#include <QStringList>
#include <QTemporaryDir>

// Stand-ins that record what the station asked of the desktop, installed while they live.
// Every voice the station makes while it lives speaks into spoken; voices counts them.
class RecordingSpeaker
{
public:
    RecordingSpeaker();
    ~RecordingSpeaker() { Speaker::installMaker({}); }
    QStringList spoken;
    int voices = 0;
};

class RecordingSoundPlayer : public SoundPlayer
{
public:
    RecordingSoundPlayer() { SoundPlayer::install(this); }
    ~RecordingSoundPlayer() override { SoundPlayer::install(nullptr); }
    void play(const QString &file) override { played << file; }
    QStringList played;
};

// A sendmail on PATH that stores each message it is given (or fails, when told to).
class FakeSendmail
{
public:
    explicit FakeSendmail(bool fails = false);
    ~FakeSendmail();
    QList<QByteArray> messages() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
