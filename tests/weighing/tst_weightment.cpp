// The weighing screen: its controls, lists, activation, password frames and panel dragging.
#include "db/Sql.h"
#include "domain/devices/CameraSource.h"
#include "platform/DateFormat.h"
#include "platform/LockableComboBox.h"
#include "platform/PasswordHash.h"
#include "platform/PictureBox.h"
#include "platform/Speaker.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/login.h"
#include "screens/app/portt.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/TestStation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Speaker that swallows every phrase, so an activation can be counted through the installed maker
// without producing sound.
class SilentVoice : public Speaker
{
public:
    void speak(const QString &) override {}
};

// StationDateFormat whose short-date setter always reports failure, used to stop an activation at
// its date-format step.
class FailingDateFormat : public StationDateFormat
{
public:
    bool setShortDate(const QString &) override { return false; }
};

// Returns the text a user sees on a control, tried by kind: label text, button text (push buttons
// and the check box alike), group-box title, then line-edit contents. Any other kind gives a
// marker string, so a caption comparison fails with a readable value instead of crashing.
QString captionOf(QObject *control)
{
    if (auto *l = qobject_cast<QLabel *>(control))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(control))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(control))
        return g->title();
    if (auto *t = qobject_cast<QLineEdit *>(control))
        return t->text();
    return QStringLiteral("<no caption>");
}

