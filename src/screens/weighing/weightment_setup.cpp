// The weighing screen's controls as designed: places in twips, captions, fonts and design states.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingAxles.h"
#include "screens/weighing/WeighingCamera.h"
#include "screens/weighing/WeighingCapture.h"
#include "screens/weighing/WeighingPasswordFrames.h"
#include "screens/weighing/WeighingPendingList.h"

#include "domain/app/DatabaseBackup.h"
#include "domain/devices/GsmModem.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/SlipSms.h"
#include "domain/weighing/TabOrder.h"
#include "platform/LockableComboBox.h"
#include "platform/PictureBox.h"
#include "platform/Speaker.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/weighing/EventHook.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTimer>

namespace {
// These are the shared design colours: red for warnings, status text and the password frames,
// white for the button border and the barcode panel, and green for the CASH button.
const QColor red(255, 0, 0);
const QColor white(255, 255, 255);
const QColor green(0, 255, 0);

// The family name is read as Latin-1, and the point size can be fractional, so design sizes such
// as 14.25 or 8.25 points stay exact.
QFont fontOf(const char *family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Slip entry fields use 14.25-point Calibri. Captions use bold 12-point Calibri, status labels
// bold 8.25-point MS Sans Serif, and buttons bold 9.75-point MS Sans Serif.
QFont entryFont() { return fontOf("Calibri", 14.25); }
QFont captionFont() { return fontOf("Calibri", 12, true); }
QFont statusFont() { return fontOf("MS Sans Serif", 8.25, true); }
QFont buttonFont() { return fontOf("MS Sans Serif", 9.75, true); }

// Copies the widget's palette, changes one role and sets the palette back, so the widget's other
// roles stay as they were.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Sets the object name and returns the same pointer so creation can be chained. control() and the
// tab order find widgets by this name through findChild, so a name written wrongly here makes the
// lookup fail.
template <typename T>
T *named(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Position and size are in twips and are converted by Twips::place. The same holds for every
// builder below.
QLabel *label(QWidget *parent, const char *name, const QString &caption, double left, double top, double width,
              double height, const QFont &font = captionFont())
{
    auto *l = named(new QLabel(caption, parent), name);
    l->setFont(font);
    Twips::place(l, left, top, width, height);
    return l;
}

// Vertical centring is always added to the given horizontal alignment. locked only makes the box
// read-only; it stays enabled.
QLineEdit *textBox(QWidget *parent, const char *name, double left, double top, double width, double height,
                   Qt::Alignment align = Qt::AlignLeft, bool locked = false, const QFont &font = entryFont())
{
    auto *t = named(new QLineEdit(parent), name);
    t->setFont(font);
    t->setAlignment(align | Qt::AlignVCenter);
    t->setReadOnly(locked);
    Twips::place(t, left, top, width, height);
    return t;
}

// The combo box is editable, but with NoInsert, so text typed and confirmed is never added to its
// list.
LockableComboBox *comboBox(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *c = named(new LockableComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFont(entryFont());
    Twips::place(c, left, top, width, height);
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, double left, double top, double width,
                    double height, const QFont &font = buttonFont())
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setFont(font);
    Twips::place(b, left, top, width, height);
    return b;
}

// Grids are read-only, show no row header and allow one selection at a time. They start hidden.
QTableWidget *grid(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *g = named(new QTableWidget(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    Twips::place(g, left, top, width, height);
    g->hide();
    return g;
}

// A frameless PictureBox that holds one optional field with its caption and hint.
PictureBox *panel(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *p = named(new PictureBox(parent), name);
    p->setFrameShape(QFrame::NoFrame);
    Twips::place(p, left, top, width, height);
    return p;
}

// Sets the interval in milliseconds but does not start the timer.
QTimer *timer(QObject *parent, const char *name, int interval)
{
    auto *t = named(new QTimer(parent), name);
    t->setInterval(interval);
    return t;
}

void hideAll(std::initializer_list<QWidget *> controls)
{
    for (QWidget *w : controls)
        w->hide();
}

}

// The order matters. Panels come first because the optional fields are created inside Picture3
// entries. Ports, timers and the live reading must exist before connectHandlers hands them to the
// helpers. Key preview is installed only on children that already exist, so it follows all
// creation. Tab order needs every named control, and Form_Load runs last on the finished screen.
weightment::weightment(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("weightment"));
    setWindowTitle(QStringLiteral("Weightment"));
    // The design size is 12150 × 8655 twips, converted to pixels.
    resize(Twips::toPixels(12150), Twips::toPixels(8655));
    createPanels();
    createSlipFields();
    createOtherControls();
    createPasswordFrames();
    connectHandlers();
    installKeyPreview();
    setDesignTabOrder();
    Form_Load();
}

// The hooks call into this screen, and the controls they watch still send events while they go
// after it: the hooks go first.
weightment::~weightment() { qDeleteAll(findChildren<EventHook *>()); }

// Fetches the screen instance from Screens::get and shows it as a child of the main MDI window.
// Its subwindow is maximised only when the main window returns one. Callers receive that instance,
// which need not be the object this was called on.
weightment *weightment::showInMainWindow()
{
    weightment *screen = Screens::get<weightment>();
    MDIForm1 *main = MDIForm1::instance();
    main->showChild(screen);
    if (QMdiSubWindow *window = main->windowOf(screen))
        window->showMaximized();
    return screen;
}

void weightment::createPanels()
{
    // Optional field panels: index, design place, width; the caption label, the field and the hint sit inside.
    struct PanelPlace
    {
        // This is the index into Picture3, Label50 and the field list in createSlipFields. Every
        // panel is 495 twips high.
        int index;
        double left, top, width;
    };
    // Indexes 5 to 11 form a column at x 7200, each 480 twips below the last, from 2280 to 5160.
    // Index 12 and indexes 0 to 4 form a second column at x 13080. Only the last panel, index 4,
    // is 5775 wide instead of 5655.
    const PanelPlace places[] = {{5, 7200, 2280, 5655},  {6, 7200, 2760, 5655},   {7, 7200, 3240, 5655},
                                 {8, 7200, 3720, 5655},  {9, 7200, 4200, 5655},   {10, 7200, 4680, 5655},
                                 {11, 7200, 5160, 5655}, {12, 13080, 2280, 5655}, {0, 13080, 2880, 5655},
                                 {1, 13080, 3360, 5655}, {2, 13080, 3960, 5655},  {3, 13080, 4560, 5655},
                                 {4, 13080, 5160, 5775}};
    // For index 5 this builds "Picture3_5" at (7200, 2280, 5655 × 495). Its hint "Label50_5" sits
    // inside at x 5295 and is 5655 − 5295 = 360 twips wide.
    for (const PanelPlace &p : places) {
        const QByteArray name = QByteArrayLiteral("Picture3_") + QByteArray::number(p.index);
        Picture3[p.index] = panel(this, name.constData(), p.left, p.top, p.width, 495);
        const QByteArray hint = QByteArrayLiteral("Label50_") + QByteArray::number(p.index);
        Label50[p.index] = label(Picture3[p.index], hint.constData(), QStringLiteral(" drag"), 5295, 0, p.width - 5295,
                                 255, fontOf("MS Sans Serif", 6.75));
        // Hidden at design but for village/city and the royalty number.
        if (p.index != 5 && p.index != 6)
            Picture3[p.index]->hide();
    }

    // This panel holds the logged-in user line and the function-key legend.
    Picture2 = panel(this, "Picture2", 11280, 480, 3855, 1800);
    Label5 = label(Picture2, "Label5", QStringLiteral("USER LOGGED IN:"), 0, 0, 1800, 300, fontOf("Calibri", 12));
    setColour(Label5, QPalette::WindowText, red);
    // Starts empty. It is the user label handed to the card flow.
    Label27 = label(Picture2, "Label27", QString(), 1800, 0, 2655, 300, fontOf("Calibri", 12));
    setColour(Label27, QPalette::WindowText, red);
    Label42 = label(Picture2, "Label42", QStringLiteral("F1:Gross Weight"), 120, 360, 1815, 300, fontOf("Calibri", 12));
    Label43 = label(Picture2, "Label43", QStringLiteral("F2:Tare Weight"), 2040, 360, 1815, 300, fontOf("Calibri", 12));
    Label6 = label(Picture2, "Label6", QStringLiteral("F3:New Slip"), 120, 720, 1815, 300, fontOf("Calibri", 12));
    Label21 = label(Picture2, "Label21", QStringLiteral("F4:Cancel "), 2040, 720, 1815, 300, fontOf("Calibri", 12));
    Label30 = label(Picture2, "Label30", QStringLiteral("F5:Find"), 120, 1080, 1815, 300, fontOf("Calibri", 12));
    Label32 = label(Picture2, "Label32", QStringLiteral("F6:Pending List"), 2040, 1080, 1815, 300,
                    fontOf("Calibri", 12));
    Label33 = label(Picture2, "Label33", QStringLiteral("F7:Exit"), 120, 1440, 1815, 300, fontOf("Calibri", 12));
    Label62 = label(Picture2, "Label62", QStringLiteral("drag"), 3360, 1320, 450, 255, fontOf("MS Sans Serif", 6.75));

    // The Save, Print and Remove buttons sit inside a white box frame on this panel.
    Picture4 = panel(this, "Picture4", 3600, 9360, 3375, 735);
    buttonsBorder = named(new QFrame(Picture4), "buttonsBorder");
    buttonsBorder->setFrameShape(QFrame::Box);
    setColour(buttonsBorder, QPalette::WindowText, white);
    Twips::place(buttonsBorder, 0, 0, 3255, 495);
    Command6 = button(Picture4, "Command6", QStringLiteral("&Save"), 120, 50, 735, 375);
    Command8 = button(Picture4, "Command8", QStringLiteral("&Print"), 960, 50, 975, 375);
    Command14 = button(Picture4, "Command14", QStringLiteral("&Remove"), 2040, 50, 1095, 375);
    // Remove starts disabled.
    Command14->setEnabled(false);
    Label63 = label(Picture4, "Label63", QStringLiteral("drag"), 1800, 490, 450, 240, fontOf("MS Sans Serif", 6.75));
}

void weightment::createSlipFields()
{
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;

    Label1 = label(this, "Label1", QStringLiteral("Slip No."), 120, 2760, 1935, 480);
    // The slip number is shown read-only.
    Text1 = textBox(this, "Text1", 2160, 2760, 1935, 480, Qt::AlignLeft, true);
    Label19 = label(this, "Label19", QStringLiteral("Weighbridge"), 4920, 2280, 1335, 405);
    Text23 = textBox(this, "Text23", 6360, 2280, 375, 405);
    // The weighbridge number starts at 1 and the box is disabled. It is also given to the axle
    // helper.
    Text23->setText(QStringLiteral("1"));
    Text23->setEnabled(false);
    Label4 = label(this, "Label4", QStringLiteral("Vehicle No."), 120, 3240, 1935, 480);
    Text2 = textBox(this, "Text2", 2160, 3240, 2655, 480, Qt::AlignLeft, true);
    Label2 = label(this, "Label2", QStringLiteral("Party"), 120, 3720, 1935, 465);
    Combo1 = comboBox(this, "Combo1", 2160, 3720, 4935, 465);
    Label18 = label(this, "Label18", QStringLiteral("Supplier"), 120, 4200, 1935, 465);
    Combo17 = comboBox(this, "Combo17", 2160, 4200, 4935, 465);
    Label59 = label(this, "Label59", QStringLiteral("Vehicle Type"), 120, 4680, 1935, 465);
    Combo13 = comboBox(this, "Combo13", 2160, 4680, 4935, 465);
    // Vehicle type and material are LockableComboBox controls and start locked.
    Combo13->setLocked(true);
    Label3 = label(this, "Label3", QStringLiteral("Material"), 120, 5160, 1935, 465);
    Combo3 = comboBox(this, "Combo3", 2160, 5160, 4935, 465);
    Combo3->setLocked(true);
    Label41 = label(this, "Label41", QStringLiteral("Bags "), 120, 5760, 1935, 465);
    Text27 = textBox(this, "Text27", 2160, 5760, 1335, 465);

    // Weights: gross, tare and net rows with their unit, mode and date/time. Heights keep the rows apart.
    Command1 = button(this, "Command1", QStringLiteral("Gross Weight(F1)"), 120, 6240, 1935, 480, captionFont());
    // Weight boxes are right-aligned and read-only. Gross, tare and net rows are 480 twips apart,
    // from 6240 to 7200.
    Text3 = textBox(this, "Text3", 2160, 6240, 1335, 480, right, true);
    Label14 = label(this, "Label14", QStringLiteral("Kg."), 3600, 6240, 450, 480);
    Label10 = label(this, "Label10", QStringLiteral("Mode"), 4140, 6240, 735, 420);
    Text6 = textBox(this, "Text6", 4920, 6240, 495, 420, centre, true);
    // Mode starts as "D" for both the gross and the tare row.
    Text6->setText(QStringLiteral("D"));
    Label12 = label(this, "Label12", QStringLiteral("Date/Time"), 5460, 6240, 1215, 420);
    Text9 = textBox(this, "Text9", 6720, 6240, 1665, 420, centre, true);
    Text12 = textBox(this, "Text12", 8400, 6240, 1695, 420, centre, true);

    Command2 = button(this, "Command2", QStringLiteral("Tare Weight(F2)"), 120, 6720, 1935, 480, captionFont());
    Text4 = textBox(this, "Text4", 2160, 6720, 1335, 480, right, true);
    Label15 = label(this, "Label15", QStringLiteral("Kg."), 3600, 6720, 450, 480);
    Label9 = label(this, "Label9", QStringLiteral("Mode"), 4140, 6720, 735, 420);
    Text7 = textBox(this, "Text7", 4920, 6720, 495, 420, centre, true);
    Text7->setText(QStringLiteral("D"));
    Label13 = label(this, "Label13", QStringLiteral("Date/Time"), 5460, 6720, 1215, 420);
    Text10 = textBox(this, "Text10", 6720, 6720, 1665, 420, centre, true);
    Text13 = textBox(this, "Text13", 8400, 6720, 1695, 420, centre, true);

    Command3 = button(this, "Command3", QStringLiteral("Net Weight"), 120, 7200, 1935, 480, captionFont());
    Text5 = textBox(this, "Text5", 2160, 7200, 1335, 480, right, true);
    Label16 = label(this, "Label16", QStringLiteral("Kg."), 3600, 7200, 450, 480);
    // Gross, tare and net buttons are captions only.
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setFocusPolicy(Qt::NoFocus);
    // The gross and tare caption buttons start disabled. Both are also handed to the save command.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    Label11 = label(this, "Label11", QStringLiteral("Charge"), 120, 7680, 1935, 480, fontOf("Calibri", 13.5, true));
    // Charge, price and amount are editable, right-aligned boxes. Charge and price are the boxes
    // the card flow fills.
    Text8 = textBox(this, "Text8", 2160, 7680, 1335, 480, right);
    Label46 = label(this, "Label46", QStringLiteral("Price/Tons"), 120, 8160, 1935, 480);
    Text28 = textBox(this, "Text28", 2160, 8160, 1335, 480, right);
    Label45 = label(this, "Label45", QStringLiteral("Amount"), 120, 8640, 1935, 480);
    Text29 = textBox(this, "Text29", 2160, 8640, 1335, 480, right);

    // Fields of the optional panels: caption at the panel's left edge, the field at 1800.
    struct PanelField
    {
        int index;
        // This points at the screen's own label member, so the loop below stores each new caption
        // into that member.
        QLabel **caption;
        const char *captionName;
        QString text;
    };
    // The entries for panels 12 and 0 to 4 have empty captions.
    const PanelField panelFields[] = {
        {5, &Label17, "Label17", QStringLiteral("Village/City")},
        {6, &Label8, "Label8", QStringLiteral("Royalty Reg No.")},
        {7, &Label38, "Label38", QStringLiteral("IN/OUT")},
        {8, &Label36, "Label36", QStringLiteral("Challan")},
        {9, &Label39, "Label39", QStringLiteral("Transporter")},
        {10, &Label37, "Label37", QStringLiteral("Source")},
        {11, &Label40, "Label40", QStringLiteral("Destination")},
        {12, &Label56, "Label56", QString()},
        {0, &Label55, "Label55", QString()},
        {1, &Label54, "Label54", QString()},
        {2, &Label53, "Label53", QString()},
        {3, &Label52, "Label52", QString()},
        {4, &Label51, "Label51", QString()},
    };
    // Each caption goes at (0, 0, 1740 × 495) inside its panel. Picture3 must already be filled by
    // createPanels, or the parent would be null.
    for (const PanelField &f : panelFields)
        *f.caption = label(Picture3[f.index], f.captionName, f.text, 0, 0, 1740, 495);
    Combo16 = comboBox(Picture3[5], "Combo16", 1800, 0, 3495, 465);
    Text11 = textBox(Picture3[6], "Text11", 1800, 0, 3495, 465);
    Combo6 = comboBox(Picture3[7], "Combo6", 1800, 0, 3495, 465);
    // Index −1 leaves IN/OUT with no selection shown until one is picked.
    Combo6->addItems({QStringLiteral("IN"), QStringLiteral("OUT")});
    Combo6->setCurrentIndex(-1);
    Text26 = textBox(Picture3[8], "Text26", 1800, 0, 3495, 465);
    Combo5 = comboBox(Picture3[9], "Combo5", 1800, 0, 3495, 465);
    Combo7 = comboBox(Picture3[10], "Combo7", 1800, 0, 3495, 465);
    Combo4 = comboBox(Picture3[11], "Combo4", 1800, 0, 3495, 465);
    Combo2 = comboBox(Picture3[12], "Combo2", 1800, 0, 3495, 465);
    Combo8 = comboBox(Picture3[0], "Combo8", 1800, 0, 3495, 465);
    Combo9 = comboBox(Picture3[1], "Combo9", 1800, 0, 3495, 465);
    Combo10 = comboBox(Picture3[2], "Combo10", 1800, 0, 3495, 465);
    Combo11 = comboBox(Picture3[3], "Combo11", 1800, 0, 3495, 465);
    Combo12 = comboBox(Picture3[4], "Combo12", 1800, 0, 3495, 465);

    // The button is flat with auto-fill on so the green Window colour paints its background, not
    // only the Button role.
    Command18 = button(this, "Command18", QStringLiteral("CASH"), 5520, 3120, 975, 375);
    Command18->setFlat(true);
    Command18->setAutoFillBackground(true);
    setColour(Command18, QPalette::Button, green);
    setColour(Command18, QPalette::Window, green);
    Text25 = textBox(this, "Text25", 10200, 9000, 3255, 285, Qt::AlignLeft, true, fontOf("Calibri", 9));

    // Hidden at design; the activation shows them by the settings.
    hideAll({Label19, Text23,  Label59, Combo13, Label41, Text27,  Label11, Text8,     Label46,
             Text28,  Label45, Text29,  Label38, Combo6,  Label36, Text26,  Label39,   Combo5,
             Label37, Combo7,  Label40, Combo4,  Label56, Combo2,  Label55, Combo8,    Label54,
             Combo9,  Label53, Combo10, Label52, Combo11, Label51, Combo12, Command18, Text25});
}

void weightment::createOtherControls()
{
    // Starts empty and uses bold 24-point Arial across the top of the screen.
    Label7 = label(this, "Label7", QString(), 1440, 0, 9735, 600, fontOf("Arial", 24, true));
    Label26 = label(this, "Label26", QStringLiteral("ADDRESS"), 1440, 600, 8175, 300, fontOf("Calibri", 11));
    Label26->setAlignment(Qt::AlignCenter);
    Command5 = button(this, "Command5", QStringLiteral("BACKUP"), 15840, 0, 1215, 495);

    // The large read-only box with red 54.75-point text spans most of the width above the slip
    // fields.
    Text14 = textBox(this, "Text14", 120, 960, 11055, 1275, Qt::AlignHCenter, true,
                     fontOf("Times New Roman", 54.75, true));
    setColour(Text14, QPalette::Text, red);

    Label31 = label(this, "Label31", QStringLiteral("PRESS ENTER TO CONFIRM WEIGHT"), 4080, 7440, 3375, 255,
                    statusFont());
    Label44 = label(this, "Label44", QString(), 5040, 7200, 5160, 240, statusFont());
    Label57 = label(this, "Label57", QStringLiteral("Available Balance:"), 4920, 3495, 1455, 225, statusFont());
    Label58 = label(this, "Label58", QString(), 6480, 3495, 600, 225, statusFont());
    // Under the live display, left of the weighbridge selector.
    IndicatorProblem = label(this, "IndicatorProblem", QString(), 120, 2280, 4680, 435, statusFont());
    IndicatorProblem->setWordWrap(true);
    IndicatorProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // These status labels all draw their text in red.
    for (QLabel *l : {Label31, Label44, Label57, Label58, IndicatorProblem})
        setColour(l, QPalette::WindowText, red);
    KeepWarningColour(IndicatorProblem);

    // Wide enough for its caption on one line; the barcode caption sits above the barcode to make room.
    Check1 = named(new QCheckBox(QStringLiteral("Use Cash System For This Entry"), this), "Check1");
    Check1->setFont(fontOf("MS Sans Serif", 8.25));
    Twips::place(Check1, 3600, 7920, 3000, 495);
    Label34 = label(this, "Label34", QStringLiteral("SMS Mobile no."), 240, 9120, 1815, 465,
                    fontOf("Calibri", 13.5, true));
    Text24 = textBox(this, "Text24", 2160, 9120, 1335, 465, Qt::AlignLeft, false, fontOf("Calibri", 11.25, true));

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    // The barcode panel has a white filled background.
    Picture1 = panel(this, "Picture1", 6720, 7680, 3375, 885);
    Picture1->setAutoFillBackground(true);
    setColour(Picture1, QPalette::Window, white);
    Label47 = label(this, "Label47", QStringLiteral("Barcode"), 7560, 7440, 1035, 240, statusFont());

    Label48 = label(this, "Label48", QStringLiteral("RFID Tag No.:"), 11280, 60, 1620, 405);
    // The tag box is read-only. The card flow is given it as the box where a tag appears.
    Text30 = textBox(this, "Text30", 12960, 0, 1935, 465, Qt::AlignLeft, true, fontOf("Calibri", 14.25, true));

    Label35 = label(this, "Label35", QStringLiteral("sms status"), 5640, 8640, 1035, 300);
    txtLog = named(new QPlainTextEdit(this), "txtLog");
    txtLog->setReadOnly(true);
    txtLog->setFont(fontOf("Lucida Console", 9.75));
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The log's base colour is taken from the screen's own Button colour, so it looks like a panel
    // rather than an entry field.
    setColour(txtLog, QPalette::Base, palette().color(QPalette::Button));
    Twips::place(txtLog, 6720, 8640, 3375, 495);

    // Camera: the picture stops short of the path box below it, the buttons short of each other.
    Image1 = label(this, "Image1", QString(), 10200, 6120, 3255, 2865);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    cmdStart = button(this, "cmdStart", QStringLiteral("Start"), 10200, 9360, 1065, 375);
    cmdStop = button(this, "cmdStop", QStringLiteral("Stop"), 11280, 9360, 1065, 375);
    cmdSave = button(this, "cmdSave", QStringLiteral("Save"), 12360, 9360, 1065, 375);
    lstDevices = named(new QListWidget(this), "lstDevices");
    Twips::place(lstDevices, 10200, 9750, 3255, 255);   // just clear of the camera buttons

    // All three grids start hidden through grid(). The third grid and its labels belong to the
    // axle helper.
    MSHFlexGrid1 = grid(this, "MSHFlexGrid1", 2160, 3720, 2655, 2055);
    MSHFlexGrid2 = grid(this, "MSHFlexGrid2", 7200, 3120, 2895, 5055);
    MSHFlexGrid3 = grid(this, "MSHFlexGrid3", 13560, 6120, 4455, 2895);
    Label65 = label(this, "Label65", QStringLiteral("Axle Data"), 13560, 5760, 1455, 345, entryFont());
    Label64 = label(this, "Label64", QStringLiteral("Total Of all Axle"), 13560, 9120, 1800, 405, entryFont());
    Text32 = textBox(this, "Text32", 15360, 9120, 1335, 405, Qt::AlignLeft, true);
    Label66 = label(this, "Label66", QStringLiteral("Press F1 After Complete"), 16800, 9120, 2415, 405,
                    fontOf("Calibri", 11.25));
    Command7 = button(this, "Command7", QStringLiteral("Add Axle"), 18120, 6120, 1095, 375);
    Command4 = button(this, "Command4", QStringLiteral("SMS Balance"), 120, 9480, 1575, 195);

    // All of these are hidden at design.
    hideAll({Label31, IndicatorProblem, Label57, Label58, Check1, Label34, Text24,   Picture1,
             Label47, Label48,          Text30,  Label35, txtLog, Image1,  cmdStart, cmdStop,
             cmdSave, lstDevices,       Label65, Label64, Text32, Label66, Command7, Command4});

    // MSComm1 and Winsock1 point into the indicator link's own serial port and socket, so they
    // live as long as the indicator does.
    indicator = new IndicatorLink(this);
    MSComm1 = &indicator->serialPort();
    // An empty problem text hides the label, and any other text shows it. Its visibility therefore
    // always follows the latest problem.
    connect(indicator, &IndicatorLink::problemChanged, IndicatorProblem, [this](const QString &problem) {
        IndicatorProblem->setText(problem);
        IndicatorProblem->setVisible(!problem.isEmpty());
    });
    modem = new GsmModem(this);
    MSComm2 = &modem->port();
    slipSms = new SlipSms(*modem, this);
    // Each modem log line is appended, and the cursor is moved to the end so the newest line stays
    // in view.
    connect(modem, &GsmModem::logLine, txtLog, [this](const QString &line) {
        txtLog->appendPlainText(line);
        txtLog->moveCursor(QTextCursor::End);
    });
    connect(slipSms, &SlipSms::logCleared, txtLog, &QPlainTextEdit::clear);
    // The card reader port is given to the card flow as its reader.
    MSComm3 = named(new SerialPortControl(this), "MSComm3");
    MSComm3->setReopenInterval(SerialPortControl::reopenEveryMs);   // a reader pulled out and put back reads on
    Winsock1 = &indicator->tcpSocket();
    // Timer1 ticks every second and is the only timer started here. Timer2 at 200 ms goes to the
    // camera helper. Timer3 is the live reading's own steadiness timer, renamed. Timer4 at 30000
    // ms is the card flow's logout timer.
    Timer1 = timer(this, "Timer1", 1000);
    Timer2 = timer(this, "Timer2", 200);
    liveReading = new LiveReading(this);
    Timer3 = named(&liveReading->steadiness(), "Timer3");
    Timer4 = timer(this, "Timer4", 30000);
    Timer1->start();
}

void weightment::createPasswordFrames()
{
    // Every frame has a red filled background and starts hidden.
    auto frame = [this](const char *name, const QString &caption, double left, double top, double width,
                        double height) {
        auto *f = named(new QGroupBox(caption, this), name);
        f->setAutoFillBackground(true);
        setColour(f, QPalette::Window, red);
        Twips::place(f, left, top, width, height);
        f->hide();
        return f;
    };
    // Password boxes are 420 twips high, editable and mask what is typed.
    auto passwordBox = [](QWidget *parent, const char *name, double left, double top, double width) {
        QLineEdit *box = textBox(parent, name, left, top, width, 420, Qt::AlignLeft, false, fontOf("Calibri", 12));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    const QFont frameFont = fontOf("MS Sans Serif", 8.25, true);

    Frame2 = frame("Frame2", QStringLiteral("Protection"), 3600, 4200, 4215, 1335);
    setColour(Frame2, QPalette::WindowText, white);
    Label20 = label(Frame2, "Label20", QStringLiteral("Password :"), 120, 360, 1215, 375, frameFont);
    Text18 = passwordBox(Frame2, "Text18", 1440, 300, 2535);
    Command11 = button(Frame2, "Command11", QStringLiteral("Ok"), 1440, 840, 1095, 375);
    Command16 = button(Frame2, "Command16", QStringLiteral("Cancel"), 2640, 840, 1095, 375);

    // Fills the member references passed in. Each change frame is 4575 × 1815 twips, with the old
    // password box at top 300, the new one at 780, and Ok and Cancel at 1320.
    auto changeFrame = [&](QGroupBox *&f, const char *name, const QString &caption, double left, double top,
                           QLabel *&oldLabel, const char *oldLabelName, QLineEdit *&oldBox, const char *oldBoxName,
                           QLabel *&newLabel, const char *newLabelName, QLineEdit *&newBox, const char *newBoxName,
                           QPushButton *&ok, const char *okName, QPushButton *&cancel, const char *cancelName) {
        f = frame(name, caption, left, top, 4575, 1815);
        oldLabel = label(f, oldLabelName, QStringLiteral("OLD PASSWORD"), 120, 360, 1935, 375, frameFont);
        oldBox = passwordBox(f, oldBoxName, 2160, 300, 2295);
        newLabel = label(f, newLabelName, QStringLiteral("NEW PASSWORD"), 120, 840, 1935, 375, frameFont);
        newBox = passwordBox(f, newBoxName, 2160, 780, 2295);
        ok = button(f, okName, QStringLiteral("Ok"), 2160, 1320, 1095, 375);
        cancel = button(f, cancelName, QStringLiteral("Cancel"), 3360, 1320, 1095, 375);
    };
    changeFrame(Frame3, "Frame3", QStringLiteral("CHANGE UNLOCK PASSWORD"), 1200, 2880, Label22, "Label22", Text15,
                "Text15", Label23, "Label23", Text16, "Text16", Command19, "Command19", Command20, "Command20");
    changeFrame(Frame4, "Frame4", QStringLiteral("CHANGE DELETE PASSWORD"), 5880, 2880, Label25, "Label25", Text19,
                "Text19", Label24, "Label24", Text17, "Text17", Command22, "Command22", Command21, "Command21");
    changeFrame(Frame6, "Frame6", QStringLiteral("CHANGE CPANEL PASSWORD"), 5880, 5040, Label28, "Label28", Text21,
                "Text21", Label29, "Label29", Text22, "Text22", Command25, "Command25", Command26, "Command26");

    // The control panel frame has a single password box and no caption label.
    Frame5 = frame("Frame5", QStringLiteral("CONTROL PANEL PASSWORD"), 1200, 5040, 4215, 1335);
    Text20 = passwordBox(Frame5, "Text20", 240, 360, 3735);
    Command24 = button(Frame5, "Command24", QStringLiteral("Ok"), 1440, 840, 1095, 375);
    Command23 = button(Frame5, "Command23", QStringLiteral("Cancel"), 2640, 840, 1095, 375);
}

void weightment::Command5_Click() { DatabaseBackup::takeAndReport(); }

void weightment::connectHandlers()
{
    // Each entry gives a frame, its first password box, Ok and Cancel. The three change frames
    // also give their new-password box. The callback runs unlockForCorrection.
    passwordFrames = new WeighingPasswordFrames(
        {{Frame2, Text18, Command11, Command16},
         {Frame3, Text15, Command19, Command20, Text16},
         {Frame4, Text19, Command22, Command21, Text17},
         {Frame5, Text20, Command24, Command23},
         {Frame6, Text21, Command25, Command26, Text22}},
        [this] { unlockForCorrection(); }, this);
    connect(Command5, &QPushButton::clicked, this, &weightment::Command5_Click);
    camera = new WeighingCamera({cmdStart, cmdStop, cmdSave, lstDevices, Image1, Text25, Timer2}, this);
    // The axle helper reads the live reading, so createOtherControls must already have created it.
    axles = new WeighingAxles({Command7, MSHFlexGrid3, Text32, Text1, Text23}, *liveReading, this);
    connectLiveReading();
    // The save command gets the buttons and boxes it reads and clears, the slip mode, the capture
    // state, the live reading and the SMS sender. It also gets callbacks to collect the slip
    // texts, tell the pending list a slip was stored, and close the screen.
    saveCommand = new WeighingSaveCommand(
        {Command6,
         Label44,
         Check1,
         Text24,
         txtLog,
         Text3,
         Text4,
         {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text11, Text12, Text13, Text14, Text26, Text27, Text25},
         {Text28, Text29},
         {Combo16, Combo1, Combo6, Combo5, Combo7, Combo4, Combo2, Combo8, Combo9, Combo10, Combo11, Combo12},
         Combo13,
         Command1,
         Command2},
        {slipMode, capturing, *liveReading, *slipSms, [this] { return slipTexts(); },
         [this](const SlipValues &stored) { pendingList->slipStored(stored); },
         [this] { MDIForm1::closeScreen(this); }},
        this);
    connect(Command8, &QPushButton::clicked, this, &weightment::Command8_Click);
    connectSlipEntry();
    connectRfidReader();
    connectFunctionKeys();
}

// Only widgets that exist at this call are filtered. A control created later would bypass the
// screen's key handling.
void weightment::installKeyPreview()
{
    // The screen sees every key and mouse event of its controls before they do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void weightment::setDesignTabOrder()
{
    // Tab sequence as created: the 27 entry controls in their default order, then the others.
    m_tabSequence = TabOrder::controls();
    m_tabSequence << QStringLiteral("Text1") << QStringLiteral("Text23") << QStringLiteral("Text14")
                  << QStringLiteral("Text6") << QStringLiteral("Text9") << QStringLiteral("Text12")
                  << QStringLiteral("Text7") << QStringLiteral("Text10") << QStringLiteral("Text13")
                  << QStringLiteral("Text5") << QStringLiteral("Command18") << QStringLiteral("Check1")
                  << QStringLiteral("Command14") << QStringLiteral("Text30") << QStringLiteral("Text25")
                  << QStringLiteral("Text32") << QStringLiteral("Command7") << QStringLiteral("cmdStart")
                  << QStringLiteral("cmdStop") << QStringLiteral("cmdSave") << QStringLiteral("lstDevices")
                  << QStringLiteral("MSHFlexGrid1") << QStringLiteral("MSHFlexGrid2") << QStringLiteral("MSHFlexGrid3")
                  << QStringLiteral("txtLog") << QStringLiteral("Command5") << QStringLiteral("Text18")
                  << QStringLiteral("Command11") << QStringLiteral("Command16") << QStringLiteral("Text15")
                  << QStringLiteral("Text16") << QStringLiteral("Command19") << QStringLiteral("Command20")
                  << QStringLiteral("Text19") << QStringLiteral("Text17") << QStringLiteral("Command22")
                  << QStringLiteral("Command21") << QStringLiteral("Text20") << QStringLiteral("Command24")
                  << QStringLiteral("Command23") << QStringLiteral("Text21") << QStringLiteral("Text22")
                  << QStringLiteral("Command25") << QStringLiteral("Command26");
    // For n names this makes n − 1 calls, chaining each name to the next, for example Text1 →
    // Text23, then Text23 → Text14.
    for (int i = 0; i + 1 < m_tabSequence.size(); ++i)
        QWidget::setTabOrder(control(m_tabSequence.at(i)), control(m_tabSequence.at(i + 1)));
}

// Searches all descendants by object name and returns null when no widget has that name.
QWidget *weightment::control(const QString &name) const { return findChild<QWidget *>(name); }

QStringList weightment::tabSequence() const { return m_tabSequence; }

// The status bar is in no layout, so it is pinned to the bottom by hand at its hinted height and
// full width. With a 700-pixel screen and a 20-pixel hint, it goes at y 680.
void weightment::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, this->height() - height, width(), height);
}

// Brings the screen up in the main window first, then shows the frame on the instance that call
// returned. Each screen value maps to the same-named WeighingPasswordFrames::Which.
void weightment::showPasswordFrame(PasswordFrame which)
{
    weightment *screen = showInMainWindow();
    switch (which) {
        using Which = WeighingPasswordFrames::Which;
    case PasswordFrame::ChangeUnlock: screen->passwordFrames->show(Which::ChangeUnlock); break;
    case PasswordFrame::ChangeDelete: screen->passwordFrames->show(Which::ChangeDelete); break;
    case PasswordFrame::ControlPanel: screen->passwordFrames->show(Which::ControlPanel); break;
    case PasswordFrame::ChangeControlPanel: screen->passwordFrames->show(Which::ChangeControlPanel); break;
    }
}
