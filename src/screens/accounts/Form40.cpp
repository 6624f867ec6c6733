/*
 * Shows a party's prepaid balance. The constructor places the caption, the party box and a locked
 * sum box, and fills the box once. Choosing a party reads its stored balance through
 * PrepaidBalance and writes it, formatted, into Text3.
 */
#include "screens/accounts/Form40.h"

#include "domain/accounts/PrepaidAccounts.h"
#include "domain/accounts/PrepaidBalance.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "screens/accounts/PrepaidControls.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

Form40::Form40(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form40"));
    setWindowTitle(QStringLiteral("Prepaid Balance Check"));
    const QFont design = MasterControls::sansSerif(9.75, true);
    Label1 = MasterControls::label(this, QStringLiteral("Label1"), QStringLiteral("Name of Customer:"), design);
    Twips::place(Label1, 240, 720, 2175, 255);
    Combo1 = PrepaidControls::partyBox(this, 2640, 720, 4455, 315);
    Label4 = MasterControls::label(this, QStringLiteral("Label4"), QStringLiteral("Avilable Balalnce"), design);
    Twips::place(Label4, 240, 1440, 2415, 495);
    Text3 = PrepaidControls::sumBox(this, 2640, 1440, 1335, 345);

    // activated comes from the user's choice, not from setCurrentIndex in fillParties, so loading
    // the list reads no balance.
    connect(Combo1, &QComboBox::activated, this, &Form40::Combo1_Click);
    Form_Load();
}

Form40 *Form40::showInMainWindow()
{
    Form40 *screen = Screens::get<Form40>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

void Form40::Form_Load() { PrepaidControls::fillParties(Combo1); }

void Form40::Form_Activate() { ApplyDisplaySettings(this, InputFontScope::TextAndComboBoxes); }

void Form40::Combo1_Click()
{
    // Set first, so a refused or failed read shows 0 rather than the last party's balance.
    Text3->setText(QStringLiteral("0"));
    if (!PrepaidAccounts::allowedToRead())
        return;
    const Result<PrepaidBalance::StoredBalance> stored = PrepaidBalance::read(Combo1->currentText());
    if (!stored.ok()) {
        boxes().message(QStringLiteral("The balance could not be read: %1").arg(stored.error()),
                        Dialogs::Icon::Critical);
        return;
    }
    // A party with no stored balance keeps the 0.
    if (stored->balance)
        Text3->setText(Numbers::format(*stored->balance));
}