// Where the toolkit's Tab key goes, from the first control of the screen's sequence on.
QStringList focusChain(weightment *screen)
{
    // The sequence must not be empty, since its first name is where the walk starts.
    const QStringList sequence = screen->tabSequence();
    QStringList chain;
    QWidget *w = screen->control(sequence.first());
    // nextInFocusChain wraps around, so the guard of 2000 steps ends the walk if some name is
    // never reached. The walk also stops once every name has been collected.
    for (int guard = 0; w && guard < 2000 && chain.size() < sequence.size(); ++guard) {
        // Only names in the sequence are kept, each only the first time, so the result lists them
        // in the order Tab reaches them. Comparing it with the sequence therefore checks the
        // order, not just the membership.
        if (sequence.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    }
    return chain;
}

// Presses at from, sends one move event to to with the left button held, then releases at to; both
// points are in the control's own coordinates.
void drag(QWidget *control, QPoint from, QPoint to)
{
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    // The buttons argument carries LeftButton while the button argument is NoButton, which is how
    // a held-button move arrives. The global position is derived from the control so mapping in
    // the handler agrees.
    QMouseEvent move(QEvent::MouseMove, to, control->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(control, &move);
    QTest::mouseRelease(control, Qt::LeftButton, {}, to);
}
}

// A station with the main window (its menus stood in for by actions) and the weighing screen.
struct Station
{
    // Test fixture around the database and the dialog recorder; its dialogs member holds every
    // shown message for the checks below.
    TestStation station;
    // Incremented each time the screen asks for a Speaker; the tests expect exactly one per
    // activation.
    int voices = 0;
    // Incremented instead of showing the real control panel, so a correct control-panel password
    // can be counted.
    int controlPanelsOpened = 0;

    Station()
    {
        // The maker replaces the real speaker factory until the destructor installs an empty one.
        Speaker::installMaker([this] {
            ++voices;
            return std::make_unique<SilentVoice>();
        });
        // Reroutes the opener the control-panel password frame calls on success.
        ScreenOpeners::replace(QStringLiteral("portt.password"), [this] { ++controlPanelsOpened; });
        MDIForm1 *main = MDIForm1::instance();
        // The main window gets the 1366 by 768 size the layout test checks the maximised screen
        // against.
        main->resize(1366, 768);
    }
    ~Station()
    {
        // The main window goes first, taking its child screens with it. Then the speaker maker,
        // the control-panel opener (back to showing portt in the main window) and the date format
        // are restored, so the next test starts from the defaults.
        delete MDIForm1::existing();
        Speaker::installMaker({});
        ScreenOpeners::replace(QStringLiteral("portt.password"), [] { portt::showInMainWindow(); });
        DateFormat::install(nullptr);
    }

    // Returns the weighing screen; when it already exists, calling this again brings it forward
    // and runs its activation again.
    weightment *open() { return weightment::showInMainWindow(); }
    // Another child window comes to the front, then the weighing screen again.
    weightment *reactivate()
    {
        // The other child window is made once and reused by every later call.
        if (!other)
            other = new QWidget;
        MDIForm1::instance()->showChild(other);
        // Showing another child first makes the following open a real reactivation, which the
        // tests detect by the voice count rising.
        return open();
    }
    // Looks an action up by object name; visibleMenus uses the result without a null check, so
    // every name passed there must exist.
    QAction *menu(const char *name) { return MDIForm1::instance()->findChild<QAction *>(QString::fromLatin1(name)); }
    // Keeps the caller's order, so the result can be compared with an expected list directly.
    QStringList visibleMenus(const QStringList &names)
    {
        QStringList shown;
        for (const QString &n : names)
            if (menu(n.toLatin1().constData())->isVisible())
                shown << n;
        return shown;
    }

    QWidget *other = nullptr;
};

class WeightmentTest : public QObject
{
    Q_OBJECT

private slots:
    // Built without the main window and never shown, so this checks construction alone. Each
    // expected caption includes trailing spaces and ampersands exactly as they appear on screen.
    void controlsCarryTheirNamesAndCaptions()
    {
        TestStation station;
        weightment screen;
        // clang-format off
        const QList<QPair<const char *, const char *>> captions{
            {"Label1", "Slip No."}, {"Label2", "Party"}, {"Label18", "Supplier"}, {"Label3", "Material"},
            {"Label4", "Vehicle No."}, {"Label17", "Village/City"}, {"Label8", "Royalty Reg No."},
            {"Command1", "Gross Weight(F1)"}, {"Command2", "Tare Weight(F2)"}, {"Command3", "Net Weight"},
            {"Label11", "Charge"}, {"Label59", "Vehicle Type"}, {"Label41", "Bags "}, {"Label19", "Weighbridge"},
            {"Label38", "IN/OUT"}, {"Label36", "Challan"}, {"Label39", "Transporter"}, {"Label37", "Source"},
            {"Label40", "Destination"}, {"Label46", "Price/Tons"}, {"Label45", "Amount"}, {"Text23", "1"},
            {"Text6", "D"}, {"Text7", "D"}, {"Command18", "CASH"}, {"Label31", "PRESS ENTER TO CONFIRM WEIGHT"},
            {"Label57", "Available Balance:"}, {"Check1", "Use Cash System For This Entry"},
            {"Label34", "SMS Mobile no."}, {"Label26", "ADDRESS"}, {"Label47", "Barcode"},
            {"Label48", "RFID Tag No.:"}, {"Label35", "sms status"}, {"cmdStart", "Start"}, {"cmdStop", "Stop"},
            {"cmdSave", "Save"}, {"Command7", "Add Axle"}, {"Label64", "Total Of all Axle"},
            {"Label65", "Axle Data"}, {"Label66", "Press F1 After Complete"}, {"Command5", "BACKUP"},
            {"Command4", "SMS Balance"}, {"Command6", "&Save"}, {"Command8", "&Print"}, {"Command14", "&Remove"},
            {"Label5", "USER LOGGED IN:"}, {"Label42", "F1:Gross Weight"}, {"Label43", "F2:Tare Weight"},
            {"Label6", "F3:New Slip"}, {"Label21", "F4:Cancel "}, {"Label30", "F5:Find"},
            {"Label32", "F6:Pending List"}, {"Label33", "F7:Exit"}, {"Label62", "drag"}, {"Label63", "drag"},
            {"Label50_4", " drag"}, {"Frame2", "Protection"}, {"Label20", "Password :"}, {"Command11", "Ok"},
            {"Command16", "Cancel"}, {"Frame3", "CHANGE UNLOCK PASSWORD"}, {"Label22", "OLD PASSWORD"},
            {"Label23", "NEW PASSWORD"}, {"Command19", "Ok"}, {"Command20", "Cancel"},
            {"Frame4", "CHANGE DELETE PASSWORD"}, {"Label25", "OLD PASSWORD"}, {"Label24", "NEW PASSWORD"},
            {"Frame5", "CONTROL PANEL PASSWORD"}, {"Command24", "Ok"}, {"Command23", "Cancel"},
            {"Frame6", "CHANGE CPANEL PASSWORD"}, {"Label28", "OLD PASSWORD"}, {"Label29", "NEW PASSWORD"}};
        // clang-format on
        for (const auto &[name, caption] : captions) {
            // Searching for QObject finds non-widget members such as the timers and the serial and
            // socket objects as well as widgets.
            QObject *control = screen.findChild<QObject *>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            QCOMPARE(captionOf(control), QString::fromLatin1(caption));
        }
        QCOMPARE(screen.windowTitle(), QStringLiteral("Weightment"));

        // Everything the later parts of the screen work on is there under its name.
        for (const char *name :
             {"Text1",        "Text2",        "Text3",    "Text4",    "Text5",      "Text8",      "Text9",
              "Text10",       "Text11",       "Text12",   "Text13",   "Text14",     "Text24",     "Text25",
              "Text26",       "Text27",       "Text28",   "Text29",   "Text30",     "Text32",     "txtLog",
              "Image1",       "Picture1",     "Picture2", "Picture4", "lstDevices", "StatusBar1", "MSHFlexGrid1",
              "MSHFlexGrid2", "MSHFlexGrid3", "MSComm1",  "MSComm2",  "MSComm3",    "Winsock1",   "Timer1",
              "Timer2",       "Timer3",       "Timer4",   "Label27",  "Label44",    "Label58",    "Combo1",
              "Combo2",       "Combo3",       "Combo4",   "Combo5",   "Combo6",     "Combo7",     "Combo8",
              "Combo9",       "Combo10",      "Combo11",  "Combo12",  "Combo13",    "Combo16",    "Combo17"})
            QVERIFY2(screen.findChild<QObject *>(QString::fromLatin1(name)), name);
        // The panel array runs from Picture3_0 to Picture3_12; the other tests index it as
        // Picture3[i].
        for (int i = 0; i < 13; ++i)
            QVERIFY(screen.findChild<PictureBox *>(QStringLiteral("Picture3_%1").arg(i)));

        // Design states the activation and the other handlers start from.
        QVERIFY(screen.Text1->isReadOnly());
        // The weighbridge selector starts disabled and hidden; the multi-weighbridge switch
        // enables it at activation.
        QVERIFY(!screen.Text23->isEnabled());
        QVERIFY(!screen.Command1->isEnabled() && !screen.Command2->isEnabled());
        QVERIFY(!screen.Command14->isEnabled());
        QVERIFY(screen.Combo3->isLocked() && screen.Combo13->isLocked());
        // The IN/OUT list is fixed at design time, not read from a table.
        QCOMPARE(itemsOf(screen.Combo6), (QStringList{"IN", "OUT"}));
        for (QLineEdit *box : {screen.Text18, screen.Text15, screen.Text16, screen.Text19, screen.Text17, screen.Text20,
                               screen.Text21, screen.Text22})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        // isHidden tests the widget's own hidden flag, which works here because the screen itself
        // is never shown.
        for (QWidget *hidden : {static_cast<QWidget *>(screen.Frame2), static_cast<QWidget *>(screen.Text23),
                                static_cast<QWidget *>(screen.Picture3[7]), static_cast<QWidget *>(screen.Picture3[0]),
                                static_cast<QWidget *>(screen.MSHFlexGrid2), static_cast<QWidget *>(screen.Text30)})
            QVERIFY(hidden->isHidden());
        // Panels 5 and 6 start shown; activationSetsUpTheScreen expects activation to hide them.
        QVERIFY(!screen.Picture3[5]->isHidden() && !screen.Picture3[6]->isHidden());
        // Timer1 runs from construction at one second. Timer4 has its 30-second interval set but
        // stays idle until an activation with rfid on starts it.
        QCOMPARE(screen.Timer1->interval(), 1000);
        QVERIFY(screen.Timer1->isActive());
        QVERIFY(!screen.Timer4->isActive());
        QCOMPARE(screen.Timer4->interval(), 30000);
    }

    // The lists are filled when the screen is constructed, before any activation.
    void listsAreFilledFromTheMasters()
    {
        TestStation station;
        // Mixed case shows the customer list is sorted ignoring case: alpha, Beta, ZETA.
        WB_SQL(QStringLiteral("insert into customer (name) values ('ZETA'), ('alpha'), ('Beta')"));
        WB_SQL(QStringLiteral("insert into rname (name) values ('SUPPLY CO')"));
        WB_SQL(QStringLiteral("insert into rcity values ('PUNE')"));
        // The NULL vehicle type is dropped and the rest sorted, giving DUMPER then TRUCK.
        WB_SQL(QStringLiteral("insert into vehiclelist values ('TRUCK'), (NULL), ('DUMPER')"));
        // These stay in insertion order, Z2 before A2, unlike the sorted lists.
        WB_SQL(QStringLiteral("insert into fld2mst values ('Z2'), ('A2')"));
        WB_SQL(QStringLiteral("insert into transport values ('FAST')"));
        {
            // With the switches off, Combo16, Combo5 and Combo8 stay empty even though their
            // tables have rows.
            weightment screen;   // royalty, transport and the user fields off
            QCOMPARE(itemsOf(screen.Combo1), (QStringList{"alpha", "Beta", "ZETA"}));
            QCOMPARE(screen.Combo1->currentText(), QString());   // filling chooses nothing
            QCOMPARE(itemsOf(screen.Combo17), QStringList{"SUPPLY CO"});
            QCOMPARE(itemsOf(screen.Combo13), (QStringList{"DUMPER", "TRUCK"}));
            QCOMPARE(screen.Combo16->count(), 0);
            QCOMPARE(screen.Combo5->count(), 0);
            QCOMPARE(screen.Combo8->count(), 0);
            QCOMPARE(screen.lstDevices->count(), 0);   // no camera switch: no list, buttons as designed
            QVERIFY(screen.cmdStart->isEnabled());
        }
        // The switches are set before a second screen is built, because the constructor reads
        // them.
        WB_SQL(QStringLiteral("update other set royalty=1, transport=1, adfield2=1 where ID=1"));
        WB_SQL(QStringLiteral("update usbset set usbcam=1"));
        weightment screen;
        QCOMPARE(itemsOf(screen.Combo16), QStringList{"PUNE"});
        QCOMPARE(itemsOf(screen.Combo5), QStringList{"FAST"});
        QCOMPARE(itemsOf(screen.Combo8), (QStringList{"Z2", "A2"}));
        // Depends on the cameras of the machine running the test. With none, the list holds one
        // placeholder and Start is disabled; otherwise the first device is selected and Start is
        // enabled.
        const QStringList cameras = CameraSource::instance().deviceNames();
        if (cameras.isEmpty()) {
            QCOMPARE(screen.lstDevices->count(), 1);
            QCOMPARE(screen.lstDevices->item(0)->text(), QStringLiteral("No Device Available"));
            QVERIFY(!screen.cmdStart->isEnabled());
        } else {
            QCOMPARE(screen.lstDevices->currentRow(), 0);
            QVERIFY(screen.cmdStart->isEnabled());
        }
        QVERIFY(!screen.cmdStop->isEnabled());
        QVERIFY(!screen.cmdSave->isEnabled());
    }

    // Neither a deleted settings row nor a dropped table may make the constructor throw; the lists
    // affected simply stay empty.
    void listsSurviveAMissingSettingsRowOrTable()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into rcity values ('PUNE')"));
        WB_SQL(QStringLiteral("delete from other"));
        WB_SQL(QStringLiteral("drop table productlist"));
        weightment screen;
        QCOMPARE(screen.Combo16->count(), 0);   // a missing row switches nothing on
        QCOMPARE(screen.Combo3->count(), 0);
    }

    // The colour row holds the low byte as red and the high byte as blue: 255 gives QColor(255, 0,
    // 0) and 16711680 (0xFF0000) gives QColor(0, 0, 255).
    void activationSetsUpTheScreen()
    {
        Station s;
        WB_SQL(QStringLiteral("update colour set color=255, txtcol=16711680, foname='Courier', fosize=11 where ID=1"));
        WB_SQL(QStringLiteral("update fld set fieldname='CUSTOMER' where ID=2"));
        // A NULL caption and an empty one are both tested. The empty one still yields a menu text
        // with a leading space, " Master".
        WB_SQL(QStringLiteral("update fld set fieldname=NULL where ID=5"));
        WB_SQL(QStringLiteral("update fld set fieldname='' where ID=12"));
        WB_SQL(QStringLiteral("update fld set fieldname='GRADE' where ID=13"));
        // OPERATOR is logged in with report and password-change rights. A NULL right counts as
        // off, just like 0.
        WB_SQL(QStringLiteral("insert into use (uname, stat, allowrpt, allowdel, allowmst, allowpwdchg, allowpanel) "
                              "values ('OPERATOR', 1, 1, 0, NULL, 1, 0)"));
        WB_SQL(QStringLiteral("update other set company='ACME WEIGHBRIDGE', addr=NULL, royalty=0, usecharge=1, "
                              "transport=0, adfield2=1, rfid=1, axle=1, vehtyp=0, barcode=1 where ID=1"));
        // Slip numbers are counted per weighbridge: the highest ID on weighbridge 1 is 57, so the
        // next slip is 58, while row 5 on weighbridge 2 is ignored. Only row 12 makes it into the
        // pending list.
        WB_SQL(QStringLiteral(
            "insert into weight (ID, wb, veh_no, noedit) values (12, '1', 'MH12AB1234', 'notare'), "
            "(20, '1', 'NEW-TRUCK', 'notare'), (57, '1', 'MH14', 'complete'), (5, '2', 'GJ1', 'nogross')"));
        // Slip 58 on weighbridge 1 has two axle rows, 7000 + 5000 = 12000. The 9999 row belongs to
        // weighbridge 2 and is left out.
        WB_SQL(QStringLiteral("insert into axle values (58, 2, 7000, '1'), (58, 1, 5000, '1'), (58, 1, 9999, '2')"));
        login *password = Screens::get<login>();
        password->show();
        // QPointer because activation may close or delete the login screen; either outcome passes.
        QPointer<login> oldLogin(password);

        weightment *w = s.open();
        QVERIFY(!oldLogin || !oldLogin->isVisible());
        QCOMPARE(s.voices, 1);
        // Activation sets the station's short date format to dd/MM/yyyy.
        QCOMPARE(DateFormat::instance().shortDate(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w->Label7->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        // Captions from fld, and the menus named after them.
        QCOMPARE(w->Label2->text(), QStringLiteral("CUSTOMER"));
        QCOMPARE(w->Label4->text(), QStringLiteral("1"));
        QCOMPARE(w->Label56->text(), QString());
        QCOMPARE(w->Label55->text(), QStringLiteral("GRADE"));
        QCOMPARE(s.menu("fd1")->text(), QStringLiteral(" Master"));
        QCOMPARE(s.menu("fd2")->text(), QStringLiteral("GRADE Master"));
        QCOMPARE(s.menu("Customer")->text(), QStringLiteral("CUSTOMER Master"));
        QCOMPARE(s.menu("Report")->text(), QStringLiteral("CUSTOMER Report"));
        QCOMPARE(s.menu("vehtyp")->text(), QStringLiteral("Vehicle Type Master"));

        // The user and the menus by rights, then by switches (transport off hides tranrpt after all).
        QCOMPARE(w->Label27->text(), QStringLiteral("OPERATOR"));
        // Rights decide these menus: the report right shows Report and RTR, and the
        // password-change right shows the three password menus. tranrpt stays hidden because
        // transport is off.
        QCOMPARE(s.visibleMenus({"Report", "RTR", "tranrpt", "delop", "pts", "preticket", "Mastrpt", "cpass",
                                 "cdelpass", "cpanlepass", "cpan", "color"}),
                 (QStringList{"Report", "RTR", "cpass", "cdelpass", "cpanlepass"}));
        // Of the switch-driven menus, only the ones for the settings turned on above, plus the
        // always-shown ones, remain visible.
        QCOMPARE(s.visibleMenus({"transmst", "sm", "dm", "rfid", "fd1", "fd2", "vehtyp", "vhmst", "rts", "rcity",
                                 "prebal", "prerpt", "cdb", "Wg", "FW", "inst"}),
                 (QStringList{"rfid", "fd2", "Wg", "FW", "inst"}));

        // Pending list of this weighbridge, hidden until asked for.
        QCOMPARE(w->MSHFlexGrid2->rowCount(), 1);
        QCOMPARE(w->MSHFlexGrid2->item(0, 0)->text(), QStringLiteral("12"));
        // The header text is compared exactly as displayed.
        QCOMPARE(w->MSHFlexGrid2->horizontalHeaderItem(1)->text(), QStringLiteral("VEHCILE NO"));
        QVERIFY(w->MSHFlexGrid2->isHidden());

        // Header, options, next slip and a cleared new entry.
        QCOMPARE(w->Label7->text(), QStringLiteral("ACME WEIGHBRIDGE"));
        // A NULL address is shown as a fixed fallback text.
        QCOMPARE(w->Label26->text(), QStringLiteral("Address Not Available"));
        // A maximised child adds its own title after the company's.
        QVERIFY(MDIForm1::instance()->windowTitle().startsWith(QStringLiteral("ACME WEIGHBRIDGE")));
        QVERIFY(w->Picture3[5]->isHidden() && w->Picture3[6]->isHidden());
        QVERIFY(w->Text8->isVisibleTo(w) && !w->Text8->isReadOnly());
        QVERIFY(!w->Text23->isVisibleTo(w));
        // Without the weighbridge selector, focus starts on Text2; weighbridgeSelectorAndSmsItems
        // shows it goes to Text23 instead.
        QCOMPARE(w->focusWidget(), w->Text2);
        QCOMPARE(w->Text1->text(), QStringLiteral("58"));
        // GENERAL is chosen even though it is not among the customer rows.
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("GENERAL"));
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        QVERIFY(!w->Text2->isReadOnly() && w->Text3->isReadOnly() && w->Text3->isEnabled());
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());
        QCOMPARE(w->Text2->font().family(), QStringLiteral("Courier"));

        // Optional items by their switches.
        QVERIFY(w->Picture3[0]->isVisibleTo(w) && w->Combo8->isVisibleTo(w));
        QVERIFY(!w->Picture3[9]->isVisibleTo(w));
        QVERIFY(w->Text30->isVisibleTo(w) && w->Label48->isVisibleTo(w));
        QVERIFY(w->Timer4->isActive());
        QVERIFY(w->Picture1->isVisibleTo(w));
        QVERIFY(!w->Combo13->isVisibleTo(w) && !w->Check1->isVisibleTo(w) && !w->Image1->isVisibleTo(w));
        QVERIFY(w->MSHFlexGrid3->isVisibleTo(w));
        // Two grid rows for slip 58. The first shows 1 in its second column, although that row was
        // inserted second.
        QCOMPARE(w->MSHFlexGrid3->rowCount(), 2);
        QCOMPARE(w->MSHFlexGrid3->item(0, 1)->text(), QStringLiteral("1"));
        QCOMPARE(w->Text32->text(), QStringLiteral("12000"));
        // Activation replaces the designed 54.75-point font with bold 55-point Times New Roman;
        // failedDateFormatEndsTheActivation sees the design size kept.
        QCOMPARE(w->Text14->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(w->Text14->font().pointSizeF(), 55.0);
        QVERIFY(w->Text14->font().bold() && !w->Text14->font().italic());
    }

    // A message box opened by the screen itself must not count as an activation, while switching
    // to another child window and back must.
    void everyActivationStartsANewSlipButABoxDoesNot()
    {
        Station s;
        WB_SQL(QStringLiteral("update other set axle=1 where ID=1"));
        weightment *w = s.open();
        // The main window has to be truly active so that the modal box and the later child switch
        // produce real activation events.
        MDIForm1::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        w->Text2->setText(QStringLiteral("MH12"));
        w->Text26->setText(QStringLiteral("CH-9"));
        w->slipMode.startEditing();
        w->slipMode.setCashEntry(true);
        WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (1, '1', 'complete')"));
        WB_SQL(QStringLiteral("update fld set fieldname='TICKET' where ID=1"));

        // A real box from the screen itself, closed by the operator: no new activation.
        Dialogs::install(nullptr);
        QTimer closer;
        int closed = 0;
        connect(&closer, &QTimer::timeout, [&closed] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++closed;
                box->accept();
            }
        });
        closer.start(50);
        w->Frame2->show();
        w->Command11->click();   // an empty password: "Please enter password"
        closer.stop();
        // The recorder is restored before any check so later dialogs are captured again.
        Dialogs::install(&s.station.dialogs);
        QCOMPARE(closed, 1);
        QCOMPARE(w->Text2->text(), QStringLiteral("MH12"));
        // The upper-case caption still comes from the previous activation; TICKET was written to
        // fld afterwards, so its absence proves no activation ran.
        QCOMPARE(w->Label1->text(), QStringLiteral("SLIP NO."));
        QCOMPARE(s.voices, 1);

        // Another child window and back: set up again, the half-typed slip abandoned.
        s.reactivate();
        QCOMPARE(s.voices, 2);
        QCOMPARE(w->Text2->text(), QString());
        QCOMPARE(w->Text1->text(), QStringLiteral("2"));
        QCOMPARE(w->Label1->text(), QStringLiteral("TICKET"));
        QCOMPARE(w->Text26->text(), QStringLiteral("CH-9"));   // not one of the cleared fields
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing() && w->slipMode.cashEntry());
        QCOMPARE(w->Text32->text(), QStringLiteral("0"));
        QCOMPARE(w->MSHFlexGrid3->rowCount(), 0);
    }

    void weighbridgeSelectorAndSmsItems()
    {
        Station s;
        WB_SQL(QStringLiteral("update multiwe set multiweigh=1"));
        WB_SQL(QStringLiteral("update smsset set sms=1"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb) values (57, '1')"));
        // Screens::get builds the screen without activating it, so Text23 can be preset before the
        // first activation reads it.
        weightment *w = Screens::get<weightment>();
        w->Text23->setText(QStringLiteral("2"));
        s.open();
        QVERIFY(w->Text23->isVisibleTo(w) && w->Text23->isEnabled() && w->Label19->isVisibleTo(w));
        QCOMPARE(w->focusWidget(), w->Text23);
        // Weighbridge 2 has no rows, so its first slip is 1. After switching to 1, row 57 gives
        // 58.
        QCOMPARE(w->Text1->text(), QStringLiteral("1"));
        for (QWidget *item : {static_cast<QWidget *>(w->Text24), static_cast<QWidget *>(w->Label34),
                              static_cast<QWidget *>(w->txtLog), static_cast<QWidget *>(w->Label35)})
            QVERIFY(item->isVisibleTo(w));
        w->Text23->setText(QStringLiteral("1"));
        s.reactivate();
        QCOMPARE(w->Text1->text(), QStringLiteral("58"));
    }

    // The test data already holds a user named ruvel; stat=1 marks who is logged in.
    void nobodyLoggedInHidesTheGuardedMenus()
    {
        Station s;
        WB_SQL(QStringLiteral("update use set stat=1 where uname='ruvel'"));
        weightment *w = s.open();
        QCOMPARE(w->Label27->text(), QStringLiteral("ruvel"));
        QVERIFY(s.menu("delop")->isVisible() && s.menu("cpan")->isVisible());

        // With nobody at stat=1 the user label empties and every rights-guarded menu hides.
        // Turning transport on does not bring back tranrpt, because it also needs the report
        // right.
        WB_SQL(QStringLiteral("update use set stat=0"));
        WB_SQL(QStringLiteral("update other set transport=1 where ID=1"));
        s.reactivate();
        QCOMPARE(w->Label27->text(), QString());
        QCOMPARE(s.visibleMenus({"Report", "RTR", "delop", "pts", "preticket", "Mastrpt", "cpass", "cdelpass",
                                 "cpanlepass", "cpan", "color"}),
                 QStringList());
        QVERIFY(!s.menu("tranrpt")->isVisible());   // the transporter report needs the report right too
    }

    // Everything up to the date-format step is checked as done (colour, login screens, voice).
    // Everything after is checked as untouched: caption, user, slip number, mode and font.
    void failedDateFormatEndsTheActivation()
    {
        Station s;
        FailingDateFormat failing;
        DateFormat::install(&failing);
        WB_SQL(QStringLiteral("update colour set color=255 where ID=1"));
        WB_SQL(QStringLiteral("update use set stat=1 where uname='ruvel'"));
        rfidlogin *card = Screens::get<rfidlogin>();
        card->show();
        QPointer<rfidlogin> cardLogin(card);

        weightment *w = s.open();
        // Exactly one dialog, the text "Failed", with no icon.
        QCOMPARE(s.station.dialogs.texts(), QStringList{"Failed"});
        QCOMPARE(s.station.dialogs.shown.first().icon, Dialogs::Icon::None);
        // Colours, login screens and voice done; nothing after the date format.
        QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 0, 0));
        QVERIFY(!cardLogin || !cardLogin->isVisible());
        QCOMPARE(s.voices, 1);
        QCOMPARE(w->Label1->text(), QStringLiteral("Slip No."));
        QCOMPARE(w->Label27->text(), QString());
        QCOMPARE(w->Text1->text(), QString());
        QVERIFY(!w->slipMode.isNew());
        QCOMPARE(w->Text14->font().pointSizeF(), 54.75);
    }

    // A failing read is shown once, with a fixed prefix, and the slip number is never filled.
    void aFailingReadIsReportedAndEndsTheActivation()
    {
        Station s;
        WB_SQL(QStringLiteral("drop table fld"));
        weightment *w = s.open();
        QCOMPARE(s.station.dialogs.shown.size(), 1);
        QVERIFY(s.station.dialogs.lastText().startsWith(QLatin1String("The weighing screen could not be set up: ")));
        QCOMPARE(w->Text1->text(), QString());
    }

    void tabOrderAndPanelsFollowTheTables()
    {
        Station s;
        // The tab row mixes NULL, negative, zero, out-of-range and ordinary values. Supplier at 0
        // and save at 1 lead the sequence, and print at 999 ends it.
        WB_SQL(QStringLiteral("update tab set vehnotab=NULL, partytab=-1, suppliertab=0, printtab=999, savetab=1"));
        // Positions are in twips at 15 per pixel. The pic3 pair gives 6000 / 15 = 400 and 3333.5 /
        // 15 ≈ 222, and the pic14 pair gives 11400 / 15 = 760 and 600 / 15 = 40.
        WB_SQL(QStringLiteral("update controls set pic1top=NULL, pic2left=-5, pic3top=3333.5, pic3left=6000, "
                              "pic14top=600, pic14left=11400"));
        weightment *w = s.open();
        const QStringList sequence = w->tabSequence();
        QCOMPARE(sequence.mid(0, 4), (QStringList{"Combo17", "Command6", "Text2", "Combo1"}));
        QCOMPARE(sequence.last(), QStringLiteral("Command8"));
        // The toolkit's real focus chain must visit the controls in the screen's own sequence.
        QCOMPARE(focusChain(w), sequence);

        // Bad values leave their panel where it was; the rest are placed, fractions of a twip kept.
        QCOMPARE(w->Picture3[5]->pos(), QPoint(480, 152));
        QCOMPARE(w->Picture3[6]->pos(), QPoint(480, 184));
        QCOMPARE(w->Picture3[7]->pos(), QPoint(400, 222));
        // The unrounded twip value is kept on the widget, so storing it again does not lose the
        // .5.
        QCOMPARE(w->Picture3[7]->property("wbTwipsTop").toDouble(), 3333.5);
        QVERIFY(w->Picture3[7]->isHidden());   // moved, still hidden
        QCOMPARE(w->Picture2->pos(), QPoint(760, 40));
        QCOMPARE(w->Picture3[12]->pos(), QPoint(872, 160));   // the delivered place
    }

    // The unlock frame's checks: an empty password only warns, a wrong one hides and empties the
    // frame, and the admin password unlocks editing.
    void unlockFrame()
    {
        Station s;
        weightment *w = s.open();
        w->Frame2->show();
        w->Command11->click();
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Please enter password"));
        QVERIFY(!w->Frame2->isHidden());

        // The password differs from the admin one only in case, and that already counts as wrong.
        w->Text18->setText(QStringLiteral("sECRET-1"));
        w->Command11->click();
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Wrong Password"));
        QVERIFY(w->Frame2->isHidden());
        QVERIFY(w->Text18->text().isEmpty());
        QVERIFY(w->Text5->isReadOnly() && !w->Command14->isEnabled() && !w->slipMode.isEditing());

        w->Frame2->show();
        w->Text18->setText(QString::fromLatin1(TestStation::adminPassword));
        w->Command11->click();
        QVERIFY(w->Frame2->isHidden());
        QVERIFY(w->Text18->text().isEmpty());
        QVERIFY(!w->Text3->isReadOnly() && w->Text3->isEnabled());
        // Text4 becomes enabled but stays read-only, unlike the boxes that follow.
        QVERIFY(w->Text4->isEnabled() && w->Text4->isReadOnly());
        for (QLineEdit *box : {w->Text5, w->Text9, w->Text13, w->Text25, w->Text26, w->Text27, w->Text29})
            QVERIFY2(!box->isReadOnly(), qPrintable(box->objectName()));
        QVERIFY(!w->Combo12->isLocked() && !w->Combo6->isLocked());
        QVERIFY(w->Command14->isEnabled());
        // The slip number itself stays read-only even after unlocking.
        QVERIFY(w->Text1->isReadOnly());
        QVERIFY(w->slipMode.isEditing() && w->slipMode.isNew());
    }

    void controlPanelFrame()
    {
        Station s;
        // The static opener creates and shows the screen if needed, then shows the chosen frame.
        weightment::showPasswordFrame(weightment::PasswordFrame::ControlPanel);
        weightment *w = Screens::existing<weightment>();
        QVERIFY(w && !w->Frame5->isHidden());
        QCOMPARE(w->focusWidget(), w->Text20);

        w->Text20->setText(QStringLiteral("nope"));
        // A wrong password warns, hides and empties the frame, and never calls the control-panel
        // opener.
        w->Command24->click();
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Wrong Password Try Later"));
        QVERIFY(w->Frame5->isHidden() && w->Text20->text().isEmpty());
        QCOMPARE(s.controlPanelsOpened, 0);

        // Enter in the box is its Ok.
        w->Frame5->show();
        QTest::keyClicks(w->Text20, QStringLiteral("Nope"));
        // Return and, below, Enter on the keypad both act as the frame's Ok. The dialog count of 2
        // proves one key press gave one check.
        QTest::keyClick(w->Text20, Qt::Key_Return);
        QCOMPARE(s.station.dialogs.texts().size(), 2);
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Wrong Password Try Later"));
        QVERIFY(w->Frame5->isHidden() && w->Text20->text().isEmpty());
        w->Frame5->show();
        QTest::keyClicks(w->Text20, QString::fromLatin1(TestStation::adminPassword));
        QTest::keyClick(w->Text20, Qt::Key_Enter);
        QVERIFY(w->Frame5->isHidden() && w->Text20->text().isEmpty());
        // Only the correct password reaches the opener, once.
        QCOMPARE(s.controlPanelsOpened, 1);
    }

    // Each row gives the frame as an int, the passwd column it writes, and its success message.
    void changeFrames_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("done");
        QTest::newRow("unlock") << int(weightment::PasswordFrame::ChangeUnlock) << "unlockpass"
                                << "Password For Unlock Changed Successfully";
        QTest::newRow("delete") << int(weightment::PasswordFrame::ChangeDelete) << "delpass"
                                << "Password For Delete Changed Successfully";
        QTest::newRow("control panel") << int(weightment::PasswordFrame::ChangeControlPanel) << "cpanelpass"
                                       << "Password For Cpanel Changed Successfully";
    }

    void changeFrames()
    {
        QFETCH(int, frame);
        QFETCH(QString, column);
        QFETCH(QString, done);
        Station s;
        // The change frames are opened only after logging in.
        QVERIFY(TestStation::logIn());
        weightment::showPasswordFrame(weightment::PasswordFrame(frame));
        weightment *w = Screens::existing<weightment>();
        struct Boxes
        {
            QGroupBox *frame;
            QLineEdit *oldBox, *newBox;
            QPushButton *ok;
        };
        // Picks the frame, old box, new box and Ok button that belong to the row's frame.
        const Boxes b = frame == int(weightment::PasswordFrame::ChangeUnlock)
            ? Boxes{w->Frame3, w->Text15, w->Text16, w->Command19}
            : frame == int(weightment::PasswordFrame::ChangeDelete)
            ? Boxes{w->Frame4, w->Text19, w->Text17, w->Command22}
            : Boxes{w->Frame6, w->Text21, w->Text22, w->Command25};
        QVERIFY(!b.frame->isHidden());
        QCOMPARE(w->focusWidget(), b.oldBox);
        // Reads the row's column from passwd so the test can tell whether anything was written.
        auto stored = [&] { return Sql::run(QStringLiteral("select %1 from passwd").arg(column)).scalar().toString(); };
        const QString before = stored();

        // The old password differs from the admin one only in case, so it is rejected.
        b.oldBox->setText(QStringLiteral("SECRET-1"));   // case counts
        b.newBox->setText(QStringLiteral("New-2"));
        b.ok->click();
        QCOMPARE(s.station.dialogs.lastText(),
                 QStringLiteral("CANNOT CHANGE PASSWORD OLD PASSWORD DOES NOT MATCH CHECK CAPS LOCK STATUS IS ON"));
        // A rejected old password empties both boxes but keeps the frame open. The next click
        // therefore meets an empty new box.
        QVERIFY(b.oldBox->text().isEmpty() && b.newBox->text().isEmpty());
        QVERIFY(!b.frame->isHidden());

        b.oldBox->setText(QString::fromLatin1(TestStation::adminPassword));
        b.ok->click();
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Please enter the new password"));
        QVERIFY(!b.frame->isHidden());
        // A correct old password with an empty new one only prompts; the stored value is
        // unchanged.
        QCOMPARE(stored(), before);

        b.newBox->setText(QStringLiteral("New-2"));
        b.ok->click();
        QCOMPARE(s.station.dialogs.lastText(), done);
        QCOMPARE(s.station.dialogs.shown.last().icon, Dialogs::Icon::Information);
        QVERIFY(b.frame->isHidden() && b.oldBox->text().isEmpty() && b.newBox->text().isEmpty());
        // The stored value is checked through PasswordHash::matches rather than by comparing text.
        QVERIFY(PasswordHash::matches(stored(), QStringLiteral("New-2")));
    }

    void cancelButtonsHideAndEmptyTheirFrames()
    {
        Station s;
        weightment *w = s.open();
        w->Frame3->show();
        w->Text15->setText(QStringLiteral("A"));
        w->Text16->setText(QStringLiteral("B"));
        // The change frame's Cancel hides it and empties both boxes.
        w->Command20->click();
        QVERIFY(w->Frame3->isHidden() && w->Text15->text().isEmpty() && w->Text16->text().isEmpty());
        w->Frame2->show();
        w->Text18->setText(QStringLiteral("KEPT"));
        // The unlock frame's Cancel hides it but leaves the typed password in place.
        w->Command16->click();
        QVERIFY(w->Frame2->isHidden());
        QCOMPARE(w->Text18->text(), QStringLiteral("KEPT"));
    }

    void keyPreviewUpperCasesButNotPasswords()
    {
        Station s;
        weightment *w = s.open();
        // Typing is upper-cased in ordinary boxes and in editable combos, but not in password
        // boxes.
        QTest::keyClicks(w->Text2, QStringLiteral("mh12ab"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH12AB"));
        QTest::keyClicks(w->Combo17, QStringLiteral("acme"));
        QCOMPARE(w->Combo17->currentText(), QStringLiteral("ACME"));
        w->Frame2->show();
        QTest::keyClicks(w->Text18, QStringLiteral("Secret-1"));
        QCOMPARE(w->Text18->text(), QStringLiteral("Secret-1"));

        // Enter on the unlock Ok moves on without pressing it; Esc hides the frame and the pending list.
        MDIForm1::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        w->Command11->setFocus();
        // Return on the unlock Ok moves focus to Cancel without pressing Ok, so no dialog appears
        // and the frame stays open.
        QTest::keyClick(w->Command11, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Command16);
        QVERIFY(s.station.dialogs.shown.isEmpty());
        QVERIFY(!w->Frame2->isHidden());
        w->MSHFlexGrid2->show();
        // Escape from any box hides both the frame and the pending list.
        QTest::keyClick(w->Text2, Qt::Key_Escape);
        QVERIFY(w->Frame2->isHidden() && w->MSHFlexGrid2->isHidden());
    }

    void draggedPanelsAreStoredAndPlacedAgain()
    {
        Station s;
        weightment *w = s.open();
        const QPoint start = w->Picture3[5]->pos();
        // A drag of 30 by 15 pixels moves the panel by the same amount. It is stored at 15 twips
        // per pixel: 15 × 15 = 225 added to the top, 30 × 15 = 450 added to the left.
        drag(w->Picture3[5], QPoint(10, 10), QPoint(40, 25));
        QCOMPARE(w->Picture3[5]->pos(), start + QPoint(30, 15));
        const SqlResult row = Sql::run(QStringLiteral("select * from controls where ID=1"));
        QCOMPARE(row.first(QStringLiteral("pic1top")).toDouble(), 2310.0 + 225.0);
        QCOMPARE(row.first(QStringLiteral("pic1left")).toDouble(), 7200.0 + 450.0);
        // A drag stores every panel's place, including hidden ones such as Picture3[7] under
        // pic3top.
        QCOMPARE(row.first(QStringLiteral("pic3top")).toDouble(), 2310.0 + 2 * 510.0);   // hidden ones stored too
        QCOMPARE(row.first(QStringLiteral("pic9top")).toDouble(), 2400.0 + 510.0);
        // The dragging flag must be clear once the button is released.
        QVERIFY(!w->panelDragging);

        // 20 pixels down is 300 twips, added to pic15top.
        drag(w->Picture4, QPoint(5, 5), QPoint(5, 25));
        QCOMPARE(Sql::run(QStringLiteral("select pic15top from controls")).scalar().toDouble(), 9360.0 + 300.0);

        // Moving without a button down moves nothing; the slip caption moves but is stored nowhere.
        QMouseEvent move(QEvent::MouseMove, QPoint(50, 50), w->mapToGlobal(QPoint(50, 50)), Qt::NoButton, Qt::NoButton,
                         {});
        // A move with no button held leaves Picture2 at its delivered (752, 32).
        QApplication::sendEvent(w->Picture2, &move);
        QCOMPARE(w->Picture2->pos(), QPoint(752, 32));
        const QPoint caption = w->Label1->pos();
        // The slip caption can be dragged, but its place is not written to the controls row.
        drag(w->Label1, QPoint(2, 2), QPoint(12, 2));
        QCOMPARE(w->Label1->pos(), caption + QPoint(10, 0));

        // Somewhere else, the stored places are applied at the next activation.
        Twips::moveTo(w->Picture3[5], 0, 0);
        s.reactivate();
        QCOMPARE(w->Picture3[5]->pos(), start + QPoint(30, 15));
        QCOMPARE(w->Picture4->pos(), QPoint(240, 644));

        // With the controls row gone, storing after a drag fails and is reported.
        WB_SQL(QStringLiteral("delete from controls"));
        drag(w->Picture2, QPoint(5, 5), QPoint(6, 6));
        QVERIFY(s.station.dialogs.lastText().startsWith(QLatin1String("The panel position could not be stored")));
    }

    void everythingFitsWithoutOverlapOnA1366By768Screen()
    {
        Station s;
        // Every optional item is switched on, to check the busiest layout.
        WB_SQL(QStringLiteral("update other set royalty=1, usecharge=1, transport=1, challan=1, source=1, "
                              "destination=1, inout=1, bags=1, barcode=1, usetot=1, rfid=1, adfield1=1, adfield2=1, "
                              "adfield3=1, adfield4=1, adfield5=1, adfield6=1, usecredit=1, chdb=1, vehtyp=1, axle=1 "
                              "where ID=1"));
        WB_SQL(QStringLiteral("update usbset set usbcam=1"));
        WB_SQL(QStringLiteral("update multiwe set multiweigh=1"));
        WB_SQL(QStringLiteral("update smsset set sms=1"));
        weightment *w = s.open();
        QWidget *window = MDIForm1::instance()->windowOf(w);
        QVERIFY(window->isMaximized());
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        // These two labels only appear with a prepaid party, so they are shown by hand.
        w->Label57->show();   // shown with a prepaid party
        w->Label58->show();

        // Pop-ups (the two pick grids, the frames) cover the screen on purpose.
        QList<QWidget *> fields;
        // Only direct children visible on the screen count; the status bar is left out and
        // measured separately.
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(w) && c != w->StatusBar1)
                fields << c;
        QVERIFY(fields.size() > 60);
        // Fields must lie above the status bar, inside the screen.
        const QRect area(0, 0, w->width(), w->height() - w->StatusBar1->height());
        // Each pair is compared once, so any overlap names both controls.
        for (int i = 0; i < fields.size(); ++i) {
            QVERIFY2(area.contains(fields.at(i)->geometry()), qPrintable(fields.at(i)->objectName()));
            for (int j = i + 1; j < fields.size(); ++j)
                QVERIFY2(!fields.at(i)->geometry().intersects(fields.at(j)->geometry()),
                         qPrintable(fields.at(i)->objectName() + QLatin1String(" / ") + fields.at(j)->objectName()));
        }
    }
};

// QTEST_MAIN provides main and the application object. The moc include is needed because the
// Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(WeightmentTest)
#include "tst_weightment.moc"
