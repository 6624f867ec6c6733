#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <functional>

// Records every box the station shows and answers from queues; an empty queue gives the default
// (OK or No, an empty input, a cancelled password box or dialog).
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    QList<Box> shown;   // in the order they were shown
    QList<QString> inputPrompts;
    QList<QFont> fontsOffered;   // the selection each font dialog opened with

    QQueue<Answer> answers;
    QQueue<QString> inputs;
    QQueue<std::optional<QString>> passwords;   // none: Cancel
    QQueue<std::optional<QColor>> colors;
    QQueue<std::optional<QFont>> fonts;
    QQueue<QString> fileNames;
    // Runs while a box is up (as if the operator did something meanwhile).
    std::function<void(const Box &)> whileShown;
    // Runs while an input box is up.
    std::function<void(const QString &prompt)> whileAsked;

    Answer show(const Box &box) override;
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> password(const QString &prompt, const QString &title) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    QString saveFileName(const QString &title, const QString &suggestedName, const QString &filter) override;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear()
    {
        shown.clear();
        inputPrompts.clear();
    }
};
