#pragma once

#include <QString>
#include <functional>
#include <memory>

// A voice that speaks a text. A station without a voice engine stays silent.
class Speaker
{
public:
    virtual ~Speaker() = default;
    virtual void speak(const QString &text) = 0;

    // A new voice: from the installed maker, else over the machine's text-to-speech engine.
    static std::unique_ptr<Speaker> make();
    using Maker = std::function<std::unique_ptr<Speaker>()>;
    static void installMaker(Maker maker);   // an empty maker restores the engine's voice
};
