#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "domain/weighing/SlipMode.h"
#include "domain/weighing/SlipValues.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Result.h"
#include "screens/app/Logout.h"
#include "screens/weighing/ScreenWeightBoxes.h"
#include "screens/weighing/WeighingSaveCommand.h"
#include <array>
#include <functional>
#include <memory>
#include <optional>

class LockableComboBox;
class PictureBox;
class QCheckBox;
class QFrame;
class QGroupBox;
class IndicatorLink;
class QLabel;
class QLineEdit;
class QListWidget;
class GsmModem;
class QMouseEvent;
class SlipSms;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTcpSocket;
class QTimer;
class SerialPortControl;
class Speaker;
class WeighingAxles;
class WeighingCamera;
class LiveReading;
class WeighingCapture;
class WeighingCardFlow;
class WeighingFunctionKeys;
class WeighingPasswordFrames;
class WeighingPendingList;
class WeighingSlipEntry;
struct TicketView;

// The weighing screen: the operator's main screen, a child window of the main window.
// Controls are public members named as the screen's controls; the screen's parts (slip entry,
// capture, save command, function keys, card flow, pending list, password frames, camera, axles)
// are each handed the controls they work on.
class weightment : public QWidget, public Logout::WaitingScreen
{
    Q_OBJECT
public:
    explicit weightment(QWidget *parent = nullptr);
    ~weightment() override;

    // Shows the one weighing screen as a child of the main window (made anew if it was closed).
    static weightment *showInMainWindow();

    // The frames that the main window's password menus show; the screen is opened first if need be.
    enum class PasswordFrame { ChangeUnlock, ChangeDelete, ControlPanel, ChangeControlPanel };
    static void showPasswordFrame(PasswordFrame frame);

    // --- Slip fields and their captions ---
    QLineEdit *Text1;   // slip number
    QLineEdit *Text23;   // weighbridge number
    QLineEdit *Text2;   // vehicle number
    LockableComboBox *Combo1;   // party
    LockableComboBox *Combo17;   // supplier
    LockableComboBox *Combo13;   // vehicle type
    LockableComboBox *Combo3;   // material
    QLineEdit *Text27;   // bags
    QLineEdit *Text3;   // gross weight
    QLineEdit *Text6;   // gross mode
    QLineEdit *Text9;   // gross date
    QLineEdit *Text12;   // gross time
    QLineEdit *Text4;   // tare weight
    QLineEdit *Text7;   // tare mode
    QLineEdit *Text10;   // tare date
    QLineEdit *Text13;   // tare time
    QLineEdit *Text5;   // net weight
    QLineEdit *Text8;   // charge
    QLineEdit *Text28;   // price per tonne
    QLineEdit *Text29;   // amount
    QLineEdit *Text11;   // royalty registration number
    LockableComboBox *Combo16;   // village/city
    LockableComboBox *Combo6;   // IN/OUT
    QLineEdit *Text26;   // challan
    LockableComboBox *Combo5;   // transporter
    LockableComboBox *Combo7;   // source
    LockableComboBox *Combo4;   // destination
    LockableComboBox *Combo2;   // user field 1
    LockableComboBox *Combo8;   // user field 2
    LockableComboBox *Combo9;   // user field 3
    LockableComboBox *Combo10;   // user field 4
    LockableComboBox *Combo11;   // user field 5
    LockableComboBox *Combo12;   // user field 6
    QPushButton *Command18;   // CASH / DEBIT
    QLineEdit *Text25;   // camera picture path
    QLabel *Label27;   // the logged-in user

    QLabel *Label1, *Label19, *Label4, *Label2, *Label18, *Label59, *Label3, *Label41;
    QPushButton *Command1, *Command2, *Command3;   // captions of gross, tare and net
    QLabel *Label14, *Label15, *Label16, *Label10, *Label9, *Label12, *Label13;
    QLabel *Label11, *Label46, *Label45;
    QLabel *Label17, *Label8, *Label38, *Label36, *Label39, *Label37, *Label40;
    QLabel *Label56, *Label55, *Label54, *Label53, *Label52, *Label51;

