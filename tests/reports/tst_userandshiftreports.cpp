/*
 * Tests the user report, user log and shift report screens against one fixture data set. Before
 * each slot, init makes a new Station and rewrites the slips' gross times and their first and
 * second weighers, then adds the users ADMIN and OPERATOR; cleanup calls deleteAllWindows before
 * dropping the station. The slots drive each screen through its named controls. They read results
 * from the grid, from the preview's rows and its recorded print job, and from the exported
 * workbooks. The file-local helpers turn those results into string and value lists that compare
 * directly.
 */
#include "ReportFixture.h"

#include "db/DeliveredWorkbook.h"
#include "domain/app/UserLogin.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/ReportExport.h"
#include "platform/Workbook.h"
#include "screens/app/MDIForm1.h"
#include "screens/reports/Form4.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/userlog.h"
#include "screens/reports/userrpt.h"
#include "support/RecordingPrinter.h"
#include "support/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

using namespace ReportFixture;

namespace {
// Joins each grid row into one string with '|' between cells, over as many columns as there are
// titles; an empty cell leaves two bars together, so slip 7's missing product reads
// "GJ05K7007||09/04/2024".
QStringList rowsOf(const ReportGrid *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->titles().size(); ++c)
            cells << grid->text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The shift screen's days and window, then Ok.
void runShift(Form4 *screen, const QTime &fromTime, const QTime &toTime)
{
    // On this screen the days are DTPicker4 and DTPicker3 and the time window is DTPicker1 and
    // DTPicker2, so the range helper is given the day pickers' names.
    setRange(screen, from, to, "DTPicker4", "DTPicker3");
    control<QTimeEdit>(screen, "DTPicker1")->setTime(fromTime);
    control<QTimeEdit>(screen, "DTPicker2")->setTime(toTime);
    click(screen, "Command1");
}

// Slip numbers, as shown text of the "ID" column, in the order the preview's report holds its
// rows.
QStringList slipNumbers(ReportPreview *preview)
{
    QStringList ids;
    const ReportRows &rows = preview->report().rows();
    for (int r = 0; r < rows.count(); ++r)
        ids << rows.shown(r, rows.column(QStringLiteral("ID")));
    return ids;
}

// The first item of the job, in printing order, that is text rather than a line and matches
// exactly; nullptr when there is none, which is why every caller checks it before reading its
// position.
const RecordingPrinter::Item *itemOn(const RecordingPrinter::Job &job, const QString &text)
{
    for (const RecordingPrinter::Item &i : job.items)
        if (!i.line && i.text == text)
            return &i;
    return nullptr;
}

// Gross times across the day: slip 1 in the morning, 7 at two, 3 at ten at night; the others at
// half past three, slips 4 (another weighbridge), 5, 6 (outside the days) and 8 (no first day)
// among them. The first weighings: slips 1, 4, 5, 6, 8 by "ADMIN", 2 by "admin", 7 by "Admin",
// 3 by "OPERATOR" whose second weighing "admin" made.
void shiftsAndUsers()
{
    // The unconditional update runs first so every slip starts at 15:30 by ADMIN; the later
    // updates override single slips, and running it after them would wipe them.
    WB_SQL("update weight set gwttime = '15:30', use = 'ADMIN'");
    WB_SQL("update weight set gwttime = '09:05' where ID = 1");
    WB_SQL("update weight set gwttime = '14:00', use = 'Admin' where ID = 7");
    WB_SQL("update weight set gwttime = '22:00', use = 'OPERATOR', secweighby = 'admin' where ID = 3");
    WB_SQL("update weight set use = 'admin', secweighby = 'ADMIN' where ID = 2");
    WB_SQL("update weight set secweighby = 'OPERATOR' where ID = 1");
    // ADMIN gets the report right and OPERATOR does not.
    WB_SQL("insert into use (uname, allowrpt) values ('ADMIN', 1), ('OPERATOR', 0)");
}

// One row's values from column first to column last, both included: first 8 and last 10 give three
// cells.
QVariantList cells(const Workbook &book, int row, int first, int last)
{
    QVariantList values;
    for (int c = first; c <= last; ++c)
        values << book.cell(row, c);
    return values;
}
}

class UserAndShiftReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh Station for each slot, created before the data changes that go into it.
        m_station = std::make_unique<Station>();
        shiftsAndUsers();
    }

    void cleanup()
    {
        // Windows are deleted before the station is reset.
        deleteAllWindows();
        m_station.reset();
    }

    void menuItemsOpenTheScreens_data()
    {
        // The menu item's name, the object name of the screen it should open, and the button that
        // closes that screen.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("close");
        QTest::newRow("user report") << QStringLiteral("urtpt") << QStringLiteral("userrpt")
                                     << QStringLiteral("Command3");
        QTest::newRow("user log") << QStringLiteral("ulogrep") << QStringLiteral("userlog")
                                  << QStringLiteral("Command3");
        QTest::newRow("shift report") << QStringLiteral("rptshift") << QStringLiteral("Form4")
                                      << QStringLiteral("Command2");
    }

    void menuItemsOpenTheScreens()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QString, close);
        // Menus are shown by rights first; the test needs both the item and the Report menu to be
        // visible.
        mainWindow()->applyRightsMenus();
        QAction *action = mainWindow()->menuItem(item);
        QVERIFY(action->isVisible() && mainWindow()->Report->menuAction()->isVisible());
        action->trigger();
        QPointer<QWidget> shown = mainWindow()->activeScreen();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QVERIFY(mainWindow()->windowOf(shown)->isMaximized());
        // A second trigger must not open another window: the area still holds exactly one.
        action->trigger();
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 1);
        click(shown, qPrintable(close));
        // Closing deletes the screen through deferred deletion, so posted deletes are flushed
        // before the guarded pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
    }

    // The slips whose first weighing the user made, whatever the letter case of the name typed
    // or stored; the second user shows beside; a Null charge adds nothing.
    void userReportGridAndTotal()
    {
        userrpt *screen = userrpt::showInMainWindow();
        QComboBox *user = control<QComboBox>(screen, "Combo1");
        QCOMPARE(user->count(), 3);   // ruvel, ADMIN, OPERATOR
        QVERIFY(user->currentText().isEmpty());
        setRange(screen, from, to);
        // Lower case "admin" matches the first weighings made by ADMIN, admin and Admin: slips 1,
        // 2 and 7 within the days.
        user->setEditText(QStringLiteral("admin"));
        click(screen, "Command1");

        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(grid->titles(),
                 (QStringList{"Slip No", "customer", "VehNo", "Product", "Date", "Gross", "Tare", "Net", "'1weigh'",
                              "'2weigh'", "charge"}));
        QCOMPARE(rowsOf(grid),
                 (QStringList{"1|Ravi Traders|MH12AB1001|SAND|01/04/2024|20000|7500|12500|ADMIN|OPERATOR|50",
                              "2|RAVI TRADERS|KA01C2002|SAND|05/04/2024|15000|7500|7500|admin|ADMIN|50",
                              "7|ravi traders|GJ05K7007||09/04/2024|19000||0|Admin||40.25"}));
        // The total is the sum of the charges shown: 50 + 50 + 40.25 = 140.25.
        QLineEdit *total = control<QLineEdit>(screen, "Text3");
        QCOMPARE(total->text(), QStringLiteral("140.25"));
        QVERIFY(ReportPreview::openPreviews().isEmpty());   // no preview

        // The other user: the slip without a charge, not the ones of the second weighing.
        user->setEditText(QStringLiteral("Operator"));
        click(screen, "Command1");
        // Slip 1, whose second weighing OPERATOR made, is not listed; slip 3's empty charge leaves
        // the total at 0.
        QCOMPARE(rowsOf(grid),
                 QStringList{"3|O'Brien & Sons|TN09Z3003|GRAVEL|09/04/2024|18000.5|6000|12000.5|OPERATOR|admin|"});
        QCOMPARE(total->text(), QStringLiteral("0"));

        // With "2" in Combo3, the ADMIN slips of the other weighbridge show: only slip 4, with a
        // total of 80.
        control<QComboBox>(screen, "Combo3")->setEditText(QStringLiteral("2"));
        user->setEditText(QStringLiteral("ADMIN"));
        click(screen, "Command1");
        QCOMPARE(rowsOf(grid), QStringList{"4|Ravi Traders|MH12AB4004|SAND|05/04/2024|30000|10000|20000|ADMIN||80"});
        QCOMPARE(total->text(), QStringLiteral("80"));

        // A name without slips empties the grid, shows 0 and opens no dialog.
        user->setEditText(QStringLiteral("NOBODY"));
        click(screen, "Command1");
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(total->text(), QStringLiteral("0"));
        QVERIFY(m_station->dialogs.shown.isEmpty());
    }

    // The logins of one user, typed in any letter case, as the login writes them: a login that
    // ended without a logout stamp and the one still in progress show no logout time.
    void userLogRows()
    {
        // Local times in April 2024, by day, hour and minute.
        const auto at = [](int day, int hour, int minute) {
            return QDateTime(QDate(2024, 4, day), QTime(hour, minute));
        };
        // Login ids follow this order, 1 to 6, so the 6 April login gets id 5 and the one in
        // progress gets id 6.
        QVERIFY(UserLogin::logIn(QStringLiteral("admin"), at(1, 8, 0)).ok());
        QVERIFY(UserLogin::logOutEveryone(at(1, 17, 30)).value());
        QVERIFY(UserLogin::logIn(QStringLiteral("OPERATOR"), at(2, 9, 0)).ok());
        QVERIFY(UserLogin::logIn(QStringLiteral("ADMIN"), at(3, 7, 45)).ok());   // the operator's login ends unstamped
        QVERIFY(UserLogin::logOutEveryone(at(3, 20, 15)).value());
        QVERIFY(UserLogin::logIn(QStringLiteral("OPERATOR"), at(4, 6, 0)).ok());
        QVERIFY(UserLogin::logIn(QStringLiteral("ADMIN"), at(6, 6, 0)).ok());   // after the range
        QVERIFY(UserLogin::logIn(QStringLiteral("Admin"), at(5, 21, 5)).ok());   // in progress

        userlog *screen = userlog::showInMainWindow();
        QCOMPARE(control<QComboBox>(screen, "Combo1")->count(), 3);
        // Both ends of the days are included: the logins on 1 and 5 April show, while id 5 on 6
        // April does not.
        setRange(screen, QDate(2024, 4, 1), QDate(2024, 4, 5));
        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("Admin"));
        click(screen, "Command1");
        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(grid->titles(), (QStringList{"ID", "uname", "dat", "logintime", "logouttime"}));
        // uname appears as it was typed at each login, whatever case was typed into the combo.
        QCOMPARE(rowsOf(grid),
                 (QStringList{"1|admin|01/04/2024|08:00|17:30", "3|ADMIN|03/04/2024|07:45|20:15",
                              "6|Admin|05/04/2024|21:05|"}));

        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("operator"));
        click(screen, "Command1");
        // Neither operator login has a logout: id 2 was ended by the next login, and id 4 still
        // has none.
        QCOMPARE(rowsOf(grid), (QStringList{"2|OPERATOR|02/04/2024|09:00|", "4|OPERATOR|04/04/2024|06:00|"}));

        // The operator's logins on 2 and 4 April fall before these days, so nothing shows.
        setRange(screen, QDate(2024, 4, 5), QDate(2024, 4, 9));
        click(screen, "Command1");
        QCOMPARE(grid->rows(), 0);
        QVERIFY(m_station->dialogs.shown.isEmpty());
    }

    // Days and a window of the day, both ends of each included, on the weighbridge chosen.
    void shiftSelection_data()
    {
        QTest::addColumn<QTime>("fromTime");
        QTest::addColumn<QTime>("toTime");
        QTest::addColumn<QStringList>("slips");
        // Gross times are 09:05 (slip 1), 14:00 (7), 15:30 (2) and 22:00 (3); the morning window
        // takes 1 and 7, since 14:00 equals its end.
        QTest::newRow("morning") << QTime(6, 0) << QTime(14, 0) << QStringList{"1", "7"};
        QTest::newRow("afternoon") << QTime(14, 0) << QTime(22, 0) << QStringList{"2", "3", "7"};
        // 14:00:30 leaves out slip 7 at 14:00:00, and 21:59:59 leaves out slip 3 at 22:00, so only
        // slip 2 remains.
        QTest::newRow("seconds count") << QTime(14, 0, 30) << QTime(21, 59, 59) << QStringList{"2"};
        QTest::newRow("whole day") << QTime(0, 0) << QTime(23, 59, 59) << QStringList{"1", "2", "3", "7"};
        // A from and a to both at midnight match no slip.
        QTest::newRow("pickers untouched") << QTime(0, 0) << QTime(0, 0) << QStringList{};
        // A window whose start is after its end does not wrap past midnight; it finds nothing.
        QTest::newRow("past midnight") << QTime(22, 30) << QTime(6, 0) << QStringList{};
    }

    void shiftSelection()
    {
        QFETCH(QTime, fromTime);
        QFETCH(QTime, toTime);
        QFETCH(QStringList, slips);
        Form4 *screen = Form4::showInMainWindow();
        runShift(screen, fromTime, toTime);
        const QList<ReportPreview *> previews = ReportPreview::openPreviews();
        QCOMPARE(previews.size(), slips.isEmpty() ? 0 : 1);   // nothing found: nothing opens
        // Compared in order, so the preview must list the slips in ascending number.
        if (!slips.isEmpty())
            QCOMPARE(slipNumbers(previews.first()), slips);
        QVERIFY(m_station->dialogs.shown.isEmpty());
    }

    // The preview's captions, rows and totals, from the rows read at Ok: later slips and later
    // runs leave it as it was.
    void shiftPreview()
    {
        // A null address makes the header print "Address Not Available".
        WB_SQL("update other set company = 'SITE ONE', addr = null");
        Form4 *screen = Form4::showInMainWindow();
        QCOMPARE(screen->windowTitle(), QStringLiteral("Form4"));
        runShift(screen, QTime(14, 0), QTime(22, 0));
        // value(0) gives null when no preview opened, and the next check catches that.
        QPointer<ReportPreview> preview = ReportPreview::openPreviews().value(0);
        QVERIFY(preview);
        const RecordingPrinter::Job job = printed(preview);
        QVERIFY(job.ended);

        // Each header text with its expected position, measured from the report's margins.
        const struct
        {
            const char *text;
            double x;   // from the report's left edge; -1 for centred texts
            double y;   // from the top of the page
        } header[] = {{"SITE ONE", -1, 0},
                      {"Address Not Available", -1, 435},
                      {"SHIFT REPORT FROM:", 90, 1257},
                      {"01/04/2024", 2085, 1257},
                      {"09/04/2024", 3990, 1257},
                      {"TIME FROM:", 5610, 1257},
                      {"14:00:00", 6855, 1257},
                      {"22:00:00", 8400, 1257},
                      {"S No", -1, 1530},
                      {"Supplier", -1, 1530},
                      {"Material", -1, 1530},
                      {"Amount", -1, 1530}};
        for (const auto &h : header) {
            const RecordingPrinter::Item *item = itemOn(job, QString::fromLatin1(h.text));
            QVERIFY2(item, h.text);
            // Centred texts are checked only for their height.
            if (h.x >= 0)
                QCOMPARE(item->x, BandedReport::leftMargin + h.x);
            QCOMPARE(item->y, BandedReport::topMargin + h.y);
        }
        // Body band: plain, non-bold texts from 1815 below the top margin to 240 above the bottom
        // limit, which drops the header captions and the bold totals.
        QStringList rows;
        for (const RecordingPrinter::Item &i : job.items)
            if (!i.line && !i.bold && i.y >= BandedReport::topMargin + 1815 && i.y < BandedReport::bottomLimit - 240)
                rows << i.text;
        // The texts of one slip follow each other; an empty field prints nothing, so slip 3 has no
        // amount and slip 7 has fewer items, rather than a fixed count per slip.
        QCOMPARE(
            rows,
            (QStringList{
                "2",      "KA01C2002", "RAVI TRADERS", "SUPPLIER",       "15000",         "7500",    "7500", "SAND",
                "50",     "3",         "TN09Z3003",    "O'Brien & Sons", "Sharma Quarry", "18000.5", "6000", "12000.5",
                "GRAVEL", "7",         "GJ05K7007",    "ravi traders",   "SUPPLIER",      "19000",   "0",    "40.25"}));
        // Sums of slips 2, 3 and 7: gross 15000 + 18000.5 + 19000 = 52000.5, tare 7500 + 6000 =
        // 13500, net 7500 + 12000.5 + 0 = 19500.5, amount 50 + 40.25 = 90.25.
        for (const auto &[caption, sum] : {std::pair{"GROSS TOTAL:", "52000.5"},
                                           {"TARE TOTAL:", "13500"},
                                           {"NET TOTAL:", "19500.5"},
                                           {"AMT TOTAL:", "90.25"}}) {
            const RecordingPrinter::Item *c = itemOn(job, QString::fromLatin1(caption));
            QVERIFY2(c, caption);
            const RecordingPrinter::Item *s = itemOn(job, QString::fromLatin1(sum));
            // The sum must be bold and within 15 units of its caption's height, that is, on the
            // same line.
            QVERIFY2(s && s->bold && qAbs(s->y - c->y) <= 15, caption);
        }

        // With every slip gone, another run finds nothing and opens no second preview.
        WB_SQL("delete from weight");
        runShift(screen, QTime(6, 0), QTime(14, 0));   // nothing now: no second preview
        QCOMPARE(ReportPreview::openPreviews().size(), 1);
        // Closing the screen leaves the preview alive, and printing it again gives the same texts
        // as before the delete.
        click(screen, "Command2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview);
        QCOMPARE(printed(preview).texts(), job.texts());
    }

    // At each activation the days go back to today, the window stays; the export button shows
    // whatever the settings say.
    void shiftActivation()
    {
        // Export is disabled in the settings before either screen opens.
        WB_SQL("update other set allowexcel = 0");
        Form4 *screen = Form4::showInMainWindow();
        // The time pickers start at midnight.
        QCOMPARE(control<QTimeEdit>(screen, "DTPicker1")->time(), QTime(0, 0));
        runShift(screen, QTime(14, 0), QTime(22, 0));
        userrpt *users = userrpt::showInMainWindow();
        // Under this setting, the user report hides its export button.
        QVERIFY(!control<QPushButton>(users, "Command8")->isVisibleTo(users));
        // Reactivating the shift screen resets both days to 20 April 2024 and keeps the window set
        // before.
        mainWindow()->area()->setActiveSubWindow(mainWindow()->windowOf(screen));
        QCOMPARE(control<QDateEdit>(screen, "DTPicker4")->date(), QDate(2024, 4, 20));
        QCOMPARE(control<QDateEdit>(screen, "DTPicker3")->date(), QDate(2024, 4, 20));
        QCOMPARE(control<QTimeEdit>(screen, "DTPicker1")->time(), QTime(14, 0));
        QCOMPARE(control<QTimeEdit>(screen, "DTPicker2")->time(), QTime(22, 0));
        // Under the same setting, the shift screen's export button stays visible.
        QVERIFY(control<QPushButton>(screen, "Command8")->isVisibleTo(screen));
    }

    // Both workbooks, read back: the user's slips with the field captions over all 29 columns; the
    // shift's in the first fifteen under the template's own row 1. The labels below the slips,
    // the materials and the total in kilograms.
    void exports()
    {
        // The report template is made in the station's folder; the exports must leave its file
        // unchanged.
        const Result<void> made = DeliveredWorkbook::make(m_station->folder(), DeliveredWorkbook::reportTemplate);
        QVERIFY2(made.ok(), qPrintable(made.error()));
        const QByteArray templateBefore = fileContents(ReportExport::templateFile());
        RecordingDesktop desktop;

        userrpt *users = userrpt::showInMainWindow();
        setRange(users, from, to);
        control<QComboBox>(users, "Combo1")->setEditText(QStringLiteral("admin"));
        click(users, "Command8");
        Form4 *shift = Form4::showInMainWindow();
        setRange(shift, from, to, "DTPicker4", "DTPicker3");
        control<QTimeEdit>(shift, "DTPicker1")->setTime(QTime(14, 0));
        control<QTimeEdit>(shift, "DTPicker2")->setTime(QTime(22, 0));
        click(shift, "Command8");
        // Each export opens one file on the desktop, the user report's first; on failure the last
        // dialog text says why.
        QVERIFY2(desktop.opened.size() == 2, qPrintable(m_station->dialogs.lastText()));
        // Exporting opens no preview.
        QVERIFY(ReportPreview::openPreviews().isEmpty());
        QCOMPARE(fileContents(ReportExport::templateFile()), templateBefore);

        Workbook user;
        const Result<void> userOpened = user.open(desktop.opened.at(0));
        QVERIFY2(userOpened.ok(), qPrintable(userOpened.error()));
        // Row 1 holds captions, column 24 included; rows 2 to 4 hold slips 1, 2 and 7.
        QCOMPARE(user.cell(1, 24).toString(), QStringLiteral("FIELD1"));
        QCOMPARE((QVariantList{user.cell(2, 1), user.cell(3, 1), user.cell(4, 1)}), (QVariantList{1.0, 2.0, 7.0}));
        QCOMPARE(user.cell(2, 29).toString(), QStringLiteral("F6"));
        // Below the slips, row 5 labels columns 8 to 10. Each row after it gives a material, its
        // slip count and its net sum, and a last row holds only the grand total.
        QCOMPARE(cells(user, 5, 8, 10),
                 (QVariantList{QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")}));
        // Slip 7 has no material and a net of 0, so the blank material row reads 1 slip, 0.
        QCOMPARE(cells(user, 6, 8, 10), (QVariantList{QVariant(), 1.0, 0.0}));
        // SAND covers slips 1 and 2: 12500 + 7500 = 20000; the grand total is 0 + 20000.
        QCOMPARE(cells(user, 7, 8, 10), (QVariantList{QStringLiteral("SAND"), 2.0, 20000.0}));
        QCOMPARE(cells(user, 8, 8, 10), (QVariantList{QVariant(), QVariant(), 20000.0}));
        QCOMPARE(user.lastUsedRow(), 8);

        Workbook book;
        const Result<void> bookOpened = book.open(desktop.opened.at(1));
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        QCOMPARE(book.cell(1, 24).toString(), QStringLiteral("adfield1"));   // the template's row 1
        // Rows 2 to 4 hold the afternoon slips 2, 3 and 7.
        QCOMPARE((QVariantList{book.cell(2, 1), book.cell(3, 1), book.cell(4, 1)}), (QVariantList{2.0, 3.0, 7.0}));
        // Column 6 holds the gross time, 15:30 for slip 2.
        QCOMPARE(book.cell(2, 6).toString(), QStringLiteral("15:30"));
        QCOMPARE(book.cell(4, 14).toString(), QStringLiteral("   "));   // the royalty number as stored
        QCOMPARE(book.cell(2, 15).toDouble(), 50.0);
        QVERIFY(book.cell(2, 24).isNull());   // nothing past column O
        QVERIFY(book.cell(4, 7).isNull());   // the last slip has no tare: the labels still go below it
        QCOMPARE(cells(book, 5, 8, 10),
                 (QVariantList{QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")}));
        QCOMPARE(cells(book, 6, 8, 10), (QVariantList{QVariant(), 1.0, 0.0}));
        // GRAVEL comes from slip 3 (12000.5) and SAND from slip 2 (7500). The grand total, 0 +
        // 12000.5 + 7500 = 19500.5, sits in row 9, one lower than in the user workbook, since
        // there are three materials.
        QCOMPARE(cells(book, 7, 8, 10), (QVariantList{QStringLiteral("GRAVEL"), 1.0, 12000.5}));
        QCOMPARE(cells(book, 8, 8, 10), (QVariantList{QStringLiteral("SAND"), 1.0, 7500.0}));
        QCOMPARE(cells(book, 9, 8, 10), (QVariantList{QVariant(), QVariant(), 19500.5}));
        QCOMPARE(book.lastUsedRow(), 9);
    }

    // Without the report right no command reads anything.
    void commandsNeedTheReportRight_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::newRow("user report Ok") << QStringLiteral("userrpt") << QStringLiteral("Command1");
        QTest::newRow("user report export") << QStringLiteral("userrpt") << QStringLiteral("Command8");
        QTest::newRow("user log Ok") << QStringLiteral("userlog") << QStringLiteral("Command1");
        QTest::newRow("shift Ok") << QStringLiteral("Form4") << QStringLiteral("Command1");
        QTest::newRow("shift export") << QStringLiteral("Form4") << QStringLiteral("Command8");
    }

    void commandsNeedTheReportRight()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        // The right is removed only after the login, the screen and the selection, so the click
        // itself must check it.
        QVERIFY(UserLogin::logIn(QStringLiteral("ruvel"), QDateTime(QDate(2024, 4, 3), QTime(8, 0))).ok());
        QWidget *shown = screen == QLatin1String("userrpt") ? static_cast<QWidget *>(userrpt::showInMainWindow())
            : screen == QLatin1String("userlog")            ? static_cast<QWidget *>(userlog::showInMainWindow())
                                                            : static_cast<QWidget *>(Form4::showInMainWindow());
        // A selection that finds rows while the right is there.
        const bool shift = screen == QLatin1String("Form4");
        // The day pickers are DTPicker4 and DTPicker3 on the shift screen, and DTPicker1 and
        // DTPicker2 on the others.
        setRange(shown, from, to, shift ? "DTPicker4" : "DTPicker1", shift ? "DTPicker3" : "DTPicker2");
        // The shift screen's to-time of 23:59 covers the day's slips from the default midnight
        // start. The user log picks ruvel, whose login on 3 April lies in the days; the user
        // report picks ADMIN.
        if (shift)
            control<QTimeEdit>(shown, "DTPicker2")->setTime(QTime(23, 59));
        else
            control<QComboBox>(shown, "Combo1")
                ->setEditText(screen == QLatin1String("userlog") ? QStringLiteral("ruvel") : QStringLiteral("ADMIN"));
        // Every user loses the report right.
        WB_SQL("update use set allowrpt = 0");
        RecordingDesktop desktop;
        click(shown, qPrintable(button));
        QCOMPARE(m_station->dialogs.lastText(),
                 QStringLiteral("ruvel does not have the right to do this. Nothing was changed."));
        QVERIFY(ReportPreview::openPreviews().isEmpty());
        // Only a screen that has a grid is checked for empty rows.
        if (ReportGrid *grid = shown->findChild<ReportGrid *>())
            QCOMPARE(grid->rows(), 0);
        QVERIFY(desktop.opened.isEmpty());
    }

private:
    // Created in init and reset in cleanup, so there is one per slot.
    std::unique_ptr<Station> m_station;
};

QTEST_MAIN(UserAndShiftReportsTest)
#include "tst_userandshiftreports.moc"
