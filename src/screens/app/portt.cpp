#include "screens/app/portt.h"

#include "db/Sql.h"
#include "domain/app/UserAccounts.h"
#include "domain/app/UserLogin.h"
#include "domain/devices/SerialPortControl.h"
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

namespace {
constexpr int boxHeight = 315;
const QColor lightGrey(192, 192, 192);
const QColor white(255, 255, 255);

void setGeometryInTwips(QWidget *w, int left, int top, int width, int height)
{
    Twips::place(w, left, top, width, height);
}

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

const QString portExample = QStringLiteral(
    "Example: the indicator sends  =+.(12345)kg;..=\n"
    "The weight begins at the 5th character: Start String = 5\n"
    "The weight has 5 digits: End String = 5\n"
    "The whole frame has 16 characters: String length = 16\n"
    "If the weight blinks on the weighing screen, use a shorter String length, leaving out the blanks at "
    "the start and end of the frame.");
const QString emailHelp = QStringLiteral(
    "Slips are e-mailed through the mail program of this machine (sendmail); set it up before ticking "
    "EMAIL USING MS OUTLOOK.\n"
    "RECEIVER EMAIL: the address every slip with both weights is sent to.\n"
    "EMAIL SUBJECT: the slip number is added after it.");

// The columns of other in the order the load puts them into their controls; "#camera1" and
// "#camera2" are the points where the IP-camera boxes take the state of their camera's box.
const char *const loadOrder[] = {
    "gwkey", "twkey", "unlock", "company", "addr", "ton", "kggm", "revstring", "nodecimal", "p1", "p2",
    "transport", "challan", "source", "destination", "inout", "bags", "camimg", "royalty", "usecharge",
    "allowexcel", "barcode", "usetot", "rfid", "ethernet", "adfield1", "adfield2", "adfield3", "adfield4",
    "adfield5", "adfield6", "actemail", "usecredit", "chdb", "vehtyp", "usesap", "useaudio", "ipcam", "axle",
    "#camera1", "ipcamadd", "ipcamport", "ipcamuse", "ipcampas", "ipcam2", "autotare", "#camera2", "ipcamadd2",
    "ipcamport2", "ipcamuse2", "ipcampas2", "estart", "eend", "email", "subject"};

// The columns of other in the order of the save.
const char *const saveOrder[] = {
    "transport", "challan", "source", "destination", "inout", "bags", "royalty", "gwkey", "twkey", "unlock",
    "company", "addr", "ton", "kggm", "revstring", "p1", "p2", "usecharge", "allowexcel", "camimg", "barcode",
    "usetot", "rfid", "ethernet", "estart", "eend", "adfield1", "adfield2", "adfield3", "adfield4", "adfield5",
    "adfield6", "actemail", "email", "subject", "usecredit", "chdb", "vehtyp", "usesap", "useaudio", "ipcam",
    "ipcamport", "ipcamadd", "ipcamuse", "ipcampas", "ipcam2", "ipcamport2", "ipcamadd2", "ipcamuse2",
    "ipcampas2", "autotare", "axle", "nodecimal"};
}

portt::portt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("portt"));
    setWindowTitle(QStringLiteral("CONTROL PANEL"));
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSizeF(8.25);
    setFont(design);
    build();
    buildFieldMap();
    // Another child window becoming active deactivates the panel; a box it shows does not.
    connect(MDIForm1::instance(), &MDIForm1::screenActivated, this, [this](QWidget *screen) {
        if (screen != this)
            Form_Deactivate();
    });
}

portt *portt::showInMainWindow()
{
    portt *screen = Screens::get<portt>();
    MDIForm1::instance()->showChild(screen);
    return screen;
}

QCheckBox *portt::check(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    setGeometryInTwips(box, left, top, width, height);
    return box;
}

QLineEdit *portt::text(const QString &name, int left, int top, int width, int height)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    setGeometryInTwips(box, left, top, width, height);
    return box;
}

QLabel *portt::label(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *l = new QLabel(caption, this);
    l->setObjectName(name);
    setGeometryInTwips(l, left, top, width, height);
    return l;
}