    // --- Live reading, status and the other members ---
    QLineEdit *Text14;   // live reading
    QLabel *Label31;   // "PRESS ENTER TO CONFIRM WEIGHT"
    QLabel *Label44;   // status of the last save
    QLabel *IndicatorProblem;   // why the indicator's port or TCP link could not be opened
    QLabel *Label57, *Label58;   // prepaid balance
    QCheckBox *Check1;   // cash entry
    QLineEdit *Text24;   // SMS mobile number
    QLabel *Label34;
    QLabel *Label7;   // company name
    QLabel *Label26;   // address
    QStatusBar *StatusBar1;
    PictureBox *Picture1;   // barcode of the gross weight
    QLabel *Label47;
    QLineEdit *Text30;   // RFID tag
    QLabel *Label48;
    QPlainTextEdit *txtLog;   // GSM modem log
    QLabel *Label35;
    QLabel *Image1;   // camera picture
    QPushButton *cmdStart, *cmdStop, *cmdSave;
    QListWidget *lstDevices;
    QTableWidget *MSHFlexGrid1;   // earlier vehicle numbers
    QTableWidget *MSHFlexGrid2;   // pending slips
    QTableWidget *MSHFlexGrid3;   // axle weights
    QLineEdit *Text32;   // axle total
    QPushButton *Command7;   // Add Axle
    QLabel *Label64, *Label65, *Label66;
    QPushButton *Command5;   // BACKUP
    QPushButton *Command4;   // SMS Balance
    SerialPortControl *MSComm1;   // weight indicator
    SerialPortControl *MSComm2;   // GSM modem
    SerialPortControl *MSComm3;   // RFID reader
    QTcpSocket *Winsock1;   // weight indicator over Ethernet
    QTimer *Timer1;   // clock and daily pending sweep
    QTimer *Timer2;   // camera frame grab
    QTimer *Timer3;   // the steady period of the live reading, owned by liveReading
    QTimer *Timer4;   // automatic logout in RFID weighing

    // --- Panels ---
    PictureBox *Picture4;   // Save, Print, Remove
    QPushButton *Command6, *Command8, *Command14;
    QFrame *buttonsBorder;
    QLabel *Label63;
    PictureBox *Picture2;   // key help and logged-in user
    QLabel *Label5, *Label42, *Label43, *Label6, *Label21, *Label30, *Label32, *Label33, *Label62;
    std::array<PictureBox *, 13> Picture3{};   // the optional field panels
    std::array<QLabel *, 13> Label50{};   // their " drag" hints

    // --- Password frames ---
    QGroupBox *Frame2;   // unlock
    QLabel *Label20;
    QLineEdit *Text18;
    QPushButton *Command11, *Command16;
    QGroupBox *Frame3;   // change unlock password
    QLabel *Label22, *Label23;
    QLineEdit *Text15, *Text16;
    QPushButton *Command19, *Command20;
    QGroupBox *Frame4;   // change delete password
    QLabel *Label25, *Label24;
    QLineEdit *Text19, *Text17;
    QPushButton *Command22, *Command21;
    QGroupBox *Frame5;   // control-panel password
    QLineEdit *Text20;
    QPushButton *Command24, *Command23;
    QGroupBox *Frame6;   // change control-panel password
    QLabel *Label28, *Label29;
    QLineEdit *Text21, *Text22;
    QPushButton *Command25, *Command26;

    // --- Slip entry and the pending list (weightment_entry.cpp) ---
    QLabel *Panel2 = nullptr;   // StatusBar1's date and time
    // The slip's boxes as they show it; a command parses them once (SlipTexts::parse).
    SlipTexts slipTexts() const;
    // The CASH/DEBIT mark: "CASH" on green, any other caption on red.
    void setPaymentMark(const QString &caption);

private slots:
    // The clock and the daily pending sweep.
    void Timer1_Timer();

private:
    void connectSlipEntry();
    // The slip in Text1 shown again as stored.
    void Text1_Change();
    void lockEntryAfterPick();
    WeighingSlipEntry *slipEntry = nullptr;
    WeighingPendingList *pendingList = nullptr;

public:
    // --- The slip's mode and the weight capture, shared by every part of the screen ---
    SlipMode slipMode;
    WeightCapture::Capture capturing;
    bool panelDragging = false;
    double dragStartX = 0;   // twips, inside the pressed control
    double dragStartY = 0;
    std::unique_ptr<Speaker> speechVoice;
    GsmModem *modem = nullptr;   // owns MSComm2 and its answer buffer
    SlipSms *slipSms = nullptr;

    // The tab sequence of the screen's controls, by name, first to last.
    QStringList tabSequence() const;
    // A control by its name (Picture3 elements as "Picture3_<index>").
    QWidget *control(const QString &name) const;

    // --- USB camera and axle weighing ---
    WeighingCamera *camera = nullptr;
    WeighingAxles *axles = nullptr;

