#include "screens/app/rfidlogin.h"

#include "db/Sql.h"
#include "domain/app/ScreenPasswords.h"
#include "domain/app/UserLogin.h"
#include "domain/devices/PortSettings.h"
#include "domain/devices/RfidFrame.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/app/ScreenOpeners.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The tag number is in the first 10 characters of a card frame.
constexpr int tagLength = 10;
}

rfidlogin::rfidlogin(QWidget *parent)
    : LoginWindow(QStringLiteral("rfidlogin"), parent),
      Label1(new QLabel(QStringLiteral("SCAN YOUR CARD TO  LOGIN"), this)), Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("LOGIN"), this)),
      Command2(new QPushButton(QStringLiteral("CLOSE"), this)), MSComm1(new SerialPortControl(this))
{
    setDesignSize(10710, 3240);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 255, 0));
    setPalette(green);
    setAutoFillBackground(true);

    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(12);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    Label1->setAutoFillBackground(true);
    Twips::place(Label1, 120, 240, 4215, 255);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::place(Text1, 3960, 120, 4455, 495);
    Command1->setObjectName(QStringLiteral("Command1"));
    Twips::place(Command1, 4920, 840, 975, 375);
    Command2->setObjectName(QStringLiteral("Command2"));
    Twips::place(Command2, 6120, 840, 1095, 375);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    placeClock(1440, 960, 2880, 960);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    Text1->installEventFilter(this);
    connect(MSComm1, &SerialPortControl::OnComm, this, &rfidlogin::MSComm1_OnComm);
    connect(Text1, &QLineEdit::textChanged, this, &rfidlogin::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &rfidlogin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rfidlogin::Command2_Click);
}

void rfidlogin::activated() { Form_Activate(); }

void rfidlogin::Form_Activate()
{
    // The colours stay as designed here. A reader that cannot be opened leaves the screen working
    // without it: a tag can still be pasted, and Esc still works.
    Text1->setFocus();
    // No reader row: the fallbacks of a row of Nulls.
    PortSettings::forRow(4).value_or(PortSettings{}).reopen(*MSComm1);
}

void rfidlogin::MSComm1_OnComm()
{
    if (MSComm1->CommEvent() != SerialPortControl::Received)
        return;
    while (MSComm1->PortOpen() && MSComm1->InBufferCount() >= RfidFrame::shortest) {
        const QString tag = RfidFrame::tag(MSComm1->Input(), tagLength);
        if (tag != Text1->text())
            Text1->setText(tag);   // a known card logs in from here and closes the port
    }
}

void rfidlogin::Text1_Change()
{
    if (!Text1->text().isEmpty())
        LoginWithTag();
}

void rfidlogin::LoginWithTag(AfterLogin after)
{
    const QString tag = Text1->text();
    const Result<bool> cardUser = UserLogin::isCardUser(tag);
    if (!cardUser.ok() || !cardUser.value()) {
        if (!cardUser.ok())
            boxes().message(cardUser.error(), Dialogs::Icon::Critical);
        Text1->clear();
        return;
    }
    // The login is recorded at the moment the clock shows; the tag waits in the box for LOGIN.
    if (!clockShowing()) {
        boxes().message(QStringLiteral("WAIT FOR TIME AND DATE TO DISPLAY"));
        return;
    }
    if (const Result<void> loggedIn = UserLogin::logIn(tag, clockMoment()); !loggedIn.ok()) {
        boxes().message(loggedIn.error(), Dialogs::Icon::Critical);
        return;
    }
    if (after == AfterLogin::ClearTag)
        Text1->clear();
    // The weighing screen opens the reader itself.
    MSComm1->setPortOpen(false);
    ScreenOpeners::open(QStringLiteral("weightment"));
    if (isVisible())
        close();
}

void rfidlogin::Command1_Click()
{
    if (!Text1->text().isEmpty())
        LoginWithTag(AfterLogin::KeepTag);
}

bool rfidlogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Text1_KeyPress(27);
        return true;
    }
    return LoginWindow::eventFilter(watched, event);
}

void rfidlogin::Text1_KeyPress(int keyAscii)
{
    if (keyAscii != 27)
        return;
    const std::optional<QString> typed = boxes().password(QStringLiteral("CONTROL PANEL PASSWORD"), {});
    if (!typed)
        return;   // Cancel; OK on an empty entry is checked like any other
    if (BusyCursor::during([&] { return ScreenPasswords::matches(ScreenPasswords::Which::ControlPanel, *typed); }))
        openScreen(QStringLiteral("portt.password"));
    else
        boxes().message(QStringLiteral("Wrong Password Try Later"));
}

void rfidlogin::Command2_Click() { closeClicked(); }
