/*
 * Control panel that shows the program's stored settings in one large form and writes them back.
 * settings() names every setting with its column, the control that shows it and a Rule. The
 * constructor builds the controls from the Placement tables and pairs each setting with its
 * control in m_settings, which the load (showRow, showStored) and the save (take) both walk in the
 * same order. Each activation reloads the port, SMS, USB camera, general, field caption and
 * weighbridge rows, and sets m_settingsLoaded only when all of them have loaded. UPDATE refuses to
 * save otherwise and writes every row in one transaction. MSComm1 opens only for the string length
 * test.
 */
#include "screens/app/portt.h"

#include "db/Settings.h"
#include "domain/app/SettingsUpdate.h"
#include "domain/app/UserAccounts.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <variant>

using Settings::Other;
using Settings::Port;
using Settings::Sms;

// How one setting shows in its control, is checked and is stored: the one list of the panel's
// settings, in the order the load puts them into their controls (a box's click handler may look
// at the boxes loaded before it) and the save takes them.
struct portt::Setting
{
    // Tick: check box; Option: one of the unit options; TrueFalse: a combo box of "True" and "False";
    // Key: a key box, stored as the key's code; Secret: a password of another program, stored as
    // entered, never put back into its box, and kept as stored while its box is left empty.
    enum Rule { Tick, Option, TrueFalse, Key, Text, Number, Secret };

    // The table and column the value is read from and written to; showRow matches a row to its
    // settings by this table.
    Settings::ColumnRef column;
    // The control's object name. The constructor finds the control by this name, so it must match
    // a name given in build().
    const char *control;
    // Decides the cast in showStored and take, so it must fit the control's kind: a check box for
    // Tick, a radio button for Option, a combo box for TrueFalse and a line edit for every other
    // rule.
    Rule rule;
    QString nullShows = {};   // what a box shows for a Null
    QString caption = {};   // names the box when its value is refused
    // Used only by Number: what an empty box becomes, passed to SettingsUpdate::whole. For
    // example, an empty String length box with Empty::Zero is stored as 0.
    SettingsUpdate::Empty empty = SettingsUpdate::Empty::Refused;
    // Given only for Tick settings, since showStored reads the control as a check box to apply it.
    QStringList follows = {};   // boxes that are editable while this box is ticked
    bool unit = false;   // a unit setting, also shown from the row of the weighbridge whose port row is shown
};

namespace {
// Height in twips shared by the combo boxes and by the rows of the user frame.
constexpr int boxHeight = 315;
const QColor lightGrey(192, 192, 192);
const QColor white(255, 255, 255);

// Colours the Base role, the background of an entry box, and leaves the rest of its palette as it
// was.
void paintBox(QWidget *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// Editable and white, or read-only and light grey.
void setEditable(const QList<QLineEdit *> &boxes, bool editable)
{
    for (QLineEdit *box : boxes) {
        box->setReadOnly(!editable);
        paintBox(box, editable ? white : lightGrey);
    }
}

// Enabled and white, or disabled and light grey.
void setEnabledWhite(const QList<QWidget *> &boxes, bool enabled)
{
    for (QWidget *box : boxes) {
        box->setEnabled(enabled);
        paintBox(box, enabled ? white : lightGrey);
    }
}

QString shown(const QVariant &v, const QString &ifNull) { return Stored::text(v, ifNull); }

// Help text of Picture1, the picture that Command6 shows and hides.
const QString portExample = QStringLiteral(
    "Example: the indicator sends  =+.(12345)kg;..=\n"
    "The weight begins at the 5th character: Start String = 5\n"
    "The weight has 5 digits: End String = 5\n"
    "The whole frame has 16 characters: String length = 16\n"
    "If the weight blinks on the weighing screen, use a shorter String length, leaving out the blanks at "
    "the start and end of the frame.");
// Help text of Picture2, which Command8 shows and hides.
const QString emailHelp = QStringLiteral(
    "Slips are e-mailed through the mail program of this machine (sendmail); set it up before ticking "
    "EMAIL USING MS OUTLOOK.\n"
    "RECEIVER EMAIL: the address every slip with both weights is sent to.\n"
    "EMAIL SUBJECT: the slip number is added after it.");

// Every setting of the panel but the field captions, by the settings row it is stored in: the port
// row shown, then the SMS, USB camera, general and weighbridge rows.
const QList<portt::Setting> &settings()
{
    using S = portt::Setting;
    using Empty = SettingsUpdate::Empty;
    // Built once, on first use, and kept for the life of the program, so the Setting pointers in
    // m_settings stay valid. Each entry's fields follow Setting's order: column, control, rule,
    // what a Null shows, caption, empty rule, followers and unit. For example, a Null port number
    // shows "1", and a Null serial setting shows "9600,N,8,1".
    static const QList<S> list{
        {Port::portno, "Text1", S::Number, QStringLiteral("1"), QStringLiteral("COM PORT NO:")},
        {Port::rth, "Text8", S::Number, QStringLiteral("8"), QStringLiteral("RTH")},
        {Port::rtse, "Combo4", S::TrueFalse, {}, QStringLiteral("RTSE")},
        {Port::Setting, "Text9", S::Text, QStringLiteral("9600,N,8,1")},
        {Port::startstring, "Text21", S::Number, QStringLiteral("0"), QStringLiteral("Start String")},
        {Port::endstring, "Text22", S::Number, QStringLiteral("0"), QStringLiteral("End String")},
        {Port::lenstr, "Text23", S::Number, QStringLiteral("0"), QStringLiteral("String length"), Empty::Zero},

        {Sms::sms, "Check3", S::Tick},
        {Sms::smsport, "Text2", S::Number, QStringLiteral("0"), QStringLiteral("SMS PORT NO:")},
        {Sms::apisms, "Check20", S::Tick, {}, {}, Empty::Refused, {"Text10", "Text7", "Text6"}},
        {Sms::apismsuid, "Text10", S::Text},
        {Sms::apismspwd, "Text7", S::Secret},
        {Sms::apismssid, "Text6", S::Text},

        {Settings::Usb::usbcam, "Check4", S::Tick},

        {Other::transport, "Check6", S::Tick},
        {Other::challan, "Check7", S::Tick},
        {Other::source, "Check11", S::Tick},
        {Other::destination, "Check13", S::Tick},
        {Other::inout, "Check14", S::Tick},
        {Other::bags, "Check15", S::Tick},
        {Other::royalty, "Check1", S::Tick},
        {Other::gwkey, "Text14", S::Key, {}, {}, Empty::Null},
        {Other::twkey, "Text60", S::Key, {}, {}, Empty::Null},
        {Other::unlock, "Text15", S::Key, {}, {}, Empty::Null},
        {Other::company, "Text17", S::Text, QStringLiteral("Weighbridge Demo")},
        {Other::addr, "Text18", S::Text, QStringLiteral("Address Not Available")},
        {Other::ton, "Option1", S::Option, {}, {}, Empty::Refused, {}, true},
        {Other::kggm, "Option2", S::Option, {}, {}, Empty::Refused, {}, true},
        {Other::revstring, "Option3", S::Option, {}, {}, Empty::Refused, {}, true},
        {Other::p1, "Check9", S::Tick},
        {Other::p2, "Check10", S::Tick},
        {Other::usecharge, "Check5", S::Tick},
        {Other::allowexcel, "Check12", S::Tick},
        {Other::camimg, "Check16", S::Tick},
        {Other::barcode, "Check8", S::Tick},
        {Other::usetot, "Check17", S::Tick},
        {Other::rfid, "Check18", S::Tick},
        {Other::ethernet, "Check19", S::Tick},
        // A Null shows an empty box and is written back as Null.
        {Other::estart, "Text4", S::Number, {}, QStringLiteral("Start String of the Ethernet port"), Empty::Null},
        {Other::eend, "Text5", S::Number, {}, QStringLiteral("End String of the Ethernet port"), Empty::Null},
        {Other::adfield1, "Check26", S::Tick},
        {Other::adfield2, "Check25", S::Tick},
        {Other::adfield3, "Check24", S::Tick},
        {Other::adfield4, "Check23", S::Tick},
        {Other::adfield5, "Check22", S::Tick},
        {Other::adfield6, "Check21", S::Tick},
        {Other::actemail, "Check28", S::Tick},
        {Other::email, "Text58", S::Text},
        {Other::subject, "Text59", S::Text},
        {Other::usecredit, "Check29", S::Tick},
        {Other::chdb, "Check30", S::Tick},
        {Other::vehtyp, "Check31", S::Tick},
        {Other::usesap, "Check32", S::Tick},
        {Other::useaudio, "Check33", S::Tick},
        {Other::ipcam, "Check34", S::Tick, {}, {}, Empty::Refused, {"Text63", "Text62", "Text61", "Text67"}},
        {Other::ipcamport, "Text67", S::Text},
        {Other::ipcamadd, "Text63", S::Text},
        {Other::ipcamuse, "Text62", S::Text},
        {Other::ipcampas, "Text61", S::Secret},
        {Other::ipcam2, "Check35", S::Tick, {}, {}, Empty::Refused, {"Text64", "Text65", "Text66", "Text68"}},
        {Other::ipcamport2, "Text68", S::Text},
        {Other::ipcamadd2, "Text64", S::Text},
        {Other::ipcamuse2, "Text65", S::Text},
        {Other::ipcampas2, "Text66", S::Secret},
        {Other::autotare, "Check36", S::Tick},
        {Other::axle, "Check37", S::Tick},
        {Other::nodecimal,
         "Text69",
         S::Number,
         QStringLiteral("0"),
         QStringLiteral("Decmials"),
         Empty::Refused,
         {},
         true},

        {Settings::MultiWeigh::multiweigh, "Check2", S::Tick},
    };
    return list;
}

}

// One single-row settings table as loadFirstRow reads it: the table, the words that name it in a
// load failure, and the reason given when it has no row.
struct portt::Section
{
    const Settings::Table *table;
    QString what;
    QString missing;
};

namespace {
using Section = portt::Section;
// The four tables that Form_Activate reads by their first row. The port row is read separately,
// since Text13 can choose its ID.
const Section smsSection{&Settings::tableOf(Sms{}), QStringLiteral("SMS settings"),
                         QStringLiteral("there is no smsset row")};
const Section usbSection{&Settings::tableOf(Settings::Usb{}), QStringLiteral("camera setting"),
                         QStringLiteral("there is no usbset row")};
const Section generalSection{&Settings::tableOf(Other{}), QStringLiteral("general settings"),
                             QStringLiteral("there is no settings row")};
const Section weighbridgesSection{&Settings::tableOf(Settings::MultiWeigh{}), QStringLiteral("weighbridge setting"),
                                  QStringLiteral("there is no multiwe row")};

// ---- Placement ----

template <typename W>
using Member = W *portt::*;
using AnyMember =
    std::variant<Member<QLabel>, Member<QLineEdit>, Member<QCheckBox>, Member<QRadioButton>, Member<QComboBox>,
                 Member<QPushButton>, Member<PictureBox>, Member<QGroupBox>, Member<QTableWidget>>;
// Bit flags combined with |. Bold and Hidden apply to the control itself; InFrame makes Frame2 its
// parent and places it relative to that frame.
enum Look { Plain = 0, Bold = 1, Hidden = 2, InFrame = 4 };

// One control: its kind (from the member it is kept in, or a kind without a member), name,
// caption and place in twips.
struct Placement
{
    // A null member pointer of the right kind, which UNKEPT gives, makes the control without
    // keeping it; that control is then reached only by its object name.
    AnyMember member;
    const char *name;
    // Null for controls that have no caption.
    const char *caption;
    int left, top, width, height;
    int look = Plain;
};

// Makes one control of the member's kind. A group box gets the caption as its title, any kind with
// setText(QString) gets it as text, and other kinds ignore it; the choice is made at compile time.
// The control is placed in twips relative to its parent and, when the member pointer is not null,
// stored in that member of the screen.
template <typename W>
QWidget *make(portt *screen, Member<W> member, const Placement &p, QWidget *parent)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(p.name));
    if (p.caption) {
        if constexpr (std::is_same_v<W, QGroupBox>)
            w->setTitle(QString::fromLatin1(p.caption));
        else if constexpr (requires { w->setText(QString()); })
            w->setText(QString::fromLatin1(p.caption));
    }
    Twips::place(w, p.left, p.top, p.width, p.height);
    if (member)
        screen->*member = w;
    return w;
}
}