void portt::build()
{
    resize(Twips::toPixels(19200), Twips::toPixels(10560));
    QFont bold = font();
    bold.setBold(true);

    // Indicator port row
    Label14 = label(QStringLiteral("Label14"), QStringLiteral("ID 1,2,3 can be used for weighbridge ID 4 is assign for RFID"),
                    7200, 0, 6000);
    label(QStringLiteral("Label18"), QStringLiteral("ID"), 5280, 0, 420);
    Text13 = text(QStringLiteral("Text13"), 5760, 0, 615);
    label(QStringLiteral("Label1"), QStringLiteral("COM PORT NO:"), 120, 210, 1320, 270);
    Text1 = text(QStringLiteral("Text1"), 1440, 210, 615, 270);
    label(QStringLiteral("Label11"), QStringLiteral("RTH"), 120, 480, 1320);
    Text8 = text(QStringLiteral("Text8"), 1440, 480, 615);
    label(QStringLiteral("Label12"), QStringLiteral("RTSE"), 120, 840, 1320);
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->addItems({QStringLiteral("True"), QStringLiteral("False")});
    setGeometryInTwips(Combo4, 1440, 840, 1215, boxHeight);
    label(QStringLiteral("Label13"), QStringLiteral("SETTING"), 120, 1200, 1320);
    Text9 = text(QStringLiteral("Text9"), 1440, 1200, 1815);
    label(QStringLiteral("Label25"), QStringLiteral("Start String"), 120, 1680, 960);
    Text21 = text(QStringLiteral("Text21"), 1080, 1680, 615);
    label(QStringLiteral("Label24"), QStringLiteral("End String"), 1800, 1680, 840);
    Text22 = text(QStringLiteral("Text22"), 2640, 1680, 615);
    label(QStringLiteral("Label34"), QStringLiteral("String length"), 0, 2160, 1080);
    Text23 = text(QStringLiteral("Text23"), 1080, 2160, 615);
    QLabel *comPorts = label(QStringLiteral("Label46"), QStringLiteral("Available Com Ports"), 2160, 0, 1800, 240);
    comPorts->setFont(bold);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(bold);
    setGeometryInTwips(Combo1, 2280, 240, 975, boxHeight);
    Command5 = new QPushButton(QStringLiteral("Check String Length"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    setGeometryInTwips(Command5, 1800, 2160, 1695, 375);
    Command6 = new QPushButton(QStringLiteral("view example"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    setGeometryInTwips(Command6, 1800, 2640, 1695, 375);
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    setGeometryInTwips(Picture1, 1560, 2640 + 420, 7200, 1800);
    auto *example = new QLabel(portExample, Picture1);
    example->setWordWrap(true);
    (new QVBoxLayout(Picture1))->addWidget(example);
    Picture1->hide();
    MSComm1 = new SerialPortControl(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));

    // Ethernet indicator
    Check19 = check(QStringLiteral("Check19"), QStringLiteral("USE ETHERNET PORT"), 240, 3120, 3000);
    Check19->setFont(bold);
    label(QStringLiteral("Label5"), QStringLiteral("Start String"), 120, 3360, 960);
    Text4 = text(QStringLiteral("Text4"), 1080, 3360, 615);
    label(QStringLiteral("Label6"), QStringLiteral("End String"), 1800, 3360, 840);
    Text5 = text(QStringLiteral("Text5"), 2640, 3360, 615);

    // Keys, name and address
    Label17 = label(QStringLiteral("Label17"), QStringLiteral("Set Key for Manual Gross Weight:"), 3270, 480, 2490);
    Text14 = text(QStringLiteral("Text14"), 5760, 480, 615);
    Label23 = label(QStringLiteral("Label23"), QStringLiteral("Set Key for Manual Tare Weight:"), 7200, 480, 2400);
    Text60 = text(QStringLiteral("Text60"), 9720, 480, 615);
    Label19 = label(QStringLiteral("Label19"), QStringLiteral("Set Key To Display Unlock box"), 3360, 840, 2400);
    Text15 = text(QStringLiteral("Text15"), 5760, 840, 615);
    for (QWidget *w : std::initializer_list<QWidget *>{Label17, Text14, Label23, Text60, Label19, Text15})
        w->hide();
    label(QStringLiteral("Label21"), QStringLiteral("Weighbridge Name"), 3360, 1200, 2400);
    Text17 = text(QStringLiteral("Text17"), 5760, 1200, 3000);
    label(QStringLiteral("Label22"), QStringLiteral("Weighbridge Address"), 3360, 1560, 2400, 240);
    Text18 = text(QStringLiteral("Text18"), 5760, 1560, 3000);

    // Printer, axle and units
    QLabel *printer = label(QStringLiteral("Label33"), QStringLiteral("Printer Settings"), 360, 3840, 2400, 240);
    printer->setFont(bold);
    Check9 = check(QStringLiteral("Check9"), QStringLiteral("Pre Printed "), 360, 4080, 2400);
    Check10 = check(QStringLiteral("Check10"), QStringLiteral("Plain Paper"), 360, 4320, 2400);
    Check37 = check(QStringLiteral("Check37"), QStringLiteral("USE SOFTWARE IN AXLE WEIGHING SYSTEM"), 360, 4800, 3240, 480);
    Check37->setFont(bold);
    QLabel *units = label(QStringLiteral("Label30"), QStringLiteral("UNIT SETTINGS"), 240, 5280, 2280, 240);
    units->setFont(bold);
    Option1 = new QRadioButton(QStringLiteral("USE IN TONNES"), this);
    Option2 = new QRadioButton(QStringLiteral("USE IN KG AND GRAMS"), this);
    Option3 = new QRadioButton(QStringLiteral("REVERSE STRING"), this);
    int optionTop[] = {5520, 5760, 6120};
    int n = 0;
    for (QRadioButton *option : {Option1, Option2, Option3}) {
        option->setObjectName(QStringLiteral("Option%1").arg(n + 1));
        option->setAutoExclusive(false);   // the panel keeps the group itself: none may be selected
        setGeometryInTwips(option, 240, optionTop[n++], 2280, 240);
        connect(option, &QRadioButton::clicked, this, &portt::Option_Click);
    }
    label(QStringLiteral("Label47"), QStringLiteral("Decmials"), 2520, 5520 - 60, 960, 300);
    Text69 = text(QStringLiteral("Text69"), 2520, 5760, 615);

    // Field captions
    QLabel *fields = label(QStringLiteral("Label39"), QStringLiteral("FIELD SETTINGS"), 3600, 1800, 2160, 240);
    fields->setFont(bold);
    const char *const idNames[] = {"Text45", "Text44", "Text43", "Text42", "Text41", "Text40",
                                   "Text51", "Text50", "Text49", "Text48", "Text47", "Text11",
                                   "Text12", "Text24", "Text25", "Text26", "Text46"};
    const char *const captionNames[] = {"Text33", "Text28", "Text29", "Text30", "Text31", "Text32",
                                        "Text39", "Text38", "Text37", "Text36", "Text35", "Text27",
                                        "Text34", "Text52", "Text53", "Text54", "Text55"};
    const char *const useLabels[] = {"Label10", "Label9", "Label8", "Label37", "Label28", "Label38"};
    const char *const useChecks[] = {"Check26", "Check25", "Check24", "Check23", "Check22", "Check21"};
    QFont fieldFont(QStringLiteral("MS Sans Serif"), 12);
    fieldFont.setBold(true);
    QList<QCheckBox *> useBoxes;
    for (int row = 0; row < 17; ++row) {
        const int top = 2040 + 480 * row;
        QLineEdit *id = text(QString::fromLatin1(idNames[row]), 3600, top, 420);
        id->setReadOnly(true);
        id->setFont(fieldFont);
        QLineEdit *caption = text(QString::fromLatin1(captionNames[row]), 4080, top, 3255);
        caption->setFont(fieldFont);
        setGeometryInTwips(id, 3600, top, 420, 420);
        setGeometryInTwips(caption, 4080, top, 3255, 420);
        m_captionIds << id;
        m_captions << caption;
        if (row >= 11) {
            label(QString::fromLatin1(useLabels[row - 11]), QStringLiteral("Use?"), 7440, top + 60, 480);
            useBoxes << check(QString::fromLatin1(useChecks[row - 11]), QStringLiteral("YES"), 7920, top + 60, 800);
        }
    }
    Text45 = m_captionIds[0]; Text44 = m_captionIds[1]; Text43 = m_captionIds[2]; Text42 = m_captionIds[3];
    Text41 = m_captionIds[4]; Text40 = m_captionIds[5]; Text51 = m_captionIds[6]; Text50 = m_captionIds[7];
    Text49 = m_captionIds[8]; Text48 = m_captionIds[9]; Text47 = m_captionIds[10]; Text11 = m_captionIds[11];
    Text12 = m_captionIds[12]; Text24 = m_captionIds[13]; Text25 = m_captionIds[14]; Text26 = m_captionIds[15];
    Text46 = m_captionIds[16];
    Text33 = m_captions[0]; Text28 = m_captions[1]; Text29 = m_captions[2]; Text30 = m_captions[3];
    Text31 = m_captions[4]; Text32 = m_captions[5]; Text39 = m_captions[6]; Text38 = m_captions[7];
    Text37 = m_captions[8]; Text36 = m_captions[9]; Text35 = m_captions[10]; Text27 = m_captions[11];
    Text34 = m_captions[12]; Text52 = m_captions[13]; Text53 = m_captions[14]; Text54 = m_captions[15];
    Text55 = m_captions[16];
    Check26 = useBoxes[0]; Check25 = useBoxes[1]; Check24 = useBoxes[2];
    Check23 = useBoxes[3]; Check22 = useBoxes[4]; Check21 = useBoxes[5];

    // Feature switches
    Check1 = check(QStringLiteral("Check1"), QStringLiteral("USE ROYALTY"), 8880, 1680);
    Check5 = check(QStringLiteral("Check5"), QStringLiteral("USE CHARGES?"), 8880, 2280);
    Check12 = check(QStringLiteral("Check12"), QStringLiteral("ALLOW MS EXCEL REPORT"), 8880, 2640);
    Check2 = check(QStringLiteral("Check2"), QStringLiteral("USE TWO WEIGHBRIDGES"), 8880, 3000, 2880);
    Check3 = check(QStringLiteral("Check3"), QStringLiteral("ACTIVATE GSM SMS-SIM CARD"), 8880, 3360, 2880);
    label(QStringLiteral("Label3"), QStringLiteral("SMS PORT NO:"), 11760, 3360, 1200);
    Text2 = text(QStringLiteral("Text2"), 12960, 3240, 495);
    Check4 = check(QStringLiteral("Check4"), QStringLiteral("ACTIVATE USB CAMERA"), 8880, 3720);
    Check6 = check(QStringLiteral("Check6"), QStringLiteral("USE TRANSPORTER AND TRANSPORT MASTER"), 8880, 4080);
    Check7 = check(QStringLiteral("Check7"), QStringLiteral("USE CHALLAN NO./LPO NO."), 8880, 4440);
    Check11 = check(QStringLiteral("Check11"), QStringLiteral("USE SOURCE/SITE AND SOURCE MASTER"), 8880, 4800);
    Check13 = check(QStringLiteral("Check13"), QStringLiteral("USE DESTINATION AND DESTINATION MASTER"), 8880, 5160);
    Check14 = check(QStringLiteral("Check14"), QStringLiteral("USE IN/OUT FIELD"), 8880, 5520);
    Check15 = check(QStringLiteral("Check15"), QStringLiteral("USE Bags"), 8880, 5880);
    Check16 = check(QStringLiteral("Check16"), QStringLiteral("INCLUDE CAMERA IMAGE IN TICKET/SLIP "), 8880, 6240);
    Check8 = check(QStringLiteral("Check8"), QStringLiteral("USE GROSS WEIGHT BARCODE(CODE 39)"), 8880, 6600);
    Check17 = check(QStringLiteral("Check17"), QStringLiteral("USE AMOUNT CALCULATION(AMOUNT=TONS*RATE)"), 8880, 6960);
    Check18 = check(QStringLiteral("Check18"), QStringLiteral("USE RFID TAG"), 8880, 7320);
    Check28 = check(QStringLiteral("Check28"), QStringLiteral("EMAIL USING MS OUTLOOK"), 8880, 9120, 2520);
    label(QStringLiteral("Label15"), QStringLiteral("RECEIVER EMAIL "), 8880, 9480, 1560);
    Text58 = text(QStringLiteral("Text58"), 10440, 9480, 3000);
    label(QStringLiteral("Label16"), QStringLiteral("EMAIL SUBJECT "), 8880, 9840, 1560);
    Text59 = text(QStringLiteral("Text59"), 10440, 9840, 3000);
    Check36 = check(QStringLiteral("Check36"), QStringLiteral("USE AUTO TARE WEIGHT"), 13560, 1560);
    Check29 = check(QStringLiteral("Check29"), QStringLiteral("USE PRE PAID SYSTEM"), 13560, 1800);
    Check30 = check(QStringLiteral("Check30"), QStringLiteral("USE CASH/DEBIT SYSTEM"), 13560, 2040);
    Check31 = check(QStringLiteral("Check31"), QStringLiteral("USE VEHICLE TYPE"), 13560, 2280);
    Check32 = check(QStringLiteral("Check32"), QStringLiteral("INTEGRATE DATA WITH SAP USING SAP.XLS FILE"), 13560, 2520);
    Check33 = check(QStringLiteral("Check33"),
                    QStringLiteral("USE AUDIO SYSTEM(Put your audio.mp3 file in software folder before enabling this feature)"),
                    13560, 3120, 4920, 480);
    Command1 = new QPushButton(QStringLiteral("UPDATE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    setGeometryInTwips(Command1, 12240, 8160, 1455, 495);
    Command8 = new QPushButton(QStringLiteral("email help"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    setGeometryInTwips(Command8, 11520, 9120, 1215, 315);
    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    setGeometryInTwips(Picture2, 8880, 7680, 7200, 1400);
    auto *help = new QLabel(emailHelp, Picture2);
    help->setWordWrap(true);
    (new QVBoxLayout(Picture2))->addWidget(help);
    Picture2->hide();

    // Users
    Frame2 = new QGroupBox(QStringLiteral("CREATE NEW USER"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    setGeometryInTwips(Frame2, 14040, 6360, 4980, 2460);
    auto inFrame = [this](QWidget *w, int left, int top, int width, int height) {
        w->setParent(Frame2);
        setGeometryInTwips(w, left, top, width, height);
    };
    auto *userLabel = new QLabel(QStringLiteral("USERNAME"));
    userLabel->setObjectName(QStringLiteral("Label20"));
    inFrame(userLabel, 120, 240, 1200, boxHeight);
    Text16 = new QLineEdit;
    Text16->setObjectName(QStringLiteral("Text16"));
    inFrame(Text16, 1320, 240, 2880, boxHeight);
    auto *passwordLabel = new QLabel(QStringLiteral("PASSWORD"));
    passwordLabel->setObjectName(QStringLiteral("Label29"));
    inFrame(passwordLabel, 120, 600, 1200, boxHeight);
    Text19 = new QLineEdit;
    Text19->setObjectName(QStringLiteral("Text19"));
    Text19->setEchoMode(QLineEdit::Password);
    Text19->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    inFrame(Text19, 1320, 600, 2880, boxHeight);
    const char *const rightCaptions[] = {"Allow Report", "Allow Delete", "Allow Unlock to Modify Ticket",
                                         "Allow Ticket Settings", "Allow Masters", "Allow To Change Password",
                                         "Access Control Panel", "Allow Display Settings"};
    QList<QCheckBox *> rights;
    for (int i = 0; i < 8; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(rightCaptions[i]));
        box->setObjectName(QStringLiteral("Check%1").arg(38 + i));
        inFrame(box, 120 + (i % 2) * 2445, 1000 + (i / 2) * 255, i % 2 ? 2355 : 2445, 255);
        rights << box;
    }
    Check38 = rights[0]; Check39 = rights[1]; Check40 = rights[2]; Check41 = rights[3];
    Check42 = rights[4]; Check43 = rights[5]; Check44 = rights[6]; Check45 = rights[7];
    Command3 = new QPushButton(QStringLiteral("CREATE"));
    Command3->setObjectName(QStringLiteral("Command3"));
    inFrame(Command3, 1320, 2040, 1215, 330);
    Command4 = new QPushButton(QStringLiteral("DELETE"));
    Command4->setObjectName(QStringLiteral("Command4"));
    inFrame(Command4, 2640, 2040, 1215, 330);
    Frame2->hide();
    MSHFlexGrid1 = new QTableWidget(0, 1, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("USER NAME")});
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    setGeometryInTwips(MSHFlexGrid1, 14040, 8880, 4980, 1560);
    MSHFlexGrid1->hide();

    // Never shown; kept so that a save writes back what was loaded.
    Check20 = check(QStringLiteral("Check20"), QStringLiteral("Use Mobile SMS Service Using API Over internet"), 8880, 7680);
    label(QStringLiteral("Label7"), QStringLiteral("Enter SMS Username:"), 9600, 8040)->hide();
    Text10 = text(QStringLiteral("Text10"), 11040, 8040, 1815);
    label(QStringLiteral("Label26"), QStringLiteral("Enter SMS Password:"), 9600, 8400)->hide();
    Text7 = text(QStringLiteral("Text7"), 11040, 8400, 1815);
    label(QStringLiteral("Label27"), QStringLiteral("Enter SENDER ID:"), 9600, 8760)->hide();
    Text6 = text(QStringLiteral("Text6"), 11040, 8760, 1815);
    Check34 = check(QStringLiteral("Check34"), QStringLiteral("USE CCTV IP CAMERA 1(Install VOTRA.exe before using CCTV)"), 13560, 3480);
    label(QStringLiteral("Label40"), QStringLiteral("Camera 1 IP Address:"), 13800, 3840, 1800)->hide();
    Text63 = text(QStringLiteral("Text63"), 15600, 3840, 1815);
    label(QStringLiteral("Label32"), QStringLiteral("Camera 1 User Name:"), 13800, 4200, 1800)->hide();
    Text62 = text(QStringLiteral("Text62"), 15600, 4200, 1815);
    label(QStringLiteral("Label31"), QStringLiteral("Camera 1 Password:"), 13800, 4560, 1800)->hide();
    Text61 = text(QStringLiteral("Text61"), 15600, 4560, 1815);
    label(QStringLiteral("Label44"), QStringLiteral("PORT NO:"), 17520, 3840, 960)->hide();
    Text67 = text(QStringLiteral("Text67"), 18480, 3840, 615);
    Check35 = check(QStringLiteral("Check35"), QStringLiteral("USE CCTV IP CAMERA 2(Install VOTRA.exe before using CCTV)"), 13560, 4920);
    label(QStringLiteral("Label41"), QStringLiteral("Camera 2 IP Address:"), 13800, 5280, 1800)->hide();
    Text64 = text(QStringLiteral("Text64"), 15600, 5280, 1815);
    label(QStringLiteral("Label42"), QStringLiteral("Camera 2 User Name:"), 13800, 5640, 1800)->hide();
    Text65 = text(QStringLiteral("Text65"), 15600, 5640, 1815);
    label(QStringLiteral("Label43"), QStringLiteral("Camera 2 Password:"), 13800, 6000, 1800)->hide();
    Text66 = text(QStringLiteral("Text66"), 15600, 6000, 1815);
    label(QStringLiteral("Label45"), QStringLiteral("PORT NO:"), 17520, 5280, 960)->hide();
    Text68 = text(QStringLiteral("Text68"), 18480, 5280, 615);
    label(QStringLiteral("Label4"), QStringLiteral("ID"), 11760, 3600, 360)->hide();
    Text3 = text(QStringLiteral("Text3"), 12120, 3600, 495);
    Text3->setText(QStringLiteral("1"));
    // Passwords of other programs are typed masked and stored as entered (those programs need them);
    // they are never loaded back.
    for (QLineEdit *secret : {Text7, Text61, Text66}) {
        secret->setEchoMode(QLineEdit::Password);
        secret->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    Text61->setMaxLength(6);
    Text66->setMaxLength(6);
    for (QWidget *w : std::initializer_list<QWidget *>{Check20, Text10, Text7, Text6, Check34, Text63, Text62, Text61,
                                                       Text67, Check35, Text64, Text65, Text66, Text68, Text3})
        w->hide();

    // Design state outside the administrator's view.
    for (QLineEdit *box : {Text1, Text8, Text9})
        box->setReadOnly(true);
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
    m_clickHandlers = {{Check3, &portt::Check3_Click},   {Check4, &portt::Check4_Click},
                       {Check9, &portt::Check9_Click},   {Check10, &portt::Check10_Click},
                       {Check16, &portt::Check16_Click}, {Check19, &portt::Check19_Click},
                       {Check20, &portt::Check20_Click}, {Check34, &portt::Check34_Click},
                       {Check35, &portt::Check35_Click}};
    for (auto it = m_clickHandlers.cbegin(); it != m_clickHandlers.cend(); ++it)
        connect(it.key(), &QCheckBox::clicked, this, it.value());
}

void portt::buildFieldMap()
{
    auto tick = [this](const char *column, QCheckBox *box) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Tick, box, {}, {}, SettingsUpdate::Empty::Refused});
    };
    auto textField = [this](const char *column, QLineEdit *box, const QString &ifNull) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Text, box, ifNull, {}, SettingsUpdate::Empty::Refused});
    };
    auto number = [this](const char *column, QLineEdit *box, const QString &ifNull, const QString &caption,
                         SettingsUpdate::Empty empty) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Number, box, ifNull, caption, empty});
    };
    auto key = [this](const char *column, QLineEdit *box) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Key, box, {}, {}, SettingsUpdate::Empty::Null});
    };
    auto secret = [this](const char *column, QLineEdit *box) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Secret, box, {}, {}, SettingsUpdate::Empty::Refused});
    };
    auto option = [this](const char *column, QRadioButton *button) {
        m_fields.insert(QString::fromLatin1(column), Field{Field::Option, button, {}, {}, SettingsUpdate::Empty::Refused});
    };
    key("gwkey", Text14);
    key("twkey", Text60);
    key("unlock", Text15);
    textField("company", Text17, QStringLiteral("Weighbridge Demo"));
    textField("addr", Text18, QStringLiteral("Address Not Available"));
    option("ton", Option1);
    option("kggm", Option2);
    option("revstring", Option3);
    number("nodecimal", Text69, QStringLiteral("0"), QStringLiteral("Decmials"), SettingsUpdate::Empty::Refused);
    tick("p1", Check9);
    tick("p2", Check10);
    tick("transport", Check6);
    tick("challan", Check7);
    tick("source", Check11);
    tick("destination", Check13);
    tick("inout", Check14);
    tick("bags", Check15);
    tick("camimg", Check16);
    tick("royalty", Check1);
    tick("usecharge", Check5);
    tick("allowexcel", Check12);
    tick("barcode", Check8);
    tick("usetot", Check17);
    tick("rfid", Check18);
    tick("ethernet", Check19);
    tick("adfield1", Check26);
    tick("adfield2", Check25);
    tick("adfield3", Check24);
    tick("adfield4", Check23);
    tick("adfield5", Check22);
    tick("adfield6", Check21);
    tick("actemail", Check28);
    tick("usecredit", Check29);
    tick("chdb", Check30);
    tick("vehtyp", Check31);
    tick("usesap", Check32);
    tick("useaudio", Check33);
    tick("ipcam", Check34);
    tick("axle", Check37);
    tick("ipcam2", Check35);
    tick("autotare", Check36);
    textField("ipcamadd", Text63, {});
    textField("ipcamport", Text67, {});
    textField("ipcamuse", Text62, {});
    secret("ipcampas", Text61);
    textField("ipcamadd2", Text64, {});
    textField("ipcamport2", Text68, {});
    textField("ipcamuse2", Text65, {});
    secret("ipcampas2", Text66);
    // A Null shows an empty box and is written back as Null.
    number("estart", Text4, {}, QStringLiteral("Start String of the Ethernet port"), SettingsUpdate::Empty::Null);
    number("eend", Text5, {}, QStringLiteral("End String of the Ethernet port"), SettingsUpdate::Empty::Null);
    textField("email", Text58, {});
    textField("subject", Text59, {});
}

