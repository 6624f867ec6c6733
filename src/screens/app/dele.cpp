/*
 * Deletes slips from the database: one by its number, a range by its first and last numbers, or
 * all of them. Each of the three DELETE buttons first checks its numbers and then shows its own
 * hidden red frame. That frame's DELETE button calls runDelete, which checks the delete right,
 * checks the numbers again, compares the typed password with the stored delete password and asks
 * for confirmation, and only then calls SlipDeletion. CANCEL hides the frame and clears its
 * password box. Once a deletion has been reported, the weighing screen is opened.
 */
#include "screens/app/dele.h"

#include "domain/app/ScreenPasswords.h"
#include "domain/app/SettingsUpdate.h"
#include "domain/app/SlipDeletion.h"
#include "domain/app/UserLogin.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every label shares one height of 315 twips; only its place and width vary.
QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    QLabel *l = Twips::make<QLabel>(parent, name, left, top, width, 315);
    l->setText(caption);
    return l;
}

// Every button of this screen, inside and outside the frames, is 1335 by 375 twips.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    QPushButton *b = Twips::make<QPushButton>(parent, name, left, top, 1335, 375);
    b->setText(caption);
    return b;
}

// A hidden red frame asking for the delete password.
QGroupBox *passwordFrame(QWidget *parent, const QString &name, int left, int top, QLineEdit **box,
                         const QString &boxName, QPushButton **ok, const QString &okName, QPushButton **cancel,
                         const QString &cancelName)
{
    // The box and both buttons are made children of the frame, so showing or hiding the frame
    // shows or hides them too. They are passed back through the out-parameters so that the screen
    // keeps them as members.
    QGroupBox *frame = Twips::make<QGroupBox>(parent, name, left, top, 3240, 1320);
    frame->setTitle(QStringLiteral("DELETE PASSWORD"));
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, Qt::red);
    frame->setPalette(p);
    frame->setAutoFillBackground(true);
    *box = Twips::make<QLineEdit>(frame, boxName, 240, 360, 2760, 315);
    (*box)->setEchoMode(QLineEdit::Password);
    (*box)->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    *ok = button(frame, okName, QStringLiteral("DELETE"), 240, 840);
    *cancel = button(frame, cancelName, QStringLiteral("CANCEL"), 1680, 840);
    // Stays hidden until the screen shows it to ask for the password.
    frame->hide();
    return frame;
}

const QString confirmation = QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THIS SLIP ENTRY");
const QString notWhole = QStringLiteral("Slip No. must be a whole number");
}

dele::dele(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dele"));
    setWindowTitle(QStringLiteral("Delete Operation"));
    resize(Twips::toPixels(10200), Twips::toPixels(6000));

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("DELETE SINGLE SLIP"), 240, 240, 3000);
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("ENTER SLIP NO."), 240, 720, 1800);
    Text1 = Twips::make<QLineEdit>(this, QStringLiteral("Text1"), 2160, 720, 1455, 315);
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("DELETE"), 3840, 690);
    Line1 = Twips::make<QFrame>(this, QStringLiteral("Line1"), 120, 1440, 9960, 15);
    Line1->setFrameShape(QFrame::HLine);

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("DELETE MULTIPLE SLIPS"), 240, 1680, 3000);
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("FROM SLIP NO."), 240, 2160, 1800);
    Text2 = Twips::make<QLineEdit>(this, QStringLiteral("Text2"), 2160, 2160, 1455, 315);
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("TO SLIP NO."), 240, 2640, 1800);
    Text3 = Twips::make<QLineEdit>(this, QStringLiteral("Text3"), 2160, 2640, 1455, 315);
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("DELETE"), 3840, 2610);
    Line2 = Twips::make<QFrame>(this, QStringLiteral("Line2"), 120, 3360, 9960, 15);
    Line2->setFrameShape(QFrame::HLine);

    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("DELETE ALL"), 240, 3720);

    Frame1 = passwordFrame(this, QStringLiteral("Frame1"), 5520, 120, &Text4, QStringLiteral("Text4"), &Command4,
                           QStringLiteral("Command4"), &Command5, QStringLiteral("Command5"));
    Frame2 = passwordFrame(this, QStringLiteral("Frame2"), 5520, 1800, &Text5, QStringLiteral("Text5"), &Command6,
                           QStringLiteral("Command6"), &Command7, QStringLiteral("Command7"));
    Frame3 = passwordFrame(this, QStringLiteral("Frame3"), 5520, 3600, &Text6, QStringLiteral("Text6"), &Command9,
                           QStringLiteral("Command9"), &Command8, QStringLiteral("Command8"));

    // The single and range DELETE buttons start disabled, and the change handlers enable them once
    // their boxes hold text. DELETE ALL is always enabled.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    connect(Text1, &QLineEdit::textChanged, this, &dele::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &dele::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &dele::Text3_Change);
    connect(Command1, &QPushButton::clicked, this, &dele::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dele::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &dele::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &dele::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &dele::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &dele::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &dele::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &dele::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &dele::Command9_Click);
}

dele *dele::showInMainWindow()
{
    dele *screen = Screens::get<dele>();
    MDIForm1::instance()->showChild(screen);
    return screen;
}

void dele::Form_Activate() { ApplyDisplaySettings(this, InputFontScope::TextAndComboBoxes); }

// Any text enables the button; whether it is a whole number is checked only on the click.
void dele::Text1_Change() { Command1->setEnabled(!Text1->text().isEmpty()); }

