/*
 * Lets a user choose the file name of the database's backup copy and store it. Each activation
 * shows the path DatabaseBackup has stored, SELECT PATH puts a name from the save dialog into the
 * read-only box, and UPDATE stores the box's text if the logged-in user has the master right. The
 * path is stored under the row number in the hidden Text2, which is set to 1 here and changed
 * nowhere in this file.
 */
#include "screens/app/backup.h"

#include "domain/app/DatabaseBackup.h"
#include "domain/app/SettingsUpdate.h"
#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
}

backup::backup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("backup"));
    setWindowTitle(QStringLiteral("BACKUP PATH"));
    Label1 = Twips::make<QLabel>(this, QStringLiteral("Label1"), 480, 600, 1800, 315);
    Label1->setText(QStringLiteral("BACK UP PATH"));
    Text1 = Twips::make<QLineEdit>(this, QStringLiteral("Text1"), 2400, 600, 6600, 315);
    // Read-only: the path changes only through SELECT PATH or an activation.
    Text1->setReadOnly(true);
    Command1 = Twips::make<QPushButton>(this, QStringLiteral("Command1"), 9240, 570, 1680, 375);
    Command1->setText(QStringLiteral("SELECT PATH"));
    Command2 = Twips::make<QPushButton>(this, QStringLiteral("Command2"), 2400, 1200, 1680, 375);
    Command2->setText(QStringLiteral("UPDATE"));
    Text2 = Twips::make<QLineEdit>(this, QStringLiteral("Text2"), 4320, 1200, 600, 315);
    Text2->setText(QStringLiteral("1"));
    Text2->hide();
    connect(Command1, &QPushButton::clicked, this, &backup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &backup::Command2_Click);
}

backup *backup::showInMainWindow()
{
    backup *screen = Screens::get<backup>();
    QMdiSubWindow *window = MDIForm1::instance()->showChild(screen);
    // Maximised on every call, whether the screen was just made or was already open.
    window->showMaximized();
    return screen;
}

void backup::Form_Activate()
{
    ApplyDisplaySettings(this, InputFontScope::TextAndComboBoxes);
    // When the stored path cannot be read, the box keeps what it showed before, and no message is
    // given.
    if (const Result<QString> path = DatabaseBackup::storedPath(); path.ok())
        Text1->setText(path.value());
}

void backup::Command1_Click()
{
    // The name as the dialog gives it back: no extension is added here.
    const QString chosen = boxes().saveFileName({}, QStringLiteral("weightment"), QStringLiteral("XML (*.xml)"));
    // A cancelled dialog gives an empty name, which leaves the box as it was.
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void backup::Command2_Click()
{
    // Without the master right nothing is stored, and this screen shows no message of its own.
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    // Text that is not a whole number falls back to row 1; for example, "x" stores under row 1.
    const int row = SettingsUpdate::wholeNumber(Text2->text()).value_or(1);
    if (const Result<void> stored = DatabaseBackup::storePath(Text1->text(), row); !stored.ok()) {
        boxes().message(QStringLiteral("Backup path not updated: %1").arg(stored.error()), Dialogs::Icon::Critical);
        return;
    }
    boxes().message(QStringLiteral("Backup path updated"));
}