// ---- Activation and loading ----

void portt::Form_Activate()
{
    m_settingsLoaded = false;
    ApplyDisplaySettings(this, InputFontScope::ComboBoxesOnly);

    if (QWidget *weighing = Screens::existing("weightment"))
        MDIForm1::closeScreen(weighing);

    fillComPorts();
    refreshUsers();
    // A logout leaves the panel open, so each activation asks again who is logged in.
    if (UserAccounts::administratorLoggedIn())
        enterAdministratorView();
    else if (m_administratorView)
        leaveAdministratorView();

    if (!loadPortRow(QVariant(), false) || !loadSms() || !loadUsbCamera() || !loadGeneral() || !loadCaptions()
        || !loadSeveralWeighbridges() || !loadEthernetBoxes())
        return;
    m_settingsLoaded = true;
}

void portt::Form_Deactivate() { m_settingsLoaded = false; }

void portt::reportLoadFailure(const QString &what, const QString &error)
{
    boxes().message(QStringLiteral("The %1 could not be loaded: %2").arg(what, error), Dialogs::Icon::Exclamation);
}

void portt::fillComPorts()
{
    Combo1->clear();
    for (int n = 1; n <= 16; ++n) {
        if (ComPortExists(n))
            Combo1->addItem(QString::number(n));
    }
}

