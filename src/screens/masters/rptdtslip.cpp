/*
 * Builds and runs the RFID tag screen: eleven labelled boxes, one for each tag column, and six
 * buttons. The addflag member decides whether Save inserts a new tag (true) or updates one
 * (false). Add and activation set it, while Edit, Cancel and a save that succeeds or finds the ID
 * taken clear it. Edit asks for a tag ID and copies the first matching row into the boxes in
 * fields() order. Save and Delete check the master right and a non-empty tag number first.
 */
#include "screens/masters/rptdtslip.h"

#include "domain/app/UserLogin.h"
#include "domain/masters/MasterMessages.h"
#include "domain/masters/MasterValues.h"
#include "platform/Dialogs.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/MasterLayout.h"
#include "screens/masters/UpperCaseKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QPushButton *makeButton(QWidget *screen, const QString &name, const QString &caption)
{
    QPushButton *button = MasterControls::button(screen, name, caption);
    QPalette p = button->palette();
    p.setColor(QPalette::Button, QColor(224, 224, 224));
    button->setPalette(p);
    return button;
}
}

rptdtslip::rptdtslip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rptdtslip"));
    setWindowTitle(QStringLiteral("RFID TAG MASTER"));
    using MasterLayout::place;

    Label1 = MasterControls::detailsTitle(this, QStringLiteral("Details of RFID TAG"));
    place(Label1, 2790, 0, 3015, 495);

    // The five lists are read by the same index, so each must hold at least as many entries as
    // captions, which is eleven. From the ninth entry on, label tops differ from box tops, for
    // example 4920 against 4800.
    const QStringList captions{"TAG NO:", "VEHICLE NO:", "PARTY",    "MATERIAL:",   "SUPPLIER", "TRANSPORTER",
                               "SOURCE",  "DESTINATION", "RATE/TON", "TARE WEIGHT", "CHARGE"};
    const QStringList names{"Text1", "Text2", "Text3", "Text5",  "Text10", "Text8",
                            "Text7", "Text6", "Text9", "Text11", "Text4"};
    const int labelTops[] = {960, 1440, 1920, 2400, 2880, 3360, 3840, 4320, 4920, 5400, 5880};
    const int boxTops[] = {960, 1440, 1920, 2400, 2880, 3360, 3840, 4320, 4800, 5280, 5760};
    QList<QLineEdit *> made;
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *label = MasterControls::label(this, QStringLiteral("Label2_%1").arg(i), captions.at(i),
                                              MasterControls::sansSerif(12));
        place(label, 240, labelTops[i], 1860, 255);
        Label2 << label;
        QLineEdit *box = MasterControls::whiteBox(this, names.at(i));
        place(box, 2040, boxTops[i], 4740, 405);
        made << box;
    }
    // made follows the order of names, so index 4 is Text10 and index 10 is Text4. fields() lists
    // the boxes in the same order.
    Text1 = made[0];
    Text2 = made[1];
    Text3 = made[2];
    Text5 = made[3];
    Text10 = made[4];
    Text8 = made[5];
    Text7 = made[6];
    Text6 = made[7];
    Text9 = made[8];
    Text11 = made[9];
    Text4 = made[10];

    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Add"));
    place(Command1, 450, 6720, 1215, 375);
    Command6 = makeButton(this, QStringLiteral("Command6"), QStringLiteral("&Save"));
    place(Command6, 1770, 6720, 1215, 375);
    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("&Cancel"));
    place(Command5, 3270, 6720, 1215, 375);
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Delete"));
    place(Command2, 4740, 6720, 1215, 375);
    Command3 = makeButton(this, QStringLiteral("Command3"), QStringLiteral("&Edit"));
    place(Command3, 6210, 6720, 1215, 375);
    Command11 = makeButton(this, QStringLiteral("Command11"), QStringLiteral("Close"));
    place(Command11, 7650, 6720, 1215, 375);

    // The boxes come first in the tab order, in screen order, followed by the buttons in a
    // different order from their left-to-right placement.
    MasterLayout::setTabOrder(this,
                              QList<QWidget *>(made.begin(), made.end())
                                  << Command6 << Command3 << Command1 << Command11 << Command5 << Command2);
    UpperCaseKeys::install(this);

    connect(Command1, &QPushButton::clicked, this, &rptdtslip::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &rptdtslip::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &rptdtslip::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &rptdtslip::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &rptdtslip::Command5_Click);
    connect(Command11, &QPushButton::clicked, this, &rptdtslip::Command11_Click);
}

