// Unattended weighing: the driver's card read on the weighing screen fills the slip from the tag
// master and runs F1 and F8; F8 saves, prints, exports and notifies, then logs out; Timer4 logs
// out in any case.
#include "screens/weighing/weightment.h"

#include "db/Sql.h"
#include "domain/devices/RfidFrame.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/masters/RfidTags.h"
#include "domain/ticket/SlipTicket.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "screens/app/Logout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// The weighing screen takes the tag number from the first 11 characters of a frame.
constexpr int tagLength = 11;

QString numberOr(const QVariant &stored, const QString &ifNull)
{
    return stored.isNull() ? ifNull : Numbers::format(Stored::number(stored));
}
}

void weightment::connectRfidReader()
{
    connect(MSComm3, &SerialPortControl::OnComm, this, &weightment::MSComm3_OnComm);
    connect(Text30, &QLineEdit::textChanged, this, &weightment::Text30_Change);
    connect(Timer4, &QTimer::timeout, this, &weightment::Timer4_Timer);
}

void weightment::MSComm3_OnComm()
{
    if (MSComm3->CommEvent() != SerialPortControl::Received)
        return;
    Text30->clear();
    // A frame not yet whole waits for the next receive event.
    while (MSComm3->PortOpen() && MSComm3->InBufferCount() >= RfidFrame::shortest)
        Text30->setText(RfidFrame::tag(MSComm3->Input(), tagLength));
}

void weightment::Text30_Change()
{
    if (Text30->text().isEmpty()) {
        capturingGross = false;   // the card was read again: a running gross capture ends
        return;
    }
    // Only the logged-in driver's own card, on a steady display. Tags and user names are
    // compared as the database compares them, without regard to case.
    if (Text30->text().compare(Label27->text(), Qt::CaseInsensitive) != 0 || !liveReadingSteady())
        return;
    const SqlResult tag = RfidTags().tagsWithId(Text30->text());
    if (!tag.ok) {
        Label44->setText(QStringLiteral("The RFID tag could not be read: %1").arg(tag.error));
        return;
    }
    // A box refusing a value of the tag row asks for a click: no logout may close the screen meanwhile.
    tagFillRunning = true;
    if (tag.isEmpty())
        clearForUnknownTag();
    else
        fillFromTag(tag);
    tagFillRunning = false;
    if (logOutAfterCommand())
        return;
    if (tag.isEmpty())
        return;
    // As keys sent to the screen: they run after this handler, F1 first.
    sendFunctionKey(Qt::Key_F1);
    sendFunctionKey(Qt::Key_F8);
}

void weightment::fillFromTag(const SqlResult &tag)
{
    const auto text = [&tag](const char *column) { return Stored::text(tag.first(QString::fromLatin1(column))); };
    Combo1->setEditText(text("party"));
    Combo3->setEditText(text("product"));
    Text2->setText(text("veh_no"));
    Combo17->setEditText(text("lname"));
    Combo5->setEditText(text("transporter"));
    Combo7->setEditText(text("source"));
    Combo4->setEditText(text("desti"));
    Text28->setText(numberOr(tag.first(QStringLiteral("ratept")), QStringLiteral("0")));
    Text4->setText(numberOr(tag.first(QStringLiteral("tare")), QStringLiteral("0")));
    // An empty charge is refused by the charge box, which then holds 0.
    Text8->setText(numberOr(tag.first(QStringLiteral("charge")), QString()));
    // The tag's tare counts as taken now, so that the slip is complete at its first save.
    const QDateTime now = Clock::instance().now();
    Text10->setText(DateText::shown(now.date()));
    Text13->setText(DateText::time(now.time()));
}

void weightment::clearForUnknownTag()
{
    for (LockableComboBox *list : {Combo1, Combo3})
        list->setEditText(QString());
    Text2->clear();
    for (LockableComboBox *list : {Combo17, Combo5, Combo7, Combo4})
        list->setEditText(QString());
    Text28->setText(QStringLiteral("0"));
    Text30->clear();
    for (QLineEdit *box : {Text8, Text4, Text3, Text5})
        box->setText(QStringLiteral("0"));
}

void weightment::F8_Unattended()
{
    const SaveResult result = saveSlip(SaveOptions::unattendedKey(), [this](const SlipValues &slip) {
        SlipTicket::forUnattendedKey([this, &slip] { return ticketView(slip); });
        setFocus();
    });
    // A refusal keeps the driver logged in: the message waits for somebody, Timer4 logs out.
    // A key pressed while another command runs does nothing.
    if (result == SaveResult::Refused || result == SaveResult::Ignored)
        return;
    Logout::run();
}

void weightment::Timer4_Timer()
{
    Timer4->stop();
    Logout::run();   // while a command or the tag fill runs, when it has ended
}

