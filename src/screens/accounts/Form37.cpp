/*
 * Records a prepaid recharge. The constructor lays out the controls in twips, wires the button and
 * fills the party box once through Form_Load. Form_Activate applies the display settings, shows
 * the next recharge number read from PrepaidRecharge and clears the party and the amount.
 * Command1_Click checks that recharging is allowed, then hands the number, the party text, the
 * amount text and the current time to PrepaidRecharge::store and shows its message. Only a stored
 * recharge readies the screen for the next one.
 */
#include "screens/accounts/Form37.h"

#include "domain/accounts/PrepaidAccounts.h"
#include "domain/accounts/PrepaidRecharge.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/accounts/PrepaidControls.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form37::Form37(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form37"));
    setWindowTitle(QStringLiteral("Pre paid Refill"));
    const QFont design = MasterControls::sansSerif(9.75, true);
    // Every caption sits at left 120 with the same 1815 by 495 size. Only its top differs,
    // matching the row of the box beside it.
    const auto label = [this, &design](const char *name, const char *caption, double top) {
        QLabel *l = MasterControls::label(this, QString::fromLatin1(name), QString::fromLatin1(caption), design);
        Twips::place(l, 120, top, 1815, 495);
        return l;
    };
    Label3 = label("Label3", "Transaction ID", 480);
    Text2 = Twips::make<QLineEdit>(this, QStringLiteral("Text2"), 1920, 480, 1215, 360);
    Text2->setReadOnly(true);
    Label1 = label("Label1", "Select Customer", 960);
    Combo1 = PrepaidControls::partyBox(this, 1920, 960, 6735, 360);
    Label2 = label("Label2", "Prepaid Amount", 1440);
    Text1 = Twips::make<QLineEdit>(this, QStringLiteral("Text1"), 1920, 1440, 1215, 360);
    Command1 = MasterControls::button(this, QStringLiteral("Command1"), QStringLiteral("Recharge"));
    Twips::place(Command1, 1920, 2160, 1215, 495);
    for (QWidget *w : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Text1),
                       static_cast<QWidget *>(Command1)})
        w->setFont(design);

    // Text2 is read-only; the filter selects its whole number when it gains the focus.
    Text2->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &Form37::Command1_Click);
    Form_Load();
}

Form37 *Form37::showInMainWindow()
{
    Form37 *screen = Screens::get<Form37>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

bool Form37::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        SelectAllText(Text2);
    return QWidget::eventFilter(watched, event);
}

void Form37::Form_Load() { PrepaidControls::fillParties(Combo1); }

void Form37::Form_Activate()
{
    ApplyDisplaySettings(this, InputFontScope::TextAndComboBoxes);
    showNextNumber();
    standReady();
}

void Form37::showNextNumber()
{
    const Result<qint64> next = PrepaidRecharge::next();
    if (!next.ok())
        boxes().message(QStringLiteral("The next recharge number could not be read: %1").arg(next.error()),
                        Dialogs::Icon::Exclamation);
    // If the number cannot be read, the message is shown and 1 is put in its place.
    Text2->setText(QString::number(next.valueOr(1)));
}

void Form37::standReady()
{
    Combo1->setFocus();
    // The box is editable, so clearing the index alone would leave any typed text; hence
    // setEditText as well.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text1->setText(QStringLiteral("0"));
}

void Form37::Command1_Click()
{
    if (!PrepaidAccounts::allowedToRecharge())
        return;
    const PrepaidRecharge::Outcome done = PrepaidRecharge::store(Text2->text(), Combo1->currentText(), Text1->text(),
                                                                 Clock::instance().now());
    // A refusal shows the plain message and a failure the critical icon. Both leave the fields as
    // they were.
    switch (done.kind) {
    case PrepaidRecharge::Outcome::Kind::Refused: boxes().message(done.message); return;
    case PrepaidRecharge::Outcome::Kind::Failed: boxes().message(done.message, Dialogs::Icon::Critical); return;
    case PrepaidRecharge::Outcome::Kind::Stored:
        boxes().message(done.message);
        showNextNumber();
        standReady();
        return;
    }
}
