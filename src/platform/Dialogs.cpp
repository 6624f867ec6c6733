#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <utility>

namespace {
Dialogs *installed = nullptr;
int waits = 0;
QList<std::pair<QPointer<QObject>, std::function<void()>>> afterWaits;

// Posted, so that it runs once the code around the last wait has returned to the event loop; a wait
// opened by then keeps the rest for its own end.
void runAfterWaits()
{
    if (waits > 0)
        return;
    const auto due = std::exchange(afterWaits, {});
    for (const auto &[context, then] : due)
        if (context)
            then();
}

QWidget *activeParent() { return QApplication::activeWindow(); }

QString titleOr(const QString &title) { return title.isEmpty() ? Dialogs::applicationTitle() : title; }

// A file's icon and type from its name and kind alone. Qt's own provider reads the first bytes of
// a file whose name it does not know (the database's log and index among them), and the close of
// that read drops every lock the process holds on the file: SQLite's too.
class NameOnlyIcons : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info.isDir() ? Folder : File);
        const QMimeType kind = byName(info);
        const QIcon themed = QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName()));
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }

    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);   // a folder, a drive, a link: by kind, never by content
        const QMimeType kind = byName(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    static QMimeType byName(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

QElapsedTimer sinceBoxClosed;

// A box of Qt's for the scope of the call that shows it: a wait of the station's while it is up, and
// its closing noted when the call returns.
struct BoxUp
{
    Dialogs::Waiting waiting;
    ~BoxUp() { sinceBoxClosed.start(); }
};
}

void Dialogs::message(const QString &text, Icon icon, const QString &title) { show({text, title, icon, Buttons::Ok}); }

bool Dialogs::yesNo(const QString &text, const QString &title, Icon icon)
{
    return show({text, title, icon, Buttons::YesNo}) == Answer::Yes;
}

QString Dialogs::applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Weighbridge") : name;
}

Dialogs &Dialogs::instance()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : static_cast<Dialogs &>(qtDialogs);
}

void Dialogs::install(Dialogs *dialogs) { installed = dialogs; }

bool Dialogs::boxClosedWithinDoubleClick()
{
    return sinceBoxClosed.isValid()
        && sinceBoxClosed.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

Dialogs::Waiting::Waiting() { ++waits; }

Dialogs::Waiting::~Waiting()
{
    if (--waits == 0 && !afterWaits.isEmpty())
        QTimer::singleShot(0, qApp, runAfterWaits);
}

bool Dialogs::waiting() { return waits > 0; }

void Dialogs::afterWaiting(QObject *context, std::function<void()> then)
{
    afterWaits.append({QPointer<QObject>(context), std::move(then)});
    if (waits == 0)
        QTimer::singleShot(0, qApp, runAfterWaits);
}

Dialogs::Answer QtDialogs::show(const Box &box)
{
    const BoxUp up;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (box.icon) {
    case Icon::None: break;
    case Icon::Information: icon = QMessageBox::Information; break;
    case Icon::Exclamation: icon = QMessageBox::Warning; break;
    case Icon::Critical: icon = QMessageBox::Critical; break;
    case Icon::Question: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (box.buttons) {
    case Buttons::Ok: buttons = QMessageBox::Ok; break;
    case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox mb(icon, titleOr(box.title), box.text, buttons, activeParent());
    switch (mb.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

QString QtDialogs::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    const BoxUp up;
    bool ok = false;
    const QString text = QInputDialog::getText(activeParent(), titleOr(title), prompt, QLineEdit::Normal, defaultText,
                                               &ok);
    return ok ? text : QString();
}

std::optional<QString> QtDialogs::password(const QString &prompt, const QString &title)
{
    const BoxUp up;
    bool ok = false;
    const QString text = QInputDialog::getText(activeParent(), titleOr(title), prompt, QLineEdit::Password, QString(),
                                               &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QColor> QtDialogs::chooseColor(const QColor &initial)
{
    const BoxUp up;
    const QColor c = QColorDialog::getColor(initial, activeParent());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtDialogs::chooseFont(const QFont &initial)
{
    const BoxUp up;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, activeParent());
    if (!ok)
        return std::nullopt;
    return f;
}

QString QtDialogs::saveFileName(const QString &title, const QString &suggestedName, const QString &filter)
{
    const BoxUp up;
    // Qt's own dialog: a platform one runs in this process too and reads files to show them.
    QFileDialog dialog(activeParent(), titleOr(title), suggestedName, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Before the listing is shown: the model asks the provider only as the events of its listing come in.
    static NameOnlyIcons icons;
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