void portt::refreshUsers()
{
    const QStringList names = UserAccounts::listed();
    MSHFlexGrid1->setRowCount(0);
    MSHFlexGrid1->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        MSHFlexGrid1->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    if (!names.isEmpty())
        MSHFlexGrid1->setCurrentCell(0, 0);
}

void portt::enterAdministratorView()
{
    m_administratorView = true;
    MSHFlexGrid1->show();
    Frame2->show();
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
    const SqlResult port = id.isNull() ? Sql::run(QStringLiteral("select * from port order by ID limit 1"))
                                       : Sql::run(QStringLiteral("select * from port where ID=?"), {id});
    if (!port.ok || port.isEmpty()) {
        if (id.isNull())
            reportLoadFailure(QStringLiteral("port settings"), port.ok ? QStringLiteral("there is no port row") : port.error);
        else
            boxes().message(port.ok ? QStringLiteral("There is no port row with ID %1.").arg(id.toString())
                                    : QStringLiteral("The port row could not be read: %1").arg(port.error),
                            Dialogs::Icon::Exclamation);
        return false;
    }
    Text13->setText(shown(port.first(QStringLiteral("ID")), {}));
    Text1->setText(shown(port.first(QStringLiteral("portno")), QStringLiteral("1")));
    Text8->setText(shown(port.first(QStringLiteral("rth")), QStringLiteral("8")));
    const QVariant rts = port.first(QStringLiteral("rtse"));
    Combo4->setCurrentText(rts.isNull() || Stored::isTrue(rts) ? QStringLiteral("True") : QStringLiteral("False"));
    Text9->setText(shown(port.first(QStringLiteral("Setting")), QStringLiteral("9600,N,8,1")));
    Text21->setText(shown(port.first(QStringLiteral("startstring")), QStringLiteral("0")));
    Text22->setText(shown(port.first(QStringLiteral("endstring")), QStringLiteral("0")));
    Text23->setText(shown(port.first(QStringLiteral("lenstr")), QStringLiteral("0")));
    m_shownPortRow = Text13->text();
    if (!withUnits)
        return true;
    // The indicator's units belong to the weighbridge's own row of other, where there is one.
    const SqlResult units =
        Sql::run(QStringLiteral("select ton, kggm, revstring, nodecimal from other where ID=?"), {id});
    if (units.ok && !units.isEmpty()) {
        for (const char *column : {"ton", "kggm", "revstring", "nodecimal"})
            showStored(m_fields.value(QString::fromLatin1(column)), units.first(QString::fromLatin1(column)));
    }
    return true;
}