    // --- Saving the slip and the running-command guard (WeighingSaveCommand) ---
    using SaveOptions = WeighingSaveCommand::Options;
    using SaveResult = WeighingSaveCommand::Result;
    using SavedSlipStep = WeighingSaveCommand::SavedSlipStep;
    SaveResult saveSlip(const SaveOptions &options, const SavedSlipStep &beforeAfterSaveSteps = {});
    // Save, Print and the function keys do nothing while one of them runs; a close asked for
    // meanwhile is carried out when it ends.
    bool commandRunning() const { return saveCommand->running(); }

private:
    WeighingSaveCommand *saveCommand = nullptr;

    // --- Print: the slip saved, its ticket printed (weightment_print.cpp) ---
public:
    // What the ticket prints of the screen: the slip, the captions beside it, which optional boxes
    // show, the barcode, the camera picture and the axle grid.
    TicketView ticketView(const SlipValues &slip) const;
private slots:
    void Command8_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void Form_Activate();
    void Command5_Click();   // BACKUP

private:
    // Set-up of the controls (weightment_setup.cpp).
    void createSlipFields();
    void createOtherControls();
    void createPanels();
    void createPasswordFrames();
    void connectHandlers();
    void installKeyPreview();
    void setDesignTabOrder();

    // Load and unload (weightment_lists.cpp).
    void Form_Load();
    void Form_Unload();
    void fillPickLists();

    // Activation (weightment_activation.cpp); each step reports a failing read and ends the activation.
    bool applyTabOrder();
    bool placePanels();
    bool applyFieldCaptions();
    bool showLoggedInUser();
    bool showHeaderAndOptions();
    bool proposeNextSlip();
    void unlockEntry();
    void applyInputFont();
    void clearEntry();
    bool showOptionalItems();
    bool loadAxles();
    void activationFailed(const QString &error);
    // The pending slips of the weighbridge in Text23 into MSHFlexGrid2; fails when the read fails.
    Result<void> RefreshPendingList();

    // Key preview (weightment_activation.cpp): runs before the control that has the focus.
    bool Form_KeyPress(QObject *target, QKeyEvent *event);

    // --- Indicator and reader links, live reading and weight capture ---
public:
    IndicatorLink *indicator;   // the weight indicator; owns MSComm1 and Winsock1
    LiveReading *liveReading;   // whether the scale holds the reading steady; owns Timer3
private slots:
    void Text23_Change();

private:
    void connectLiveReading();
    void openIndicatorLinks();
    // The new slip of F3: pending list, next slip number of the weighbridge, a cleared entry;
    // false (and reported) when a read fails.
    bool startNewSlip();
    // Follows the application's focus, which moves while the controls go: it goes before them.
    std::unique_ptr<WeighingCapture> capture;

    // The unlock password matched: every field of the slip can be corrected.
    void unlockForCorrection();
    WeighingPasswordFrames *passwordFrames = nullptr;

    // Panel dragging (weightment_panels.cpp).
    bool isDraggable(QObject *object) const;
    void Panel_MouseDown(QWidget *panel, QMouseEvent *event);
    void Panel_MouseMove(QWidget *panel, QMouseEvent *event);
    void Panel_MouseUp(QWidget *panel);
    QList<PictureBox *> panelsInPairOrder() const;

    QStringList m_tabSequence;

    // --- Function keys F1 to F8 (weightment_keys.cpp) ---
public:
    // A function key as if pressed and released, once the sender has returned ("{F3}", "{F7}").
    void sendFunctionKey(Qt::Key key);
    // A logout asked for while a command runs is carried out when the command returns.
    void logOutWhenCommandEnds(Logout::Notice notice) override;

private:
    void connectFunctionKeys();
    // F1 and F2: the reading shown now into the gross or tare box, spoken; false when not taken.
    bool captureWeight(bool gross);
    // The gross and tare with their modes, dates and times, as the capture rules write them.
    WeightBoxControls weightBoxes() const;
    // Called as a command ends; true when a logout waited for it.
    bool logOutAfterCommand();
    WeighingFunctionKeys *functionKeys = nullptr;

    // --- RFID reader, the unattended key F8 and the automatic logout (weightment_rfid.cpp) ---
public:
    // F8: saves, prints one ticket, writes the ERP sheet, sends the SMS, then logs out.
    void F8_Unattended();
    // A command or the tag fill is running: a logout waits for its end.
    bool busy() const override;

private:
    void connectRfidReader();
    // The unattended key's save with its ticket: why it stored nothing (empty when it stored the
    // slip); none when another command ran.
    std::optional<QString> saveUnattended();
    WeighingCardFlow *cardFlow = nullptr;
};
