#include "screens/weighing/WeighingCardFlow.h"

#include "db/Sql.h"
#include "domain/devices/RfidFrame.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/masters/RfidTags.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "screens/app/Logout.h"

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

WeighingCardFlow::WeighingCardFlow(const Controls &controls, WeightCapture::Capture &capturing, Screen screen,
                                   QObject *parent)
    : QObject(parent), c(controls), capturing(capturing), screen(std::move(screen))
{
    connect(c.reader, &SerialPortControl::OnComm, this, &WeighingCardFlow::MSComm3_OnComm);
    connect(c.tag, &QLineEdit::textChanged, this, &WeighingCardFlow::Text30_Change);
    connect(c.logoutTimer, &QTimer::timeout, this, &WeighingCardFlow::Timer4_Timer);
}

void WeighingCardFlow::MSComm3_OnComm()
{
    if (c.reader->CommEvent() != SerialPortControl::Received)
        return;
    c.tag->clear();
    // A frame not yet whole waits for the next receive event.
    while (c.reader->PortOpen() && c.reader->InBufferCount() >= RfidFrame::shortest)
        c.tag->setText(RfidFrame::tag(c.reader->Input(), tagLength));
}

void WeighingCardFlow::Text30_Change()
{
    if (c.tag->text().isEmpty()) {
        capturing.end(WeightCapture::Side::Gross);   // the card was read again: a running gross capture ends
        return;
    }
    // Only the logged-in driver's own card, on a steady display. Tags and user names are
    // compared as the database compares them, without regard to case.
    if (c.tag->text().compare(c.user->text(), Qt::CaseInsensitive) != 0 || !screen.liveReadingSteady())
        return;
    const SqlResult tag = RfidTags().tagsWithId(c.tag->text());
    if (!tag.ok) {
        c.status->setText(QStringLiteral("The RFID tag could not be read: %1").arg(tag.error));
        return;
    }
    // A box refusing a value of the tag row asks for a click: no logout may close the screen meanwhile.
    m_tagFillRunning = true;
    if (tag.isEmpty())
        clearForUnknownTag();
    else
        fillFromTag(tag);
    m_tagFillRunning = false;
    if (screen.logOutAfterCommand())
        return;
    if (tag.isEmpty())
        return;
    // As keys sent to the screen: they run after this handler, F1 first.
    screen.sendFunctionKey(Qt::Key_F1);
    screen.sendFunctionKey(Qt::Key_F8);
}

void WeighingCardFlow::fillFromTag(const SqlResult &tag)
{
    const auto text = [&tag](const char *column) { return Stored::text(tag.first(QString::fromLatin1(column))); };
    c.party->setEditText(text("party"));
    c.material->setEditText(text("product"));
    c.vehicle->setText(text("veh_no"));
    c.supplier->setEditText(text("lname"));
    c.transporter->setEditText(text("transporter"));
    c.source->setEditText(text("source"));
    c.destination->setEditText(text("desti"));
    c.price->setText(numberOr(tag.first(QStringLiteral("ratept")), QStringLiteral("0")));
    c.tare->setText(numberOr(tag.first(QStringLiteral("tare")), QStringLiteral("0")));
    // An empty charge is refused by the charge box, which then holds 0.
    c.charge->setText(numberOr(tag.first(QStringLiteral("charge")), QString()));
    // The tag's tare counts as taken now, so that the slip is complete at its first save.
    const QDateTime now = Clock::instance().now();
    c.tareDate->setText(DateText::shown(now.date()));
    c.tareTime->setText(DateText::time(now.time()));
}

void WeighingCardFlow::clearForUnknownTag()
{
    for (LockableComboBox *list : {c.party, c.material})
        list->setEditText(QString());
    c.vehicle->clear();
    for (LockableComboBox *list : {c.supplier, c.transporter, c.source, c.destination})
        list->setEditText(QString());
    c.price->setText(QStringLiteral("0"));
    c.tag->clear();
    for (QLineEdit *box : {c.charge, c.tare, c.gross, c.net})
        box->setText(QStringLiteral("0"));
}

void WeighingCardFlow::unattended()
{
    // A key pressed while another command runs does nothing.
    const std::optional<QString> unsaved = screen.saveUnattended();
    if (!unsaved)
        return;
    // The driver is logged out whatever came of it, so that the next card is read at the login screen;
    // why nothing was stored goes there, with no box that waits for a click.
    Logout::run(Logout::Notice::Silent, *unsaved);
}

void WeighingCardFlow::Timer4_Timer()
{
    c.logoutTimer->stop();
    Logout::run();   // while a command or the tag fill runs, when it has ended
}