bool portt::loadSms()
{
    const SqlResult sms = Sql::run(QStringLiteral("select * from smsset order by ID limit 1"));
    if (!sms.ok || sms.isEmpty()) {
        reportLoadFailure(QStringLiteral("SMS settings"), sms.ok ? QStringLiteral("there is no smsset row") : sms.error);
        return false;
    }
    setTicked(Check3, Stored::isTrue(sms.first(QStringLiteral("sms"))));
    Text2->setText(shown(sms.first(QStringLiteral("smsport")), QStringLiteral("0")));
    setTicked(Check20, Stored::isTrue(sms.first(QStringLiteral("apisms"))));
    setEditable({Text10, Text7, Text6}, Check20->isChecked());
    Text10->setText(shown(sms.first(QStringLiteral("apismsuid")), {}));
    Text7->clear();   // the stored password stays in the table
    Text6->setText(shown(sms.first(QStringLiteral("apismssid")), {}));
    return true;
}

bool portt::loadUsbCamera()
{
    const SqlResult usb = Sql::run(QStringLiteral("select usbcam from usbset order by ID limit 1"));
    if (!usb.ok || usb.isEmpty()) {
        reportLoadFailure(QStringLiteral("camera setting"), usb.ok ? QStringLiteral("there is no usbset row") : usb.error);
        return false;
    }
    setTicked(Check4, Stored::isTrue(usb.scalar()));
    return true;
}