void dele::Text2_Change() { Command1->setEnabled(Text2->text().isEmpty()); }

// Runs only on changes of the To box, and enables the range button while both boxes hold text.
void dele::Text3_Change() { Command2->setEnabled(!Text2->text().isEmpty() && !Text3->text().isEmpty()); }

// Checks only the boxes the operation uses and shows one message if any of them is not a whole
// number. Operation::All uses no box and is always valid. For a range, "5" and "9a" give false.
bool dele::slipNumbersValid(Operation operation)
{
    bool valid = true;
    if (operation == Operation::One)
        valid = SettingsUpdate::wholeNumber(Text1->text()).has_value();
    else if (operation == Operation::Range)
        valid = SettingsUpdate::wholeNumber(Text2->text()) && SettingsUpdate::wholeNumber(Text3->text());
    if (!valid)
        boxes().message(notWhole, Dialogs::Icon::Exclamation);
    return valid;
}

void dele::Command1_Click()
{
    // The password frame appears only for a whole number: "12" shows Frame1, while "12a" shows the
    // message and no frame.
    if (slipNumbersValid(Operation::One))
        Frame1->show();
}

void dele::Command2_Click()
{
    if (slipNumbersValid(Operation::Range))
        Frame2->show();
}

// Deleting all needs no numbers, so its frame is shown at once.
void dele::Command3_Click() { Frame3->show(); }

void dele::Command5_Click()
{
    // Clearing the box keeps the typed password from staying behind in the hidden frame.
    Frame1->hide();
    Text4->clear();
}

void dele::Command7_Click()
{
    Frame2->hide();
    Text5->clear();
}

void dele::Command8_Click()
{
    Frame3->hide();
    Text6->clear();
}

// Each frame's DELETE button passes its operation, its frame and its password box to the shared
// runDelete.
void dele::Command4_Click() { runDelete(Operation::One, Frame1, Text4); }

void dele::Command6_Click() { runDelete(Operation::Range, Frame2, Text5); }

// In Frame3 the names are the other way round: Command9 is DELETE and Command8 is CANCEL.
void dele::Command9_Click() { runDelete(Operation::All, Frame3, Text6); }

void dele::runDelete(Operation operation, QGroupBox *frame, QLineEdit *passwordBox)
{
    // The frame is hidden first, so it is gone whatever happens below. The password box is cleared
    // on every path before any deletion.
    frame->hide();
    // Without the delete right nothing is deleted, and this screen adds no message of its own.
    if (!UserLogin::allowedNow(&UserRights::allowdel)) {
        passwordBox->clear();
        return;
    }
    // The numbers may have been changed while the frame was up.
    if (!slipNumbersValid(operation)) {
        passwordBox->clear();
        return;
    }
    // The comparison runs under the busy cursor, and its result comes back through
    // BusyCursor::during; false means the password did not match.
    if (!BusyCursor::during(
            [&] { return ScreenPasswords::matches(ScreenPasswords::Which::Delete, passwordBox->text()); })) {
        boxes().message(QStringLiteral("wrong password"));
        passwordBox->clear();
        return;
    }
    // The box is cleared before the question, so answering No leaves neither the frame nor the
    // password showing.
    passwordBox->clear();
    // Answering No deletes nothing and shows nothing more.
    if (!boxes().yesNo(confirmation, {}, Dialogs::Icon::None))
        return;

    // The lambda picks the deletion and yields the number of slips deleted. The optionals are
    // dereferenced because slipNumbersValid has just found whole numbers in these boxes.
    // Operation::All breaks out of the switch and reaches SlipDeletion::all().
    const Result<int> slips = [&]() -> Result<int> {
        switch (operation) {
        case Operation::One: return SlipDeletion::one(*SettingsUpdate::wholeNumber(Text1->text()));
        case Operation::Range:
            return SlipDeletion::range(*SettingsUpdate::wholeNumber(Text2->text()),
                                       *SettingsUpdate::wholeNumber(Text3->text()));
        case Operation::All: break;
        }
        return SlipDeletion::all();
    }();
    // A failed deletion shows the error and does not open the weighing screen.
    if (!slips.ok()) {
        boxes().message(QStringLiteral("Nothing was deleted: %1").arg(slips.error()), Dialogs::Icon::Critical);
        return;
    }
    // A number that no slip has is no success.
    if (operation != Operation::All && slips.value() == 0) {
        // For one slip or a range, a count of 0 means the numbers matched nothing, for example a
        // range of 5 to 9 with no such slips. For all slips, a count of 0 is still reported as
        // success.
        boxes().message(operation == Operation::One
                            ? QStringLiteral("No slip has the number %1: nothing was deleted.").arg(Text1->text())
                            : QStringLiteral("No slip has a number from %1 to %2: nothing was deleted.")
                                  .arg(Text2->text(), Text3->text()),
                        Dialogs::Icon::Exclamation);
        return;
    }
    // Deleting all slips shows three messages, one after another.
    if (operation == Operation::All) {
        boxes().message(QStringLiteral("ALL Slip records deleted successfully"));
        boxes().message(QStringLiteral("ALL users logs records deleted successfully"));
        boxes().message(QStringLiteral("ALL Bills records deleted successfully"));
    } else {
        boxes().message(QStringLiteral("Slip record deleted successfully"));
    }
    // Its activation proposes the next slip number and refreshes the pending list.
    ScreenOpeners::open(QStringLiteral("weightment"));
}
