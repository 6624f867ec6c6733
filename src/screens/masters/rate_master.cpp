/*
 * Builds and runs the rate master, where each row ties a vehicle type and a from–to weight band to
 * a rate under a numeric ID. Activation proposes the next ID from the highest stored one, fills
 * the vehicle-type list from storage and loads the grid of rates. Clicking a grid cell writes its
 * text into the ID box, whose textChanged signal fills the other boxes from the stored row, and
 * then enters update mode. Save validates all five boxes through RateEntry::fromBoxes and either
 * updates the picked row or inserts a new one. Save and Delete first check the master right
 * through UserLogin::allowedNow.
 */
#include "screens/masters/rate_master.h"

#include "domain/app/UserLogin.h"
#include "domain/masters/MasterMessages.h"
#include "domain/masters/MasterValues.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/MasterLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLabel *makeLabel(QWidget *screen, const QString &name, const QString &text)
{
    return MasterControls::label(screen, name, text, MasterControls::sansSerif(9.75, true));
}

// Every number box on this screen is right-aligned: the ID, both weights and the rate.
QLineEdit *makeBox(QWidget *screen, const QString &name)
{
    QLineEdit *box = MasterControls::box(screen, name);
    box->setAlignment(Qt::AlignRight);
    return box;
}
}

rate_master::rate_master(QWidget *parent)
    : MasterScreen(QStringLiteral("rate_master"), QStringLiteral("Rate Master"), parent)
{
    using MasterLayout::place;

    // The frame lies behind the buttons.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(Shape1, 2430, 3000, 6735, 735);

    Label1 = MasterControls::label(this, QStringLiteral("Label1"), QStringLiteral("List of Rate"),
                                   MasterControls::sansSerif(13.5, true));
    MasterControls::frame(Label1);
    place(Label1, 4560, 120, 2775, 495);
    Label7 = makeLabel(this, QStringLiteral("Label7"), QStringLiteral("ID"));
    place(Label7, 1440, 840, 1695, 255);
    Text4 = makeBox(this, QStringLiteral("Text4"));
    place(Text4, 4335, 840, 1455, 375);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Type of Vehicle"));
    place(Label2, 1425, 1440, 1935, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The combo is editable with NoInsert, so a typed vehicle type is read back through
    // currentText but never added to the list.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 4320, 1320, 4215, 315);
    Label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral("Weight Range (Kg)"));
    place(Label5, 1425, 1920, 2055, 375);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("From "));
    place(Label3, 3720, 1920, 615, 375);
    Text1 = makeBox(this, QStringLiteral("Text1"));
    place(Text1, 4320, 1920, 1455, 375);
    Label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("To"));
    place(Label4, 5880, 1920, 375, 375);
    Text2 = makeBox(this, QStringLiteral("Text2"));
    place(Text2, 6360, 1920, 1575, 375);
    Label6 = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Rate (Rs.)"));
    place(Label6, 1425, 2400, 1695, 375);
    Text3 = makeBox(this, QStringLiteral("Text3"));
    place(Text3, 4320, 2520, 1455, 375);
    Command1 = MasterControls::button(this, QStringLiteral("Command1"), QStringLiteral("Add"));
    place(Command1, 2550, 3120, 975, 495);
    Command4 = MasterControls::button(this, QStringLiteral("Command4"), QStringLiteral("Save"));
    place(Command4, 3795, 3120, 975, 495);
    Command2 = MasterControls::button(this, QStringLiteral("Command2"), QStringLiteral("Delete"));
    place(Command2, 5100, 3120, 975, 495);
    Command5 = MasterControls::button(this, QStringLiteral("Command5"), QStringLiteral("Close"));
    place(Command5, 6360, 3120, 975, 495);
    Command6 = MasterControls::button(this, QStringLiteral("Command6"), QStringLiteral("Cancel Update"));
    place(Command6, 7560, 3120, 1335, 495);
    Command6->hide();
    Label8 = makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Select ID to update or delete"));
    MasterControls::frame(Label8);
    place(Label8, 3360, 3840, 5175, 375);
    MSHFlexGrid1 = MasterControls::grid(this);
    place(MSHFlexGrid1, 1440, 4440, 9495, 3495);

    // Tab order runs from the vehicle type to Close and then through the weight and rate boxes,
    // not in on-screen order.
    MasterLayout::setTabOrder(this,
                              {Combo1, Command5, Text1, Text2, Text3, Command4, Command2, Command1, Text4, MSHFlexGrid1,
                               Command6});

    // This connection makes any change to the ID box, whether typed, proposed or set from a grid
    // click, reload the band boxes.
    connect(Text4, &QLineEdit::textChanged, this, &rate_master::Text4_Change);
    connect(Command1, &QPushButton::clicked, this, &rate_master::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &rate_master::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &rate_master::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &rate_master::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &rate_master::Command6_Click);
    connect(MSHFlexGrid1, &MasterGrid::cellChosen, this, &rate_master::MSHFlexGrid1_Click);
}