bool portt::loadGeneral()
{
    const SqlResult other = Sql::run(QStringLiteral("select * from other order by ID limit 1"));
    if (!other.ok || other.isEmpty()) {
        reportLoadFailure(QStringLiteral("general settings"), other.ok ? QStringLiteral("there is no settings row") : other.error);
        return false;
    }
    for (const char *column : loadOrder) {
        const QString name = QString::fromLatin1(column);
        if (name == QLatin1String("#camera1"))
            setEditable({Text63, Text62, Text61, Text67}, Check34->isChecked());
        else if (name == QLatin1String("#camera2"))
            setEditable({Text64, Text65, Text66, Text68}, Check35->isChecked());
        else
            showStored(m_fields.value(name), other.first(name));
    }
    return true;
}

bool portt::loadCaptions()
{
    const SqlResult fld = Sql::run(QStringLiteral("select ID, fieldname from fld order by ID"));
    if (!fld.ok || fld.count() < 17) {
        reportLoadFailure(QStringLiteral("field captions"), fld.ok ? QStringLiteral("fewer than 17 captions are stored") : fld.error);
        return false;
    }
    for (int row = 0; row < 17; ++row) {
        m_captionIds.at(row)->setText(shown(fld.value(row, 0), QStringLiteral("1")));
        m_captions.at(row)->setText(shown(fld.value(row, 1), QStringLiteral("1")));
    }
    return true;
}

bool portt::loadSeveralWeighbridges()
{
    const SqlResult multi = Sql::run(QStringLiteral("select multiweigh from multiwe order by ID limit 1"));
    if (!multi.ok || multi.isEmpty()) {
        reportLoadFailure(QStringLiteral("weighbridge setting"), multi.ok ? QStringLiteral("there is no multiwe row") : multi.error);
        return false;
    }
    setTicked(Check2, Stored::isTrue(multi.scalar()));
    return true;
}

