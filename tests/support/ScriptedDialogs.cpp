/*
 * Stands in for the dialogs while it lives. Each box or prompt is recorded, an optional callback
 * runs while it is shown, and the answer comes from the front of a queue the test filled, or from
 * a default when the queue is empty.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() { Dialogs::install(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::install(nullptr); }

Dialogs::Answer ScriptedDialogs::show(const Box &box)
{
    Box b = box;
    // The title is recorded as a box would show it: the application's title when none is given.
    if (b.title.isEmpty())
        b.title = applicationTitle();
    shown << b;
    if (whileShown) {
        const Waiting up;   // as a real box's, while the test works under it
        whileShown(b);
    }
    // Queued answers are used in order, whatever buttons the box has.
    if (!answers.isEmpty())
        return answers.dequeue();
    // The default is Ok for an Ok box, Cancel for OkCancel, and No for any other buttons.
    return box.buttons == Buttons::Ok ? Answer::Ok : (box.buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
}

QString ScriptedDialogs::input(const QString &prompt, const QString &, const QString &)
{
    inputPrompts << prompt;
    if (whileAsked) {
        const Waiting up;
        whileAsked(prompt);
    }
    // An empty queue gives an empty string.
    return inputs.isEmpty() ? QString() : inputs.dequeue();
}

std::optional<QString> ScriptedDialogs::password(const QString &prompt, const QString &)
{
    inputPrompts << prompt;
    if (whileAsked) {
        const Waiting up;
        whileAsked(prompt);
    }
    // With no password queued, the answer is nullopt.
    return passwords.isEmpty() ? std::nullopt : passwords.dequeue();
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &)
{
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont &initial)
{
    // The starting font is recorded even when no font is queued.
    fontsOffered << initial;
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const Box &b : shown)
        t << b.text;
    return t;
}