// Reads the highest stored ID and writes the ID that RateList::nextAfter derives from it into the
// ID box. It returns false and leaves the box unchanged when the read fails, so callers can stop
// there.
bool rate_master::proposeNextId()
{
    const SqlResult highest = m_rates.highestId();
    if (!MasterMessages::wasRead(highest))
        return false;
    Text4->setText(QString::number(RateList::nextAfter(highest)));
    return true;
}

void rate_master::loadGrid() { showInGrid(MSHFlexGrid1, m_rates.rows(), 1); }

// An editable combo that gets items selects the first one, so this blanks its text and focuses it,
// leaving no vehicle type picked.
void rate_master::emptyVehicleType()
{
    Combo1->setFocus();
    Combo1->setEditText(QString());
}

void rate_master::Form_Activate()
{
    ApplyDisplaySettings(this);
    // When the highest ID can't be read, activation stops before the vehicle types and the grid
    // are loaded.
    if (!proposeNextId())
        return;
    const SqlResult types = m_rates.vehicleTypes();
    if (!MasterMessages::wasRead(types))
        return;
    // The list is cleared before it is refilled, so each activation leaves one entry per stored
    // type instead of adding duplicates.
    Combo1->clear();
    for (const QVariantList &row : types.rows)
        Combo1->addItem(Stored::text(row.value(0)));
    loadGrid();
    emptyVehicleType();
}

// Every change of the ID box shows the band of that ID, if there is one.
void rate_master::Text4_Change()
{
    // Text that is empty or not a whole number changes nothing. Typing 12 fires this twice, for 1
    // and then for 12, and the boxes show whichever of those bands exists.
    const std::optional<qint64> id = MasterValues::wholeNumber(Text4->text());
    if (!id)
        return;
    const SqlResult band = m_rates.rowWithId(*id);
    // A failed read or an unknown ID leaves the boxes as they were, so they may still show an
    // earlier band.
    if (!band.ok || band.isEmpty())
        return;
    Combo1->setEditText(Stored::text(band.first(QStringLiteral("vname"))));
    Text1->setText(MasterValues::shown(band.first(QStringLiteral("fweight")), QStringLiteral("0")));
    Text2->setText(MasterValues::shown(band.first(QStringLiteral("tweight")), QStringLiteral("0")));
    Text3->setText(MasterValues::shown(band.first(QStringLiteral("rate")), QStringLiteral("0")));
}

void rate_master::Command1_Click()
{
    // If no ID can be proposed, the boxes are not cleared and the screen stays in its current
    // mode.
    if (!proposeNextId())
        return;
    Combo1->setEditText(QString());
    Text1->clear();
    Text2->clear();
    Text3->clear();
    // A new band is inserted, whatever was picked before.
    mode().leave();
}

void rate_master::Command4_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    // All five box texts are checked together. On any error only a message is shown and nothing is
    // stored.
    const Result<RateEntry> entry = RateEntry::fromBoxes(Text4->text(), Combo1->currentText(), Text1->text(),
                                                         Text2->text(), Text3->text());
    if (!entry.ok()) {
        MasterMessages::say(entry.error());
        return;
    }
    // In update mode the entry replaces the row with the ID in the box. Otherwise it is inserted
    // as a new row.
    if (mode().isOn()) {
        if (!MasterMessages::reportChange(m_rates.update(*entry), MasterMessages::notUpdated, MasterMessages::updated))
            return;
        // Update mode is left only after a successful update, so a failed update can be tried
        // again.
        mode().leave();
    } else if (!MasterMessages::reportSaved(m_rates.insert(*entry))) {
        return;
    }
    // After a successful save the grid is reloaded, the vehicle type is blanked and a new ID is
    // proposed. The weights and rate keep their values.
    loadGrid();
    emptyVehicleType();
    proposeNextId();
}

void rate_master::Command2_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    // A blank ID gets its own message before the number check runs.
    if (Text4->text().isEmpty()) {
        MasterMessages::say(QStringLiteral("Please select rate list from the list"));
        return;
    }
    const std::optional<qint64> id = MasterValues::wholeNumber(Text4->text());
    if (!id) {
        MasterMessages::say(MasterMessages::notNumeric);
        return;
    }
    // When the delete fails, the screen stays in its mode and the grid is not reloaded.
    if (!MasterMessages::reportChange(m_rates.remove(*id), MasterMessages::notDeleted, MasterMessages::deleted))
        return;
    mode().leave();
    loadGrid();
    emptyVehicleType();
}

void rate_master::Command5_Click() { MainWindowLinks::unload(this); }

// Cancel Update blanks only the vehicle type and leaves update mode. The ID, weights and rate stay
// as they were.
void rate_master::Command6_Click()
{
    emptyVehicleType();
    mode().leave();
}

void rate_master::MSHFlexGrid1_Click()
{
    const std::optional<QString> cell = MSHFlexGrid1->currentText();
    // A click that yields no cell text changes nothing and does not enter update mode.
    if (!cell)
        return;
    // Setting the ID first fills the boxes through Text4_Change, so they already show the row when
    // update mode begins.
    Text4->setText(*cell);
    mode().enter();
}