bool portt::loadEthernetBoxes()
{
    const SqlResult ethernet = Sql::run(QStringLiteral("select ethernet from other order by ID limit 1"));
    if (!ethernet.ok || ethernet.isEmpty()) {
        reportLoadFailure(QStringLiteral("general settings"), ethernet.ok ? QStringLiteral("there is no settings row") : ethernet.error);
        return false;
    }
    if (!Stored::isTrue(ethernet.scalar()))
        setEnabledWhite({Text4, Text5}, false);
    return true;
}

void portt::showStored(const Field &field, const QVariant &value)
{
    switch (field.kind) {
    case Field::Tick: setTicked(static_cast<QCheckBox *>(field.control), Stored::isTrue(value)); break;
    case Field::Option: setOption(static_cast<QRadioButton *>(field.control), Stored::isTrue(value)); break;
    case Field::Key: static_cast<QLineEdit *>(field.control)->setText(SettingsUpdate::keyText(value)); break;
    case Field::Text:
    case Field::Number: static_cast<QLineEdit *>(field.control)->setText(shown(value, field.nullShows)); break;
    case Field::Secret: static_cast<QLineEdit *>(field.control)->clear(); break;
    }
}

void portt::setTicked(QCheckBox *box, bool ticked)
{
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    runClickHandler(box);
}

void portt::runClickHandler(QCheckBox *box)
{
    if (auto handler = m_clickHandlers.value(box))
        (this->*handler)();
}

void portt::setOption(QRadioButton *option, bool selected)
{
    option->setChecked(selected);
    if (!selected)
        return;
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

void portt::Command1_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowpanel))
        return;
    // A load that stopped left boxes at their design values; they must not overwrite what is stored.
    if (!m_settingsLoaded) {
        boxes().message(QStringLiteral("The settings were not loaded completely, so nothing was updated. "
                                       "Open the control panel again and repeat the change."),
                        Dialogs::Icon::Exclamation);
        return;
    }
    const std::optional<int> rowId = SettingsUpdate::wholeNumber(Text13->text());
    const std::optional<int> stationRow = SettingsUpdate::wholeNumber(Text3->text());
    if (!rowId || !stationRow) {
        boxes().message(QStringLiteral("ID must be a whole number."), Dialogs::Icon::Exclamation);
        return;
    }

    SettingsUpdate port(QStringLiteral("port"));
    port.whole(QStringLiteral("portno"), Text1->text(), QStringLiteral("COM PORT NO:"));
    port.whole(QStringLiteral("rth"), Text8->text(), QStringLiteral("RTH"));
    const QString rts = Combo4->currentText();
    port.yesNo(QStringLiteral("rtse"), rts == QLatin1String("True"));
    port.text(QStringLiteral("setting"), Text9->text());
    port.whole(QStringLiteral("startstring"), Text21->text(), QStringLiteral("Start String"));
    port.whole(QStringLiteral("endstring"), Text22->text(), QStringLiteral("End String"));
    port.whole(QStringLiteral("lenstr"), Text23->text(), QStringLiteral("String length"), SettingsUpdate::Empty::Zero);

    std::vector<std::pair<SettingsUpdate, int>> captions;
    for (int row = 0; row < 17; ++row) {
        SettingsUpdate caption(QStringLiteral("fld"));
        caption.text(QStringLiteral("fieldname"), m_captions.at(row)->text());
        const std::optional<int> id = SettingsUpdate::wholeNumber(m_captionIds.at(row)->text());
        if (!id) {
            boxes().message(QStringLiteral("The ID of field row %1 must be a whole number.").arg(row + 1),
                            Dialogs::Icon::Exclamation);
            return;
        }
        captions.emplace_back(caption, *id);
    }
    SettingsUpdate multi(QStringLiteral("multiwe"));
    multi.yesNo(QStringLiteral("multiweigh"), Check2->isChecked());
    SettingsUpdate sms(QStringLiteral("smsset"));
    sms.yesNo(QStringLiteral("sms"), Check3->isChecked());
    sms.whole(QStringLiteral("smsport"), Text2->text(), QStringLiteral("SMS PORT NO:"));
    sms.yesNo(QStringLiteral("apisms"), Check20->isChecked());
    sms.text(QStringLiteral("apismsuid"), Text10->text());
    // A password box left empty keeps the stored password.
    if (!Text7->text().isEmpty())
        sms.text(QStringLiteral("apismspwd"), Text7->text());
    sms.text(QStringLiteral("apismssid"), Text6->text());
    SettingsUpdate usb(QStringLiteral("usbset"));
    usb.yesNo(QStringLiteral("usbcam"), Check4->isChecked());
    SettingsUpdate general(QStringLiteral("other"));
    for (const char *column : saveOrder) {
        const QString name = QString::fromLatin1(column);
        const Field field = m_fields.value(name);
        switch (field.kind) {
        case Field::Tick:
        case Field::Option: general.yesNo(name, static_cast<QAbstractButton *>(field.control)->isChecked()); break;
        case Field::Key: general.key(name, static_cast<QLineEdit *>(field.control)->text()); break;
        case Field::Text: general.text(name, static_cast<QLineEdit *>(field.control)->text()); break;
        case Field::Secret:
            if (const QString typed = static_cast<QLineEdit *>(field.control)->text(); !typed.isEmpty())
                general.text(name, typed);
            break;
        case Field::Number:
            general.whole(name, static_cast<QLineEdit *>(field.control)->text(), field.caption, field.empty);
            break;
        }
    }

    // Every value is checked before anything is written.
    QString refusal;
    if (rts != QLatin1String("True") && rts != QLatin1String("False"))
        refusal = QStringLiteral("RTSE must be True or False.");
    for (const SettingsUpdate *u : {&port, &sms, &general}) {
        if (refusal.isEmpty() && !u->isValid())
            refusal = u->error();
    }
    if (refusal.isEmpty()) {
        const SqlResult exists = Sql::run(QStringLiteral("select count(*) from port where ID=?"), {*rowId});
        if (!exists.ok)
            refusal = exists.error;
        else if (Stored::whole(exists.scalar()) == 0)
            refusal = QStringLiteral("There is no port row with ID %1.").arg(*rowId);
    }
    if (!refusal.isEmpty()) {
        boxes().message(refusal + QStringLiteral(" Nothing was updated."), Dialogs::Icon::Exclamation);
        return;
    }

    const SqlResult portDone = port.run(*rowId);
    if (!portDone.ok) {
        boxes().message(QStringLiteral("The port settings were not updated: %1").arg(portDone.error),
                        Dialogs::Icon::Critical);
        return;
    }
    boxes().message(QStringLiteral("Port Setting Updated Successfully"));

    Sql::Transaction tx;
    QString failure = tx.isActive() ? QString() : tx.error();
    for (const auto &[caption, id] : captions) {
        if (failure.isEmpty()) {
            const SqlResult r = caption.run(id);
            if (!r.ok)
                failure = r.error;
        }
    }
    for (const auto &[update, id] : {std::pair{&multi, *stationRow}, std::pair{&sms, *stationRow},
                                     std::pair{&usb, *stationRow}, std::pair{&general, *rowId}}) {
        if (failure.isEmpty()) {
            const SqlResult r = update->run(id);
            if (!r.ok)
                failure = r.error;
        }
    }
    if (failure.isEmpty() && !tx.commit())
        failure = tx.error();
    if (!failure.isEmpty())
        boxes().message(QStringLiteral("The settings were not updated: %1").arg(failure), Dialogs::Icon::Critical);
}

