#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Every message, Yes/No and input box and every colour, font and file dialog goes through here,
// so that tests can script the answers and read back what the operator was shown.
class Dialogs
{
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Box
    {
        QString text;
        QString title;   // empty: the application's title
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    virtual ~Dialogs() = default;

    virtual Answer show(const Box &box) = 0;
    // Cancel gives an empty text.
    virtual QString input(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // An input box whose entry shows "*" for each character. Cancel gives none; OK on an empty entry
    // gives an empty text.
    virtual std::optional<QString> password(const QString &prompt, const QString &title) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    // Empty when cancelled.
    virtual QString saveFileName(const QString &title, const QString &suggestedName, const QString &filter) = 0;

    // Shorthands for the common boxes.
    void message(const QString &text, Icon icon = Icon::None, const QString &title = {});
    bool yesNo(const QString &text, const QString &title = {}, Icon icon = Icon::Question);

    static QString applicationTitle();

    // The second click of a double click whose first closed a box lands on the window that lay under
    // it: a window whose button does what cannot be undone asks whether a click may be that one.
    static bool boxClosedWithinDoubleClick();
    // A box up, or another wait of the station's that runs events meanwhile (the modem's), marked for
    // its scope: what would pull a window from under the code that waits there asks first.
    class Waiting
    {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;
    };
    static bool waiting();
    // `then` runs once nothing waits, after the code that waited has returned to the event loop;
    // not once `context` has gone.
    static void afterWaiting(QObject *context, std::function<void()> then);

    // The boxes in use; Qt's own unless a test installed others.
    static Dialogs &instance();
    static void install(Dialogs *dialogs);   // nullptr restores Qt's boxes
};

inline Dialogs &boxes() { return Dialogs::instance(); }

class QtDialogs : public Dialogs
{
public:
    Answer show(const Box &box) override;
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> password(const QString &prompt, const QString &title) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    QString saveFileName(const QString &title, const QString &suggestedName, const QString &filter) override;
};