QList<QLineEdit *> rptdtslip::fields() const
{
    return {Text1, Text2, Text3, Text5, Text10, Text8, Text7, Text6, Text9, Text11, Text4};
}

QStringList rptdtslip::values() const
{
    QStringList v;
    for (QLineEdit *box : fields())
        v << box->text();
    return v;
}

// Shows a message and returns false when the tag number box is empty.
bool rptdtslip::tagNumberGiven() const
{
    if (!Text1->text().isEmpty())
        return true;
    MasterMessages::say(QStringLiteral("Please Enter Tag ID"));
    return false;
}

void rptdtslip::Form_Activate()
{
    ApplyDisplaySettings(this);
    // Each activation puts the screen back into adding, so Save inserts.
    addflag = true;
}

void rptdtslip::Command1_Click()
{
    // Only the flag and the boxes are reset. Nothing is read from storage.
    addflag = true;
    Text1->setFocus();
    for (QLineEdit *box : fields())
        box->clear();
}

void rptdtslip::Command3_Click()
{
    const QString id = boxes().input(QStringLiteral("Enter Tag ID to Edit"), {}, {});
    // An empty answer, from a blank entry or from closing the dialog, leaves the boxes and the
    // mode unchanged.
    if (id.isEmpty())
        return;
    const SqlResult found = m_tags.tagsWithId(id);
    if (!MasterMessages::wasRead(found) || found.isEmpty())
        return;
    const QList<QLineEdit *> boxesInOrder = fields();
    // Box i gets column i of the first row, so this depends on the row's columns coming in
    // fields() order.
    for (int i = 0; i < boxesInOrder.size(); ++i)
        boxesInOrder.at(i)->setText(MasterValues::shown(found.value(0, i)));
    // From here on, Save updates the tag that was loaded instead of adding one.
    addflag = false;
}

void rptdtslip::Command6_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    if (!tagNumberGiven())
        return;
    // values() follows fields() order, which is the order RfidTag::fromBoxes reads.
    const Result<RfidTag> tag = RfidTag::fromBoxes(values());
    if (!tag.ok()) {
        MasterMessages::say(tag.error());
        return;
    }
    if (addflag)
        addTag(*tag);
    else
        updateTag(*tag);
}

void rptdtslip::addTag(const RfidTag &tag)
{
    const SqlResult existing = m_tags.tagsWithId(tag.id());
    if (!existing.ok) {
        MasterMessages::reportFailure(MasterMessages::notSaved, existing);
        return;
    }
    // When the ID is taken, nothing is added and the flag is cleared, so the next Save updates
    // that existing tag with what the boxes hold.
    if (!existing.isEmpty()) {
        MasterMessages::say(QStringLiteral("Tag ID Already Used"));
        addflag = false;
        return;
    }
    // The bool result says whether a new card user was made (true) or a user of that name already
    // existed (false). Both count as a successful save.
    const Result<bool> added = m_tags.addWithCardUser(tag);
    if (!added.ok()) {
        MasterMessages::reportFailure(MasterMessages::notSaved, added.error());
        return;
    }
    addflag = false;
    MasterMessages::say(MasterMessages::saved);
    // An existing user of that name serves the card's login as it is.
    boxes().message(*added ? QStringLiteral("NEW RFID USER CREATED")
                           : QStringLiteral("USER ALREADY EXIST CHOOSE ANOTHER"),
                    Dialogs::Icon::Information);
}

void rptdtslip::updateTag(const RfidTag &tag)
{
    // Updates the tag by the boxes' values. The flag stays cleared, whether or not the update
    // succeeds.
    MasterMessages::reportChange(m_tags.update(tag), MasterMessages::notUpdated,
                                 QStringLiteral("RFID TAG DETAILS UPDATED"));
}

void rptdtslip::Command2_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    if (!tagNumberGiven())
        return;
    // Deletes by the tag number box. The boxes are not cleared and the flag is left as it was.
    MasterMessages::reportChange(m_tags.remove(Text1->text()), MasterMessages::notDeleted,
                                 QStringLiteral("RFID TAG DELETED"));
}

// Cancel only clears the flag and leaves the boxes as they are, so a Save after it updates the tag
// instead of adding it.
void rptdtslip::Command5_Click() { addflag = false; }

void rptdtslip::Command11_Click() { MainWindowLinks::unload(this); }