// ---- Users ----

bool portt::administratorNow()
{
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
    const UserAccounts::Rights rights{Check38->isChecked(), Check39->isChecked(), Check40->isChecked(),
                                      Check41->isChecked(), Check42->isChecked(), Check43->isChecked(),
                                      Check44->isChecked(), Check45->isChecked()};
    QString error;
    switch (UserAccounts::create(Text16->text(), Text19->text(), rights, &error)) {
    case UserAccounts::Created::EmptyName:
        boxes().message(QStringLiteral("Enter a user name."), Dialogs::Icon::Exclamation);
        return;
    case UserAccounts::Created::Exists:
        boxes().message(QStringLiteral("USER ALREADY EXIST CHOOSE ANOTHER"), Dialogs::Icon::Information);
        return;
    case UserAccounts::Created::Failed:
        boxes().message(QStringLiteral("The user was not created: %1").arg(error), Dialogs::Icon::Critical);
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
    QTableWidgetItem *current = MSHFlexGrid1->currentItem();
    if (!current) {
        boxes().message(QStringLiteral("Select a user to delete."), Dialogs::Icon::Exclamation);
        return;
    }
    QString error;
    if (!UserAccounts::remove(current->text(), &error)) {
        boxes().message(QStringLiteral("The user was not deleted: %1").arg(error), Dialogs::Icon::Critical);
        return;
    }
    boxes().message(QStringLiteral("User Deleted"));
    refreshUsers();
}

// ---- String-length test ----

void portt::Command5_Click()
{
    if (MSComm1->PortOpen())
        MSComm1->setPortOpen(false);
    const std::optional<int> portNo = SettingsUpdate::wholeNumber(Text1->text());
    const std::optional<int> threshold = SettingsUpdate::wholeNumber(Text8->text());
    const QString rts = Combo4->currentText();
    QString refusal;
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
        if (!MSComm1->setPortOpen(true))
            refusal = MSComm1->error();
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
    QString frame = QString::fromLatin1(MSComm1->Input());
    // Only spaces are taken off; a line end after the frame counts.
    qsizetype from = 0;
    qsizetype to = frame.size();
    while (from < to && frame.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && frame.at(to - 1) == QLatin1Char(' '))
        --to;
    Text23->setText(QString::number(to - from));
}

void portt::Text23_LostFocus()
{
    if (MSComm1->PortOpen())
        MSComm1->setPortOpen(false);
}

// ---- Another port row by its ID ----

void portt::Text13_KeyPress()
{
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
    const bool show = Command6->text() == QLatin1String("view example");
    Picture1->setVisible(show);
    Picture1->raise();
    Command6->setText(show ? QStringLiteral("close example") : QStringLiteral("view example"));
}

void portt::Command8_Click()
{
    const bool show = Command8->text() == QLatin1String("email help");
    Picture2->setVisible(show);
    Picture2->raise();
    Command8->setText(show ? QStringLiteral("close") : QStringLiteral("email help"));
}

// ---- Option interlocks ----

void portt::Check3_Click() {}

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
    if (!Check4->isChecked() && !Check34->isChecked() && !Check35->isChecked()) {
        boxes().message(QStringLiteral("No Camera is Activated.Select any Camera Above"));
        Check16->setChecked(false);
    }
}

void portt::Check4_Click()
{
    if (Check34->isChecked() || Check35->isChecked()) {
        boxes().message(QStringLiteral("You have selected CCTV IP Camera Please Deselect CCTV IP Camera First"));
        Check4->setChecked(false);
    }
}

void portt::Check34_Click()
{
    if (Check4->isChecked()) {
        boxes().message(QStringLiteral("You have selected USB Camera Please Deselect USB Camera First"));
        Check34->setChecked(false);
        return;
    }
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
    setEnabledWhite({Text1, Text8, Text9, Text13, Text14, Text15, Combo4, Text21, Text22, Text23}, !ethernet);
    setEnabledWhite({Text4, Text5}, ethernet);
}

void portt::Check20_Click()
{
    if (Check3->isChecked()) {
        boxes().message(QStringLiteral("GSM SMS IS ACTIVE PLEASE DEACTIVATE GSM"));
        Check20->setChecked(false);
    }
    setEditable({Text10, Text7, Text6}, Check20->isChecked());
}

// ---- Keys and focus ----

bool portt::eventFilter(QObject *watched, QEvent *event)
{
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
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text13_KeyPress();
            return true;
        }
    }
    if (watched == Text23 && event->type() == QEvent::FocusOut) {
        // Switching to another program or a box is no loss of focus within the panel.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Text23_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}
