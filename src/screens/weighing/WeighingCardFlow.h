#pragma once

#include <QObject>
#include <functional>
#include <optional>

class LockableComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class SerialPortControl;
class SqlResult;
namespace WeightCapture {
class Capture;
}

// Unattended weighing: the driver's card read on the weighing screen fills the slip from the tag
// master and runs F1 and F8; F8 saves, prints, exports and notifies, then logs out; Timer4 logs
// out in any case.
class WeighingCardFlow : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        SerialPortControl *reader;   // MSComm3
        QLineEdit *tag;   // Text30
        QTimer *logoutTimer;   // Timer4
        const QLabel *user;   // Label27: only the logged-in driver's own card counts
        QLabel *status;   // Label44
        // The slip's boxes that the tag row fills.
        LockableComboBox *party;   // Combo1
        LockableComboBox *material;   // Combo3
        LockableComboBox *supplier;   // Combo17
        LockableComboBox *transporter;   // Combo5
        LockableComboBox *source;   // Combo7
        LockableComboBox *destination;   // Combo4
        QLineEdit *vehicle;   // Text2
        QLineEdit *price;   // Text28
        QLineEdit *gross;   // Text3
        QLineEdit *tare;   // Text4
        QLineEdit *tareDate;   // Text10
        QLineEdit *tareTime;   // Text13
        QLineEdit *net;   // Text5
        QLineEdit *charge;   // Text8
    };
    // What the card flow needs of the rest of the screen.
    struct Screen
    {
        std::function<bool()> liveReadingSteady;
        // True when a logout waited for the tag fill: it has been set going.
        std::function<bool()> logOutAfterCommand;
        std::function<void(Qt::Key)> sendFunctionKey;
        // Saves as the unattended key does and prints its ticket; false when the save was refused
        // or another command was running.
        // Why the unattended key's save stored nothing, empty when it stored; none when another
        // command ran.
        std::function<std::optional<QString>()> saveUnattended;
    };
    WeighingCardFlow(const Controls &controls, WeightCapture::Capture &capturing, Screen screen, QObject *parent);

    // F8: saves, prints one ticket, writes the ERP sheet, sends the SMS, then logs out.
    void unattended();
    // A box refusing a value of the tag row waits for a click: a logout must wait for the fill.
    bool tagFillRunning() const { return m_tagFillRunning; }

private slots:
    void MSComm3_OnComm();
    void Text30_Change();
    void Timer4_Timer();

private:
    void fillFromTag(const SqlResult &tag);
    void clearForUnknownTag();

    Controls c;
    WeightCapture::Capture &capturing;
    Screen screen;
    bool m_tagFillRunning = false;
};