// Gives the member pointer together with the member's own name, so each kept control's object name
// equals its member name. The constructor's findChild lookups of the names in settings() depend on
// this.
#define AT(member) &portt::member, #member
// A null member pointer of the given kind, plus the name of a control that is not kept in a
// member.
#define UNKEPT(Kind, name) Member<Kind>(), name

portt::portt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("portt"));
    setWindowTitle(QStringLiteral("CONTROL PANEL"));
    // Set before build(), which copies this font to make its bold controls.
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSizeF(8.25);
    setFont(design);
    build();
    // Binds every setting in settings() order, which is the order of both loading and saving.
    for (const Setting &s : settings()) {
        QWidget *control = findChild<QWidget *>(QString::fromLatin1(s.control));
        // Every control named in settings() must have been made by build(); the assertion checks
        // this only in debug builds.
        Q_ASSERT(control);
        m_settings.append({&s, control});
    }
}

namespace {
// Maximized like the other screens, however it is reached: at its design size, wider than a small
// monitor, its close box would lie beyond the screen.
void openMaximized(portt *screen) { MDIForm1::instance()->showChild(screen)->showMaximized(); }
}

// Opening from the menu leaves the password authority as it is, unlike showThroughPassword.
portt *portt::showInMainWindow()
{
    portt *screen = Screens::get<portt>();
    openMaximized(screen);
    return screen;
}

// given holds whether byPassword() was false before passwordGiven() marks the authority. The mark
// comes before the activation, which calls refreshUsers and so sees it. If the panel was already
// open, it may already be the active window; then no activation follows, and the user list is
// refreshed here instead.
portt *portt::showThroughPassword()
{
    const bool open = Screens::existing<portt>();
    portt *screen = Screens::get<portt>();
    const bool given = !screen->m_authority.byPassword();
    // Before the activation, which reads the user list on it.
    screen->m_authority.passwordGiven();
    openMaximized(screen);
    // An open panel may be the active one already: no activation comes to read the list again.
    if (open && given)
        screen->refreshUsers();
    return screen;
}

