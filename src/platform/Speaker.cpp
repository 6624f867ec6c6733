/*
 * Makes voices: a maker set with installMaker() is used when not empty, else each voice owns its
 * own text-to-speech engine and says nothing while that engine is in its error state.
 */
#include "platform/Speaker.h"

#include <QTextToSpeech>

namespace {
Speaker::Maker &installedMaker()
{
    static Speaker::Maker maker;
    return maker;
}

class EngineSpeaker : public Speaker
{
public:
    void speak(const QString &text) override
    {
        if (m_engine.state() != QTextToSpeech::Error)
            m_engine.say(text);
    }

private:
    QTextToSpeech m_engine;
};
}

std::unique_ptr<Speaker> Speaker::make()
{
    if (installedMaker())
        return installedMaker()();
    return std::make_unique<EngineSpeaker>();
}

void Speaker::installMaker(Maker maker) { installedMaker() = std::move(maker); }