void portt::build()
{
    // The design size, 19200 by 10560 twips; showInMainWindow and showThroughPassword maximise it.
    resize(Twips::toPixels(19200), Twips::toPixels(10560));

    // In the order they are made, which is the order of the focus.
    static const Placement first[] = {
        // Indicator port row
        {AT(Label14), "ID 1,2,3 can be used for weighbridge ID 4 is assign for RFID", 7200, 0, 6000, 315},
        {UNKEPT(QLabel, "Label18"), "ID", 5280, 0, 420, 315},
        {AT(Text13), nullptr, 5760, 0, 615, 315},
        {UNKEPT(QLabel, "Label1"), "COM PORT NO:", 120, 210, 1320, 270},
        {AT(Text1), nullptr, 1440, 210, 615, 270},
        {UNKEPT(QLabel, "Label11"), "RTH", 120, 480, 1320, 315},
        {AT(Text8), nullptr, 1440, 480, 615, 315},
        {UNKEPT(QLabel, "Label12"), "RTSE", 120, 840, 1320, 315},
        {AT(Combo4), nullptr, 1440, 840, 1215, boxHeight},
        {UNKEPT(QLabel, "Label13"), "SETTING", 120, 1200, 1320, 315},
        {AT(Text9), nullptr, 1440, 1200, 1815, 315},
        {UNKEPT(QLabel, "Label25"), "Start String", 120, 1680, 960, 315},
        {AT(Text21), nullptr, 1080, 1680, 615, 315},
        {UNKEPT(QLabel, "Label24"), "End String", 1800, 1680, 840, 315},
        {AT(Text22), nullptr, 2640, 1680, 615, 315},
        {UNKEPT(QLabel, "Label34"), "String length", 120, 2160, 960, 315},
        {AT(Text23), nullptr, 1080, 2160, 615, 315},
        {UNKEPT(QLabel, "Label46"), "Available Com Ports", 2160, 0, 1800, 240, Bold},
        {AT(Combo1), nullptr, 2280, 240, 975, boxHeight, Bold},
        {AT(Command5), "Check String Length", 1800, 2160, 1695, 375},
        {AT(Command6), "view example", 1800, 2640, 1695, 375},
        {AT(Picture1), nullptr, 1560, 2640 + 420, 7200, 1800, Hidden},
        // Ethernet indicator
        {AT(Check19), "USE ETHERNET PORT", 240, 3120, 3000, 240, Bold},
        {UNKEPT(QLabel, "Label5"), "Start String", 120, 3360, 960, 315},
        {AT(Text4), nullptr, 1080, 3360, 615, 315},
        {UNKEPT(QLabel, "Label6"), "End String", 1800, 3360, 840, 315},
        {AT(Text5), nullptr, 2640, 3360, 615, 315},
        // Keys (the administrator's), name and address
        {AT(Label17), "Set Key for Manual Gross Weight:", 3270, 480, 2490, 315, Hidden},
        {AT(Text14), nullptr, 5760, 480, 615, 315, Hidden},
        {AT(Label23), "Set Key for Manual Tare Weight:", 7200, 480, 2400, 315, Hidden},
        {AT(Text60), nullptr, 9720, 480, 615, 315, Hidden},
        {AT(Label19), "Set Key To Display Unlock box", 3360, 840, 2400, 315, Hidden},
        {AT(Text15), nullptr, 5760, 840, 615, 315, Hidden},
        {UNKEPT(QLabel, "Label21"), "Weighbridge Name", 3360, 1200, 2400, 315},
        {AT(Text17), nullptr, 5760, 1200, 3000, 315},
        {UNKEPT(QLabel, "Label22"), "Weighbridge Address", 3360, 1560, 2400, 240},
        {AT(Text18), nullptr, 5760, 1560, 3000, 315},
        // Printer, axle and units
        {UNKEPT(QLabel, "Label33"), "Printer Settings", 360, 3840, 2400, 240, Bold},
        {AT(Check9), "Pre Printed ", 360, 4080, 2400, 240},
        {AT(Check10), "Plain Paper", 360, 4320, 2400, 240},
        {AT(Check37), "USE SOFTWARE IN AXLE WEIGHING SYSTEM", 360, 4800, 3240, 480, Bold},
        {UNKEPT(QLabel, "Label30"), "UNIT SETTINGS", 240, 5280, 2280, 240, Bold},
        {AT(Option1), "USE IN TONNES", 240, 5520, 2280, 240},
        {AT(Option2), "USE IN KG AND GRAMS", 240, 5760, 2280, 240},
        {AT(Option3), "REVERSE STRING", 240, 6120, 2280, 240},
        {UNKEPT(QLabel, "Label47"), "Decmials", 2520, 5520 - 60, 960, 300},
        {AT(Text69), nullptr, 2520, 5760, 615, 315},
        // Field captions; their rows follow
        {UNKEPT(QLabel, "Label39"), "FIELD SETTINGS", 3600, 1800, 2160, 240, Bold},
    };
    // Made after the caption rows, so focus moves from the captions on to the feature switches.
    static const Placement second[] = {
        // Feature switches
        {AT(Check1), "USE ROYALTY", 8880, 1680, 4680, 240},
        {AT(Check5), "USE CHARGES?", 8880, 2280, 4680, 240},
        {AT(Check12), "ALLOW MS EXCEL REPORT", 8880, 2640, 4680, 240},
        {AT(Check2), "USE TWO WEIGHBRIDGES", 8880, 3000, 2880, 240},
        {AT(Check3), "ACTIVATE GSM SMS-SIM CARD", 8880, 3360, 2880, 240},
        {UNKEPT(QLabel, "Label3"), "SMS PORT NO:", 11760, 3360, 1200, 315},
        {AT(Text2), nullptr, 12960, 3240, 495, 315},
        {AT(Check4), "ACTIVATE USB CAMERA", 8880, 3720, 4680, 240},
        {AT(Check6), "USE TRANSPORTER AND TRANSPORT MASTER", 8880, 4080, 4680, 240},
        {AT(Check7), "USE CHALLAN NO./LPO NO.", 8880, 4440, 4680, 240},
        {AT(Check11), "USE SOURCE/SITE AND SOURCE MASTER", 8880, 4800, 4680, 240},
        {AT(Check13), "USE DESTINATION AND DESTINATION MASTER", 8880, 5160, 4680, 240},
        {AT(Check14), "USE IN/OUT FIELD", 8880, 5520, 4680, 240},
        {AT(Check15), "USE Bags", 8880, 5880, 4680, 240},
        {AT(Check16), "INCLUDE CAMERA IMAGE IN TICKET/SLIP ", 8880, 6240, 4680, 240},
        {AT(Check8), "USE GROSS WEIGHT BARCODE(CODE 39)", 8880, 6600, 4680, 240},
        {AT(Check17), "USE AMOUNT CALCULATION(AMOUNT=TONS*RATE)", 8880, 6960, 4680, 240},
        {AT(Check18), "USE RFID TAG", 8880, 7320, 4680, 240},
        {AT(Check28), "EMAIL USING MS OUTLOOK", 8880, 9120, 2520, 240},
        {UNKEPT(QLabel, "Label15"), "RECEIVER EMAIL ", 8880, 9480, 1560, 315},
        {AT(Text58), nullptr, 10440, 9480, 3000, 315},
        {UNKEPT(QLabel, "Label16"), "EMAIL SUBJECT ", 8880, 9840, 1560, 315},
        {AT(Text59), nullptr, 10440, 9840, 3000, 315},
        {AT(Check36), "USE AUTO TARE WEIGHT", 13560, 1560, 4680, 240},
        {AT(Check29), "USE PRE PAID SYSTEM", 13560, 1800, 4680, 240},
        {AT(Check30), "USE CASH/DEBIT SYSTEM", 13560, 2040, 4680, 240},
        {AT(Check31), "USE VEHICLE TYPE", 13560, 2280, 4680, 240},
        {AT(Check32), "INTEGRATE DATA WITH SAP USING SAP.XLS FILE", 13560, 2520, 4680, 240},
        {AT(Check33), "USE AUDIO SYSTEM(Put your audio.mp3 file in software folder before enabling this feature)",
         13560, 3120, 4920, 480},
        {AT(Command1), "UPDATE", 12240, 8160, 1455, 495},
        {AT(Command8), "email help", 11520, 9120, 1215, 315},
        {AT(Picture2), nullptr, 8880, 7680, 7200, 1400, Hidden},
        // Users: the administrator's
        {AT(Frame2), "CREATE NEW USER", 14040, 6360, 4980, 2460, Hidden},
        {UNKEPT(QLabel, "Label20"), "USERNAME", 120, 240, 1200, boxHeight, InFrame},
        {AT(Text16), nullptr, 1320, 240, 2880, boxHeight, InFrame},
        {UNKEPT(QLabel, "Label29"), "PASSWORD", 120, 600, 1200, boxHeight, InFrame},
        {AT(Text19), nullptr, 1320, 600, 2880, boxHeight, InFrame},
        {AT(Check38), "Allow Report", 120, 1000, 2445, 255, InFrame},
        {AT(Check39), "Allow Delete", 2565, 1000, 2355, 255, InFrame},
        {AT(Check40), "Allow Unlock to Modify Ticket", 120, 1255, 2445, 255, InFrame},
        {AT(Check41), "Allow Ticket Settings", 2565, 1255, 2355, 255, InFrame},
        {AT(Check42), "Allow Masters", 120, 1510, 2445, 255, InFrame},
        {AT(Check43), "Allow To Change Password", 2565, 1510, 2355, 255, InFrame},
        {AT(Check44), "Access Control Panel", 120, 1765, 2445, 255, InFrame},
        {AT(Check45), "Allow Display Settings", 2565, 1765, 2355, 255, InFrame},
        {AT(Command3), "CREATE", 1320, 2040, 1215, 330, InFrame},
        {AT(Command4), "DELETE", 2640, 2040, 1215, 330, InFrame},
        {AT(MSHFlexGrid1), nullptr, 14040, 8880, 4980, 1560, Hidden},
        // Never shown; kept so that a save writes back what was loaded.
        {AT(Check20), "Use Mobile SMS Service Using API Over internet", 8880, 7680, 4680, 240, Hidden},
        {UNKEPT(QLabel, "Label7"), "Enter SMS Username:", 9600, 8040, 1440, 315, Hidden},
        {AT(Text10), nullptr, 11040, 8040, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label26"), "Enter SMS Password:", 9600, 8400, 1440, 315, Hidden},
        {AT(Text7), nullptr, 11040, 8400, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label27"), "Enter SENDER ID:", 9600, 8760, 1440, 315, Hidden},
        {AT(Text6), nullptr, 11040, 8760, 1815, 315, Hidden},
        {AT(Check34), "USE CCTV IP CAMERA 1(Install VOTRA.exe before using CCTV)", 13560, 3480, 4680, 240, Hidden},
        {UNKEPT(QLabel, "Label40"), "Camera 1 IP Address:", 13800, 3840, 1800, 315, Hidden},
        {AT(Text63), nullptr, 15600, 3840, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label32"), "Camera 1 User Name:", 13800, 4200, 1800, 315, Hidden},
        {AT(Text62), nullptr, 15600, 4200, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label31"), "Camera 1 Password:", 13800, 4560, 1800, 315, Hidden},
        {AT(Text61), nullptr, 15600, 4560, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label44"), "PORT NO:", 17520, 3840, 960, 315, Hidden},
        {AT(Text67), nullptr, 18480, 3840, 615, 315, Hidden},
        {AT(Check35), "USE CCTV IP CAMERA 2(Install VOTRA.exe before using CCTV)", 13560, 4920, 4680, 240, Hidden},
        {UNKEPT(QLabel, "Label41"), "Camera 2 IP Address:", 13800, 5280, 1800, 315, Hidden},
        {AT(Text64), nullptr, 15600, 5280, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label42"), "Camera 2 User Name:", 13800, 5640, 1800, 315, Hidden},
        {AT(Text65), nullptr, 15600, 5640, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label43"), "Camera 2 Password:", 13800, 6000, 1800, 315, Hidden},
        {AT(Text66), nullptr, 15600, 6000, 1815, 315, Hidden},
        {UNKEPT(QLabel, "Label45"), "PORT NO:", 17520, 5280, 960, 315, Hidden},
        {AT(Text68), nullptr, 18480, 5280, 615, 315, Hidden},
        {UNKEPT(QLabel, "Label4"), "ID", 11760, 3600, 360, 315, Hidden},
        {AT(Text3), nullptr, 12120, 3600, 495, 315, Hidden},
    };
    // Field captions, rows 1 to 17: the ID box and the caption box; rows 12 to 17 add their "Use?".
    struct CaptionRow
    {
        // The read-only box that shows the row's ID, given by member and by name.
        Member<QLineEdit> id;
        const char *idName;
        Member<QLineEdit> caption;
        const char *captionName;
        // Only rows 12 to 17 have a use box and its "Use?" label; null marks the rows without one.
        Member<QCheckBox> use = nullptr;
        const char *useName = nullptr;
        const char *useLabel = nullptr;
    };
    // In stored order: entry 0 shows the first caption row that loadCaptions reads.
    static const CaptionRow captionRows[] = {{AT(Text45), AT(Text33)},
                                             {AT(Text44), AT(Text28)},
                                             {AT(Text43), AT(Text29)},
                                             {AT(Text42), AT(Text30)},
                                             {AT(Text41), AT(Text31)},
                                             {AT(Text40), AT(Text32)},
                                             {AT(Text51), AT(Text39)},
                                             {AT(Text50), AT(Text38)},
                                             {AT(Text49), AT(Text37)},
                                             {AT(Text48), AT(Text36)},
                                             {AT(Text47), AT(Text35)},
                                             {AT(Text11), AT(Text27), AT(Check26), "Label10"},
                                             {AT(Text12), AT(Text34), AT(Check25), "Label9"},
                                             {AT(Text24), AT(Text52), AT(Check24), "Label8"},
                                             {AT(Text25), AT(Text53), AT(Check23), "Label37"},
                                             {AT(Text26), AT(Text54), AT(Check22), "Label28"},
                                             {AT(Text46), AT(Text55), AT(Check21), "Label38"}};
    std::vector<Placement> captionPlaces;
    // Row indexes run from 0 to 16, each row 480 twips below the one before, starting at 2040. For
    // example, index 16 sits at 2040 + 480 × 16 = 9720.
    for (int row = 0; row < 17; ++row) {
        const CaptionRow &r = captionRows[row];
        const int top = 2040 + 480 * row;
        captionPlaces.push_back({r.id, r.idName, nullptr, 3600, top, 420, 420});
        captionPlaces.push_back({r.caption, r.captionName, nullptr, 4080, top, 3255, 420});
        // The use label and box sit 60 twips lower than the row's boxes, since they are shorter.
        if (r.use) {
            // The "Use?" label is not kept, so a null QLabel member is given.
            captionPlaces.push_back({Member<QLabel>(), r.useLabel, "Use?", 7440, top + 60, 480, 315});
            captionPlaces.push_back({r.use, r.useName, "YES", 7920, top + 60, 800, 240});
        }
    }

    QFont bold = font();
    bold.setBold(true);
    // Makes one control and then applies its looks. The PictureBox help text is added here because
    // Placement has no field for it.
    const auto place = [this, &bold](const Placement &p) {
        // InFrame controls need Frame2 to exist already, which is why Frame2 comes before them in
        // second.
        QWidget *parent = p.look & InFrame ? static_cast<QWidget *>(Frame2) : this;
        // std::visit calls make with the member pointer's own kind, so each control is made as
        // that kind.
        QWidget *w = std::visit([&](auto member) { return make(this, member, p, parent); }, p.member);
        if (p.look & Bold)
            w->setFont(bold);
        if (p.look & Hidden)
            w->hide();
        // Picture1 gets the port example; any other picture, which here is Picture2, gets the
        // e-mail help. Each text fills its picture through a layout.
        if (auto *picture = qobject_cast<PictureBox *>(w)) {
            auto *help = new QLabel(picture == Picture1 ? portExample : emailHelp, picture);
            help->setWordWrap(true);
            (new QVBoxLayout(picture))->addWidget(help);
        }
    };
    // The order of the three loops is the focus order: port fields, captions, then the rest.
    for (const Placement &p : first)
        place(p);
    for (const Placement &p : captionPlaces)
        place(p);
    for (const Placement &p : second)
        place(p);

    // m_captionIds and m_captions are indexed 0 to 16 in captionRows order; loadCaptions and the
    // save both index them the same way.
    for (const CaptionRow &r : captionRows) {
        m_captionIds << this->*r.id;
        m_captions << this->*r.caption;
    }
    QFont fieldFont(QStringLiteral("MS Sans Serif"), 12);
    fieldFont.setBold(true);
    for (QLineEdit *box : m_captionIds + m_captions)
        box->setFont(fieldFont);
    // The IDs show which stored row a caption belongs to; the save reads them back to choose the
    // row it writes.
    for (QLineEdit *id : std::as_const(m_captionIds))
        id->setReadOnly(true);

    // The only two entries; take refuses any other text.
    Combo4->addItems({QStringLiteral("True"), QStringLiteral("False")});
    // Made here, outside the placement tables; it is opened only by the string length test.
    MSComm1 = new SerialPortControl(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    for (QRadioButton *option : {Option1, Option2, Option3}) {
        option->setAutoExclusive(false);   // the panel keeps the group itself: none may be selected
        connect(option, &QRadioButton::clicked, this, &portt::Option_Click);
    }
    // One column of user names, read-only, with one row selectable at a time; Command4 deletes the
    // user in the current row.
    MSHFlexGrid1->setColumnCount(1);
    MSHFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("USER NAME")});
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The hidden station row ID. The save writes the SMS, USB camera and weighbridge rows under
    // it, and nothing else in this file changes it.
    Text3->setText(QStringLiteral("1"));
    // Passwords are typed masked; those of other programs are stored as entered (those programs need
    // them) and never loaded back.
    for (QLineEdit *secret : {Text19, Text7, Text61, Text66}) {
        secret->setEchoMode(QLineEdit::Password);
        secret->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    // The two camera password boxes take at most 6 characters.
    Text61->setMaxLength(6);
    Text66->setMaxLength(6);

    // Design state outside the administrator's view.
    for (QLineEdit *box : {Text1, Text8, Text9})
        box->setReadOnly(true);
    // eventFilter handles all three: it locks Combo4 outside the administrator's view, loads
    // another port row on Enter in Text13, and ends the string length test when Text23 loses
    // focus.
    Combo4->installEventFilter(this);
    Text13->installEventFilter(this);
    Text23->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &portt::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &portt::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &portt::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &portt::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &portt::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &portt::Command8_Click);
    connect(MSComm1, &SerialPortControl::OnComm, this, &portt::MSComm1_OnComm);
    // One handler per check box that needs one. Both the clicked signal and setTicked use it, so a
    // load runs the same interlocks as a click does.
    m_clickHandlers = {{Check3, &portt::Check3_Click},   {Check4, &portt::Check4_Click},
                       {Check9, &portt::Check9_Click},   {Check10, &portt::Check10_Click},
                       {Check16, &portt::Check16_Click}, {Check19, &portt::Check19_Click},
                       {Check20, &portt::Check20_Click}, {Check34, &portt::Check34_Click},
                       {Check35, &portt::Check35_Click}};
    for (auto it = m_clickHandlers.cbegin(); it != m_clickHandlers.cend(); ++it)
        connect(it.key(), &QCheckBox::clicked, this, it.value());
}
#undef AT
#undef UNKEPT

// ---- Activation and loading ----

void portt::Form_Activate()
{
    // Cleared first, so any early return below leaves it false, and UPDATE then refuses to save
    // boxes that were not all loaded.
    m_settingsLoaded = false;
    ApplyDisplaySettings(this, InputFontScope::ComboBoxesOnly);

    // An open weighing screen is closed whenever the panel becomes active.
    if (QWidget *weighing = Screens::existing("weightment"))
        MDIForm1::closeScreen(weighing);

    // Refilled on every activation, so a port that has appeared since the last one is listed.
    fillComPorts();
    // The grid is cleared each time and filled only when the authority allows it without asking.
    refreshUsers();
    // A logout leaves the panel open, so each activation asks again who is logged in.
    if (UserAccounts::administratorLoggedIn())
        enterAdministratorView();
    else if (m_administratorView)
        leaveAdministratorView();

    // The load stops at the first row it cannot read.
    if (!loadPortRow(QVariant(), false) || !loadFirstRow(smsSection).ok() || !loadFirstRow(usbSection).ok())
        return;
    // The general row is kept so that its ethernet switch can be read once the captions and the
    // weighbridge row have loaded.
    const Settings::Values general = loadFirstRow(generalSection);
    if (!general.ok() || !loadCaptions() || !loadFirstRow(weighbridgesSection).ok())
        return;
    // setTicked runs Check19_Click only when the tick changes, so an ethernet switch that was
    // already off would leave Text4 and Text5 as they were. They are disabled here in that case
    // too.
    if (!general.on(Other::ethernet))
        setEnabledWhite({Text4, Text5}, false);
    m_settingsLoaded = true;
}

void portt::Form_Deactivate()
{
    // Cleared on leaving; only the next complete activation sets it again.
    m_settingsLoaded = false;
    // The screen taken up next may need the port the test holds.
    endStringLengthTest();
}

void portt::closeEvent(QCloseEvent *event)
{
    // Closing the panel also lets go of the serial port the test may hold.
    endStringLengthTest();
    QWidget::closeEvent(event);
}

void portt::reportLoadFailure(const QString &what, const QString &error)
{
    // The shared wording of every load failure: the part that failed and the reason.
    boxes().message(QStringLiteral("The %1 could not be loaded: %2").arg(what, error), Dialogs::Icon::Exclamation);
}

void portt::fillComPorts()
{
    Combo1->clear();
    // Only COM1 to COM16 are probed; the ones that exist are listed as plain numbers.
    for (int n = 1; n <= 16; ++n) {
        if (ComPortExists(n))
            Combo1->addItem(QString::number(n));
    }
}

void portt::refreshUsers()
{
    // Cleared first, so a refused authority or a failed read leaves the grid empty.
    MSHFlexGrid1->setRowCount(0);
    if (!m_authority.allowsQuietlyNow())
        return;
    // A list that cannot be read shows no users, and says why.
    const auto listed = UserAccounts::listed();
    if (!listed.ok())
        reportLoadFailure(QStringLiteral("user list"), listed.error());
    const QStringList names = listed.valueOr({});
    MSHFlexGrid1->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        MSHFlexGrid1->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    // The first user is made current, so DELETE has a user to act on without a click.
    if (!names.isEmpty())
        MSHFlexGrid1->setCurrentCell(0, 0);
}

void portt::enterAdministratorView()
{
    // Remembered for the Combo4 lock in eventFilter, and for leaving the view on a later
    // activation.
    m_administratorView = true;
    MSHFlexGrid1->show();
    Frame2->show();
    // Only here do the port fields, the ID box and the three key boxes become editable.
    for (QLineEdit *box : {Text1, Text8, Text9, Text13, Text14, Text60, Text15})
        box->setReadOnly(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label17, Label19, Label23, Text14, Text60, Text15})
        w->show();
}

// Back to the design state: grid, user frame and keys hidden, port fields read-only.
void portt::leaveAdministratorView()
{
    m_administratorView = false;
    MSHFlexGrid1->hide();
    Frame2->hide();
    for (QLineEdit *box : {Text1, Text8, Text9})
        box->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Label17, Label19, Label23, Text14, Text60, Text15})
        w->hide();
}

bool portt::loadPortRow(const QVariant &id, bool withUnits)
{
    // A null ID reads the first port row; any other ID reads the row with that ID.
    const Settings::Values port = id.isNull() ? Settings::first<Port>() : Settings::row<Port>(id);
    if (!port.ok()) {
        // The first row at activation counts as a load failure; a typed ID gets its own message,
        // for example "There is no port row with ID 7."
        if (id.isNull())
            reportLoadFailure(QStringLiteral("port settings"),
                              port.failed() ? port.error() : QStringLiteral("there is no port row"));
        else
            boxes().message(port.failed() ? QStringLiteral("The port row could not be read: %1").arg(port.error())
                                          : QStringLiteral("There is no port row with ID %1.").arg(id.toString()),
                            Dialogs::Icon::Exclamation);
        return false;
    }
    // The ID box shows the ID of the row actually read, which is also the ID the save writes
    // under.
    Text13->setText(shown(port.id(), {}));
    showRow(port);
    // Remembered so that Text13_KeyPress can put the ID back after a failed load of another row.
    m_shownPortRow = Text13->text();
    // Activation loads the port row without units, since the general row loaded later shows them.
    // A chosen ID also shows the units of the general row with the same ID; if that row is
    // missing, the units stay as they were.
    if (!withUnits)
        return true;
    // The indicator's units belong to the weighbridge's own row of other, where there is one.
    if (const Settings::Values units = Settings::row<Other>(id); units.ok())
        showRow(units, true);
    return true;
}

Settings::Values portt::loadFirstRow(const Section &section)
{
    // Reads the table's first row, whatever its ID, and shows it only if it was read.
    Settings::Values row = Settings::first(*section.table);
    if (!row.ok())
        reportLoadFailure(section.what, row.failed() ? row.error() : section.missing);
    else
        showRow(row);
    // Returned whole, so the caller can test ok() and read values from it.
    return row;
}

bool portt::loadCaptions()
{
    const Settings::AllValues fld = Settings::every<Settings::Field>();
    // At least 17 rows are needed, one per caption row; any further rows are read but only the
    // first 17 are shown.
    if (!fld.ok() || fld.rows.size() < 17) {
        reportLoadFailure(QStringLiteral("field captions"),
                          fld.ok() ? QStringLiteral("fewer than 17 captions are stored") : fld.error);
        return false;
    }
    for (int row = 0; row < 17; ++row) {
        // A Null ID or a Null name shows "1".
        m_captionIds.at(row)->setText(shown(fld.rows.at(row).id(), QStringLiteral("1")));
        m_captions.at(row)->setText(fld.rows.at(row).text(Settings::Field::fieldname, QStringLiteral("1")));
    }
    return true;
}

void portt::showRow(const Settings::Values &row, bool unitsOnly)
{
    for (const Bound &b : std::as_const(m_settings)) {
        // A row fills only the settings of its own table, and unitsOnly narrows that to the ones
        // marked unit. For example, a general row read for another port ID updates only the three
        // unit options and the decimals box.
        if (b.setting->column.table == &row.table() && (!unitsOnly || b.setting->unit))
            showStored(b, row.value(b.setting->column));
    }
}

void portt::showStored(const Bound &b, const QVariant &value)
{
    switch (b.setting->rule) {
    case Setting::Tick: setTicked(static_cast<QCheckBox *>(b.control), Stored::isTrue(value)); break;
    case Setting::Option: setOption(static_cast<QRadioButton *>(b.control), Stored::isTrue(value)); break;
    // A Null shows "True", the same as a stored true.
    case Setting::TrueFalse:
        static_cast<QComboBox *>(b.control)->setCurrentText(
            value.isNull() || Stored::isTrue(value) ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    case Setting::Key: static_cast<QLineEdit *>(b.control)->setText(SettingsUpdate::keyText(value)); break;
    case Setting::Text:
    case Setting::Number: static_cast<QLineEdit *>(b.control)->setText(shown(value, b.setting->nullShows)); break;
    // A stored password is never shown; an empty box tells the save to keep it.
    case Setting::Secret: static_cast<QLineEdit *>(b.control)->clear(); break;
    }
    // Once the tick is loaded, the boxes it governs become editable and white, or read-only and
    // grey, to match its state. follows is given only for check boxes.
    if (!b.setting->follows.isEmpty()) {
        QList<QLineEdit *> follows;
        for (const QString &name : b.setting->follows)
            follows << findChild<QLineEdit *>(name);
        setEditable(follows, static_cast<QCheckBox *>(b.control)->isChecked());
    }
}

void portt::setTicked(QCheckBox *box, bool ticked)
{
    // No change means no handler. setChecked does not emit clicked, so the handler is run by hand,
    // and only when the tick actually changes.
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    runClickHandler(box);
}

void portt::runClickHandler(QCheckBox *box)
{
    // A box without a handler gets a null pointer from the map and is skipped.
    if (auto handler = m_clickHandlers.value(box))
        (this->*handler)();
}

void portt::setOption(QRadioButton *option, bool selected)
{
    // With auto-exclusive off, deselecting one option leaves the others as they are, so all three
    // may end up unselected.
    option->setChecked(selected);
    if (!selected)
        return;
    // Selecting one option clears the other two.
    for (QRadioButton *other : {Option1, Option2, Option3}) {
        if (other != option)
            other->setChecked(false);
    }
}

void portt::Option_Click()
{
    // Clicking the selected one keeps it selected.
    if (auto *option = qobject_cast<QRadioButton *>(sender()))
        setOption(option, true);
}

// ---- Saving ----

bool portt::take(const Bound &b, SettingsUpdate &update)
{
    const Settings::ColumnRef column = b.setting->column;
    // Each rule reads its control the way showStored filled it and adds the value to the update
    // for that setting's table. Only a TrueFalse text other than "True" or "False" returns false.
    // A Number box is passed on with its caption and empty rule, and the save asks the update's
    // isValid afterwards.
    switch (b.setting->rule) {
    case Setting::Tick:
    case Setting::Option: update.yesNo(column, static_cast<QAbstractButton *>(b.control)->isChecked()); break;
    case Setting::TrueFalse: {
        const QString choice = static_cast<QComboBox *>(b.control)->currentText();
        // The value is added even for an unexpected text; the false return makes the save refuse
        // before anything is written.
        update.yesNo(column, choice == QLatin1String("True"));
        return choice == QLatin1String("True") || choice == QLatin1String("False");
    }
    case Setting::Key: update.key(column, static_cast<QLineEdit *>(b.control)->text()); break;
    case Setting::Text: update.text(column, static_cast<QLineEdit *>(b.control)->text()); break;
    case Setting::Secret:
        // A password box left empty keeps the stored password.
        if (const QString typed = static_cast<QLineEdit *>(b.control)->text(); !typed.isEmpty())
            update.text(column, typed);
        break;
    case Setting::Number:
        update.whole(column, static_cast<QLineEdit *>(b.control)->text(), b.setting->caption, b.setting->empty);
        break;
    }
    return true;
}

void portt::Command1_Click()
{
    // The port row may be the one the test reads: it is let go before the row is stored.
    endStringLengthTest();
    // Checked after the port is let go, so even a refused click ends the test.
    if (!m_authority.allowsNow())
        return;
    // A load that stopped left boxes at their design values; they must not overwrite what is stored.
    if (!m_settingsLoaded) {
        boxes().message(QStringLiteral("The settings were not loaded completely, so nothing was updated. "
                                       "Open the control panel again and repeat the change."),
                        Dialogs::Icon::Exclamation);
        return;
    }
    // The port and general rows are written under the ID shown in Text13, and the other three
    // under the hidden station row in Text3.
    const std::optional<int> rowId = SettingsUpdate::wholeNumber(Text13->text());
    const std::optional<int> stationRow = SettingsUpdate::wholeNumber(Text3->text());
    if (!rowId || !stationRow) {
        boxes().message(QStringLiteral("ID must be a whole number."), Dialogs::Icon::Exclamation);
        return;
    }

    // One update of each row: the port and general rows of the ID shown, the others of the station's row.
    SettingsUpdate port = SettingsUpdate::of<Port>();
    SettingsUpdate sms = SettingsUpdate::of<Sms>();
    SettingsUpdate usb = SettingsUpdate::of<Settings::Usb>();
    SettingsUpdate general = SettingsUpdate::of<Other>();
    SettingsUpdate multi = SettingsUpdate::of<Settings::MultiWeigh>();
    // Each table used in settings() maps to its update; a table missing here would hand take a
    // null pointer.
    const QHash<const Settings::Table *, SettingsUpdate *> updates{{&Settings::tableOf(Port{}), &port},
                                                                   {&Settings::tableOf(Sms{}), &sms},
                                                                   {&Settings::tableOf(Settings::Usb{}), &usb},
                                                                   {&Settings::tableOf(Other{}), &general},
                                                                   {&Settings::tableOf(Settings::MultiWeigh{}),
                                                                    &multi}};
    QString refusal;
    for (const Bound &b : std::as_const(m_settings)) {
        // Every setting is taken even after a refusal; only the first refusal's text is kept, for
        // example "RTSE must be True or False."
        if (!take(b, *updates.value(b.setting->column.table)) && refusal.isEmpty())
            refusal = QStringLiteral("%1 must be True or False.").arg(b.setting->caption);
    }
    std::vector<std::pair<SettingsUpdate, int>> captions;
    // One update per caption row, written under the ID its box shows. A non-whole ID stops the
    // save at once and names the row counted from 1, so index 0 is "field row 1".
    for (int row = 0; row < 17; ++row) {
        SettingsUpdate caption = SettingsUpdate::of<Settings::Field>();
        caption.text(Settings::Field::fieldname, m_captions.at(row)->text());
        const std::optional<int> id = SettingsUpdate::wholeNumber(m_captionIds.at(row)->text());
        if (!id) {
            boxes().message(QStringLiteral("The ID of field row %1 must be a whole number.").arg(row + 1),
                            Dialogs::Icon::Exclamation);
            return;
        }
        captions.emplace_back(caption, *id);
    }

    // Every value is checked before anything is written.
    for (const SettingsUpdate *u : {&port, &sms, &general}) {
        // In settings() the USB and weighbridge updates hold only ticks, so only the port, SMS and
        // general updates are validated.
        if (refusal.isEmpty() && !u->isValid())
            refusal = u->error();
    }
    // The port row must exist before anything is written; the other rows are not looked up first.
    if (refusal.isEmpty()) {
        const Settings::Values exists = Settings::row<Port>(*rowId);
        if (exists.failed())
            refusal = exists.error();
        else if (!exists.found())
            refusal = QStringLiteral("There is no port row with ID %1.").arg(*rowId);
    }
    if (!refusal.isEmpty()) {
        boxes().message(refusal + QStringLiteral(" Nothing was updated."), Dialogs::Icon::Exclamation);
        return;
    }

    // One step: every row or none, told once it is over, so that no box waits with the database taken.
    QString failure;
    {
        Sql::Transaction tx;
        // If the transaction does not start, failure is set and none of the updates below run.
        failure = tx.isActive() ? QString() : tx.error();
        // The writing order is port, weighbridge, SMS, USB camera and general, then the 17
        // captions; the first failure skips everything after it.
        for (const auto &[update, id] :
             {std::pair{&port, *rowId}, std::pair{&multi, *stationRow}, std::pair{&sms, *stationRow},
              std::pair{&usb, *stationRow}, std::pair{&general, *rowId}}) {
            if (failure.isEmpty()) {
                const SqlResult r = update->run(id);
                if (!r.ok)
                    failure = r.error;
            }
        }
        for (const auto &[caption, id] : captions) {
            if (failure.isEmpty()) {
                const SqlResult r = caption.run(id);
                if (!r.ok)
                    failure = r.error;
            }
        }
        // Committed only when every update has run; any failure leaves the block without a commit.
        if (failure.isEmpty() && !tx.commit())
            failure = tx.error();
    }
    if (!failure.isEmpty()) {
        boxes().message(QStringLiteral("The settings were not updated: %1").arg(failure), Dialogs::Icon::Critical);
        return;
    }
    // The indicator keeps the cut it read when it opened, until told.
    IndicatorLink::settingsSaved();
    boxes().message(QStringLiteral("Port Setting Updated Successfully"));
}

// ---- Users ----

bool portt::administratorNow()
{
    // The login is asked each time, rather than the view the panel shows.
    if (UserAccounts::administratorLoggedIn())
        return true;
    boxes().message(QStringLiteral("Only the administrator can add or delete users. Nothing was changed."),
                    Dialogs::Icon::Exclamation);
    return false;
}

void portt::Command3_Click()
{
    if (!administratorNow())
        return;
    // The rights follow the order of check boxes 38 to 45: report, delete, unlock, ticket
    // settings, masters, change password, control panel, display settings.
    const UserAccounts::Rights rights{Check38->isChecked(), Check39->isChecked(), Check40->isChecked(),
                                      Check41->isChecked(), Check42->isChecked(), Check43->isChecked(),
                                      Check44->isChecked(), Check45->isChecked()};
    const Result<UserAccounts::Created> created = BusyCursor::during(
        [&] { return UserAccounts::create(Text16->text(), Text19->text(), rights); });
    if (!created.ok()) {
        boxes().message(QStringLiteral("The user was not created: %1").arg(created.error()), Dialogs::Icon::Critical);
        return;
    }
    // A read error has been shown above. Here the result says whether the name was empty, already
    // taken, or the user was created; only a created user refreshes the grid.
    switch (*created) {
    case UserAccounts::Created::EmptyName:
        boxes().message(QStringLiteral("Enter a user name."), Dialogs::Icon::Exclamation);
        return;
    case UserAccounts::Created::Exists:
        boxes().message(QStringLiteral("USER ALREADY EXIST CHOOSE ANOTHER"), Dialogs::Icon::Information);
        return;
    case UserAccounts::Created::Yes: break;
    }
    boxes().message(QStringLiteral("NEW USER CREATED"), Dialogs::Icon::Information);
    refreshUsers();
}

void portt::Command4_Click()
{
    if (!administratorNow())
        return;
    // The current grid row names the user; it is null, for example, when the list is empty.
    QTableWidgetItem *current = MSHFlexGrid1->currentItem();
    if (!current) {
        boxes().message(QStringLiteral("Select a user to delete."), Dialogs::Icon::Exclamation);
        return;
    }
    const Result<void> removed = UserAccounts::remove(current->text());
    if (!removed.ok()) {
        boxes().message(QStringLiteral("The user was not deleted: %1").arg(removed.error()), Dialogs::Icon::Critical);
        return;
    }
    boxes().message(QStringLiteral("User Deleted"));
    refreshUsers();
}

// ---- String-length test ----

void portt::Command5_Click()
{
    // A running test is ended first, so the port opens again with the settings now in the boxes.
    endStringLengthTest();
    const std::optional<int> portNo = SettingsUpdate::wholeNumber(Text1->text());
    const std::optional<int> threshold = SettingsUpdate::wholeNumber(Text8->text());
    const QString rts = Combo4->currentText();
    QString refusal;
    // Checks in order and keeps the first refusal: port number, then threshold, then the RTSE
    // choice.
    if (!portNo)
        refusal = QStringLiteral("COM PORT NO: must be a whole number.");
    else if (!threshold)
        refusal = QStringLiteral("RTH must be a whole number.");
    else if (rts != QLatin1String("True") && rts != QLatin1String("False"))
        refusal = QStringLiteral("RTSE must be True or False.");
    if (refusal.isEmpty()) {
        MSComm1->setCommPort(*portNo);
        MSComm1->setRThreshold(*threshold);
        MSComm1->setRTSEnable(rts == QLatin1String("True"));
        MSComm1->setSettings(Text9->text());
        // A failed open shows the port's own error text.
        if (!MSComm1->setPortOpen(true))
            refusal = MSComm1->error();
        else
            MSComm1->discardInput();   // a backlog on the line is no frame's length
    }
    if (!refusal.isEmpty())
        boxes().message(QStringLiteral("The string length test did not start: %1").arg(refusal),
                        Dialogs::Icon::Exclamation);
}

void portt::MSComm1_OnComm()
{
    // A threshold of 0 asks for no receive events.
    if (MSComm1->CommEvent() != SerialPortControl::Received || MSComm1->RThreshold() <= 0)
        return;
    // Takes what Input() returns as one frame and measures it without leading and trailing spaces.
    // For example, "  ab \r" is measured from index 2 to the end and gives 4, since the line end
    // is kept.
    QString frame = QString::fromLatin1(MSComm1->Input());
    // Only spaces are taken off; a line end after the frame counts.
    qsizetype from = 0;
    qsizetype to = frame.size();
    while (from < to && frame.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && frame.at(to - 1) == QLatin1Char(' '))
        --to;
    // The measured length goes into the String length box, where the save takes it from.
    Text23->setText(QString::number(to - from));
    // One reading is the test's answer; the port goes back to the indicator's own screen.
    endStringLengthTest();
}

void portt::Text23_LostFocus() { endStringLengthTest(); }

// Closes the port only when it is open, so calling this while no test runs does nothing.
void portt::endStringLengthTest()
{
    if (MSComm1->PortOpen())
        MSComm1->setPortOpen(false);
}

// ---- Another port row by its ID ----

void portt::Text13_KeyPress()
{
    // Text that is not a whole number becomes ID 1; for example, "x" loads row 1.
    if (!SettingsUpdate::wholeNumber(Text13->text()))
        Text13->setText(QStringLiteral("1"));
    const int id = *SettingsUpdate::wholeNumber(Text13->text());
    // On a missing row the boxes keep the row they show, and the ID box names it again.
    const QString shownRow = m_shownPortRow;
    if (!loadPortRow(id, true))
        Text13->setText(shownRow);
}

// ---- Help pictures ----

void portt::Command6_Click()
{
    // The button's caption tells the state: "view example" shows the picture and becomes "close
    // example", which hides it again.
    const bool show = Command6->text() == QLatin1String("view example");
    Picture1->setVisible(show);
    // Raised above the boxes it is placed over.
    Picture1->raise();
    Command6->setText(show ? QStringLiteral("close example") : QStringLiteral("view example"));
}

void portt::Command8_Click()
{
    // The same toggle by caption for the e-mail help: "email help" shows it and "close" hides it.
    const bool show = Command8->text() == QLatin1String("email help");
    Picture2->setVisible(show);
    Picture2->raise();
    Command8->setText(show ? QStringLiteral("close") : QStringLiteral("email help"));
}

// ---- Option interlocks ----

void portt::Check3_Click() {}

// Pre Printed and Plain Paper exclude each other. Ticking one unticks the other, whose own handler
// then finds it unticked and does nothing.
void portt::Check10_Click()
{
    if (Check10->isChecked())
        setTicked(Check9, false);
}

void portt::Check9_Click()
{
    if (Check9->isChecked())
        setTicked(Check10, false);
}

void portt::Check16_Click()
{
    // An image on the slip needs at least one camera: the USB camera or either IP camera.
    if (!Check4->isChecked() && !Check34->isChecked() && !Check35->isChecked()) {
        boxes().message(QStringLiteral("No Camera is Activated.Select any Camera Above"));
        Check16->setChecked(false);
    }
}

void portt::Check4_Click()
{
    // The USB camera and the IP cameras exclude each other, so the box that was just ticked is
    // unticked again.
    if (Check34->isChecked() || Check35->isChecked()) {
        boxes().message(QStringLiteral("You have selected CCTV IP Camera Please Deselect CCTV IP Camera First"));
        Check4->setChecked(false);
    }
}

void portt::Check34_Click()
{
    // The same rule from the IP camera's side; on a refusal its boxes keep their state.
    if (Check4->isChecked()) {
        boxes().message(QStringLiteral("You have selected USB Camera Please Deselect USB Camera First"));
        Check34->setChecked(false);
        return;
    }
    // The camera's address, user name, password and port boxes follow the tick.
    setEditable({Text63, Text62, Text61, Text67}, Check34->isChecked());
}

void portt::Check35_Click()
{
    if (Check4->isChecked()) {
        boxes().message(QStringLiteral("You have selected USB Camera Please Deselect USB Camera First"));
        Check35->setChecked(false);
        return;
    }
    setEditable({Text64, Text65, Text66, Text68}, Check35->isChecked());
}

void portt::Check19_Click()
{
    const bool ethernet = Check19->isChecked();
    // Ethernet disables the serial port boxes, the ID box and two of the key boxes, and enables
    // its own start and end boxes; unticking does the reverse.
    setEnabledWhite({Text1, Text8, Text9, Text13, Text14, Text15, Combo4, Text21, Text22, Text23}, !ethernet);
    setEnabledWhite({Text4, Text5}, ethernet);
}

void portt::Check20_Click()
{
    // The SMS service over the internet cannot be ticked while the GSM SIM card is active; its
    // boxes then follow the cleared tick.
    if (Check3->isChecked()) {
        boxes().message(QStringLiteral("GSM SMS IS ACTIVE PLEASE DEACTIVATE GSM"));
        Check20->setChecked(false);
    }
    setEditable({Text10, Text7, Text6}, Check20->isChecked());
}

// ---- Keys and focus ----

bool portt::eventFilter(QObject *watched, QEvent *event)
{
    // Outside the administrator's view Combo4 takes no input; other events, such as painting, pass
    // on.
    if (watched == Combo4 && !m_administratorView) {
        // Locked outside the administrator's view: no keys, wheel or list.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: return true;
        default: break;
        }
    }
    if (watched == Text13 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the ID box loads that port row and is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text13_KeyPress();
            return true;
        }
    }
    if (watched == Text23 && event->type() == QEvent::FocusOut) {
        // Switching to another program or a box is no loss of focus within the panel.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Any other reason, such as Tab to the next box or a mouse click, ends the test.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Text23_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}
