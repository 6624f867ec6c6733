/*
 * Qt Test suite that drives the party-wise and date-wise report screens inside the main MDI window
 * and checks what they show. Each test gets a fresh Station from init, and cleanup deletes every
 * window before dropping it, so screens and previews never carry over between tests. Setup goes
 * through WB_SQL updates and SlipStore before a screen is shown. The screens are then driven only
 * through fixture helpers: showInMainWindow, activate, setRange, click and control. Results are
 * read back from grid columns, total boxes, preview report captions, the station's recorded
 * dialogs and a recording desktop.
 */
#include "ReportFixture.h"

#include "domain/reports/BandedReport.h"
#include "domain/reports/ReportRows.h"
#include "domain/weighing/SlipStore.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/dele.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/rptcustwise.h"
#include "screens/reports/rptdtwise.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

using namespace ReportFixture;

namespace {
// Returns the texts of the named line edits in the order given, so each comparison is positional;
// every name must be a QLineEdit child of the screen.
QStringList totals(QWidget *screen, const QStringList &boxes)
{
    QStringList values;
    for (const QString &box : boxes)
        values << screen->findChild<QLineEdit *>(box)->text();
    return values;
}

}

// One slot per behaviour of the two report screens; the `_data` slots feed table rows to the slot
// of the same name.
class ReportScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_station = std::make_unique<Station>(); }

    void cleanup()
    {
        // Windows are deleted before the station is reset, so the station still exists while they
        // are torn down.
        deleteAllWindows();
        m_station.reset();
    }

    void menuItemsOpenTheScreens_data()
    {
        // Each row pairs a menu item's object name with the object name of the screen it must
        // open.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Partywise") << QStringLiteral("Custwise") << QStringLiteral("rptcustwise");
        QTest::newRow("Datewise") << QStringLiteral("datewise") << QStringLiteral("rptdtwise");
    }

    void menuItemsOpenTheScreens()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        // Rights are applied first, so the visibility checks below reflect the current user's
        // rights and not the design defaults.
        mainWindow()->applyRightsMenus();
        QAction *action = mainWindow()->menuItem(item);
        QVERIFY(action->isVisible() && mainWindow()->Report->menuAction()->isVisible());
        action->trigger();
        QPointer<QWidget> shown = mainWindow()->activeScreen();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QVERIFY(mainWindow()->windowOf(shown)->isMaximized());
        action->trigger();   // the one screen, brought to the front
        // Triggering again must reuse the open screen, leaving a single subwindow.
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 1);

        click(shown, "Command2");   // Close
        // Closing the screen only schedules its deletion; flushing deferred deletes lets the
        // QPointer become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
    }

    // Steps of the activation: display settings, today's days, the filter list, the hidden field
    // captions, the spreadsheet button by `allowexcel` and the selector where several
    // weighbridges are in use.
    void activation_data()
    {
        // A Null allowexcel still shows the button, so only an explicit 0 hides it.
        QTest::addColumn<QVariant>("allowexcel");
        QTest::addColumn<int>("multiweigh");
        QTest::addColumn<bool>("buttonShown");
        QTest::newRow("export off, one weighbridge") << QVariant(0) << 0 << false;
        QTest::newRow("export on, several weighbridges") << QVariant(1) << 1 << true;
        QTest::newRow("export Null") << QVariant() << 0 << true;
    }

    void activation()
    {
        QFETCH(QVariant, allowexcel);
        QFETCH(int, multiweigh);
        QFETCH(bool, buttonShown);
        WB_SQL("update other set allowexcel = ?", allowexcel);
        WB_SQL("update multiwe set multiweigh = ?", multiweigh);
        // The colours are stored as integers. 0x008000 reads as green 128, and 0x0000FF is
        // expected as (255, 0, 0), so its low byte is the red channel.
        WB_SQL("update colour set color = ?, txtcol = ?, foname = 'Courier', fosize = 13", 0x008000, 0x0000FF);
        // With field 6's name set to null, Label14 keeps its design caption CHARGE but must be
        // hidden (checked below).
        WB_SQL("update fld set fieldname = null where ID = 6");
        // The second name uses a doubled quote, the SQL escape, so the stored name contains an
        // apostrophe.
        WB_SQL("insert into customer (name) values ('Ravi Traders'), ('O''Brien & Sons')");

        rptcustwise *party = rptcustwise::showInMainWindow();
        rptdtwise *dates = rptdtwise::showInMainWindow();
        // Both screens run the same activation, so the same checks apply to each.
        for (QWidget *screen : {static_cast<QWidget *>(party), static_cast<QWidget *>(dates)}) {
            activate(screen);
            QCOMPARE(control<QLabel>(screen, "Label8")->palette().color(QPalette::Window), QColor(0, 128, 0));
            QCOMPARE(control<QLabel>(screen, "Label8")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            QCOMPARE(control<QComboBox>(screen, "Combo3")->font().family(), QStringLiteral("Courier"));
            // Both pickers start at the station's today, 20 April 2024 in this fixture.
            QCOMPARE(control<QDateEdit>(screen, "DTPicker1")->date(), QDate(2024, 4, 20));
            QCOMPARE(control<QDateEdit>(screen, "DTPicker2")->date(), QDate(2024, 4, 20));
            QCOMPARE(control<QPushButton>(screen, "Command8")->isVisibleTo(screen), buttonShown);
            QCOMPARE(control<QComboBox>(screen, "Combo3")->isVisibleTo(screen), multiweigh == 1);
            QCOMPARE(control<QComboBox>(screen, "Combo3")->currentText(), QStringLiteral("1"));
            QCOMPARE(control<QLabel>(screen, "Label11")->text(), QStringLiteral("SLIP NO."));
            QCOMPARE(control<QLabel>(screen, "Label17")->text(), QStringLiteral("1"));
            QCOMPARE(control<QLabel>(screen, "Label14")->text(), QStringLiteral("CHARGE"));
            QVERIFY(!control<QLabel>(screen, "Label14")->isVisibleTo(screen));
        }
        // The party screen's selector label is looked up directly; the datewise screen uses Label6
        // for the same role.
        const QString selectorLabel = QStringLiteral("Label20");
        QCOMPARE(party->findChild<QLabel *>(selectorLabel)->isVisibleTo(party), multiweigh == 1);
        QCOMPARE(control<QLabel>(dates, "Label6")->isVisibleTo(dates), multiweigh == 1);
        QComboBox *selector = control<QComboBox>(party, "Combo3");
        QCOMPARE(selector->count(), 4);   // every port row, the card reader's too
        // The party screen's boxes keep their font, the datewise screen's take it.
        QVERIFY(control<QLineEdit>(party, "Text1")->font().family() != QStringLiteral("Courier"));
        QCOMPARE(control<QLineEdit>(dates, "Text5")->font().family(), QStringLiteral("Courier"));
        QCOMPARE(control<QLineEdit>(dates, "Text3")->palette().color(QPalette::Text), QColor(Qt::red));
        // The party list, filled anew at each activation; typed text stays.
        QComboBox *parties = control<QComboBox>(party, "Combo1");
        // Text typed before the re-activation must survive the list being refilled.
        parties->setEditText(QStringLiteral("RAV"));
        activate(dates);
        activate(party);
        QCOMPARE(parties->count(), 2);   // as added, not sorted
        QCOMPARE(parties->itemText(0), QStringLiteral("Ravi Traders"));
        QCOMPARE(parties->itemText(1), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(parties->currentText(), QStringLiteral("RAV"));
    }

    // The filter label and the preview's title follow the party caption of the menu item.
    void titleFromTheMenu_data()
    {
        // Each row gives a menu caption, the title the screen and preview must show (the ampersand
        // mnemonic dropped), and the expected party heading.
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("partyHead");
        QTest::newRow("design caption") << QStringLiteral("&Partywise") << QStringLiteral("Partywise")
                                        << QStringLiteral("Par");
        QTest::newRow("party caption") << QStringLiteral("Customer Report") << QStringLiteral("Customer Report")
                                       << QStringLiteral("Customer ");
        QTest::newRow("caption Report") << QStringLiteral("Report Report") << QStringLiteral("Report Report")
                                        << QStringLiteral(" ");
    }

    void titleFromTheMenu()
    {
        QFETCH(QString, menuCaption);
        QFETCH(QString, title);
        QFETCH(QString, partyHead);
        // The caption is set before the screen is shown, since the screen takes its title from the
        // menu item.
        mainWindow()->Custwise->setText(menuCaption);
        rptcustwise *screen = rptcustwise::showInMainWindow();
        QCOMPARE(control<QLabel>(screen, "Label1")->text(), title);
        // Command3 opens a preview; its report carries the title and the party heading as
        // captions.
        click(screen, "Command3");
        QCOMPARE(ReportPreview::openPreviews().size(), 1);
        BandedReport &report = ReportPreview::openPreviews().first()->report();
        QCOMPARE(report.caption(QStringLiteral("Label19")), title);
        QCOMPARE(report.caption(QStringLiteral("label5")), partyHead);
        QCOMPARE(report.caption(QStringLiteral("Label4")), QStringLiteral("Vehicle"));
    }

    // Typed letters arrive in capitals and find the party in any letter case; other
    // weighbridges, days outside the range and a first weighing before it stay out.
    void partywiseGridAndTotals()
    {
        rptcustwise *screen = rptcustwise::showInMainWindow();
        setRange(screen, from, to);
        QComboBox *party = control<QComboBox>(screen, "Combo1");
        // Keys are sent to the focused line edit, so the screen's own key handling turns them into
        // capitals.
        party->lineEdit()->setFocus();
        QTest::keyClicks(party->lineEdit(), QStringLiteral("ravi traders"));
        QCOMPARE(party->currentText(), QStringLiteral("RAVI TRADERS"));
        click(screen, "Command1");

        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(grid->titles(),
                 (QStringList{"Slip", "veh_no", "Party", "Gross", "gwtdate", "gwttime", "Tare", "twtdate", "twttime",
                              "Net", "product", "charge"}));
        // Slips 1, 2 and 7 match even though the stored party names differ in letter case.
        QCOMPARE(column(grid, 0), (QStringList{"1", "2", "7"}));
        QCOMPARE(column(grid, 2), (QStringList{"Ravi Traders", "RAVI TRADERS", "ravi traders"}));
        QCOMPARE(column(grid, 4), (QStringList{"01/04/2024", "05/04/2024", "09/04/2024"}));
        QCOMPARE(column(grid, 6), (QStringList{"7500", "7500", ""}));   // the tare still to come
        QCOMPARE(column(grid, 7), (QStringList{"01/04/2024", "05/04/2024", ""}));
        QCOMPARE(column(grid, 8), (QStringList{"21:40", "21:40", ""}));
        // Text3 is the charge sum: 50 + 50 + 40.25 = 140.25, from the charge column the datewise
        // test shows for slips 1, 2 and 7. Text5 is the row count, 3.
        QCOMPARE(totals(screen, {"Text3", "Text1", "Text2", "Text4", "Text5"}),
                 (QStringList{"140.25", "54000", "15000", "20000", "3"}));
        QCOMPARE(ReportPreview::openPreviews().size(), 1);   // Ok shows the preview too

        // A name with an apostrophe; its slip has no charge.
        party->setEditText(QStringLiteral("O'BRIEN & SONS"));
        click(screen, "Command1");
        QCOMPARE(column(grid, 0), QStringList{"3"});
        QCOMPARE(column(grid, 3), QStringList{"18000.5"});
        // Slip 3 has no charge, so Text3 sums to 0 over its one row.
        QCOMPARE(totals(screen, {"Text3", "Text1", "Text5"}), (QStringList{"0", "18000.5", "1"}));

        // The other weighbridge.
        party->setEditText(QStringLiteral("RAVI TRADERS"));
        // Weighbridge 2 holds only slip 4 for this party.
        control<QComboBox>(screen, "Combo3")->setEditText(QStringLiteral("2"));
        click(screen, "Command1");
        QCOMPARE(column(grid, 0), QStringList{"4"});

        // Nothing: the totals are 0.
        party->setEditText(QStringLiteral("NOBODY"));
        click(screen, "Command1");
        // With no match, every total shows 0 and no dialog is raised.
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(totals(screen, {"Text3", "Text1", "Text2", "Text4", "Text5"}), (QStringList{"0", "0", "0", "0", "0"}));
        QVERIFY(m_station->dialogs.shown.isEmpty());
    }

    void datewiseGridAndTotals()
    {
        rptdtwise *screen = rptdtwise::showInMainWindow();
        setRange(screen, from, to);
        click(screen, "Command1");
        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(grid->titles(),
                 (QStringList{"Slip No", "Vehicle No", "Party", "Gross wt", "gwtdate", "gwttime", "Tare wt", "twtdate",
                              "twttime", "Net", "product", "charge"}));
        // With no party filter, slip 3 joins the rows. Its empty charge adds nothing, so the
        // charge total stays 140.25 over 4 rows.
        QCOMPARE(column(grid, 0), (QStringList{"1", "2", "3", "7"}));
        QCOMPARE(column(grid, 11), (QStringList{"50", "50", "", "40.25"}));
        QCOMPARE(totals(screen, {"Text3", "Text5"}), (QStringList{"140.25", "4"}));

        // Print shows another preview and leaves the grid alone.
        setRange(screen, to, to);
        // Print builds its own preview from the new range; the grid still holds the 4 rows of the
        // earlier Ok.
        click(screen, "Command3");
        QCOMPARE(ReportPreview::openPreviews().size(), 2);
        QCOMPARE(grid->rows(), 4);

        // A first day after the last one is taken as it is: nothing.
        setRange(screen, to, from);
        click(screen, "Command1");
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(totals(screen, {"Text3", "Text5"}), (QStringList{"0", "0"}));
    }

    // A slip saved before the scale gave a weight and completed later shows on the day of its first weighing.
    void datewiseShowsASlipCompletedAfterASaveWithoutWeight()
    {
        // The first save has zero weights and no dates; the second save, in Editing mode,
        // completes the same slip 9.
        SlipTexts slip;
        slip.slipNo = QStringLiteral("9");
        slip.weighbridge = QStringLiteral("1");
        slip.vehicleNo = QStringLiteral("MH12AB9009");
        slip.party = QStringLiteral("Ravi Traders");
        slip.gross = slip.tare = slip.net = QStringLiteral("0");
        SlipStore::Request request;
        request.slip = slip.parse().values;
        request.mode = SlipStore::Mode::New;
        request.prepaidUsage = false;
        // Inserted is expected on the first store and Updated on the second, so both saves hit the
        // same slip row.
        QCOMPARE(SlipStore::store(request).kind, SlipStore::Outcome::Kind::Inserted);

        slip.gross = QStringLiteral("24000");
        slip.grossDate = QStringLiteral("03/04/2024");
        slip.grossTime = QStringLiteral("10:15");
        slip.tare = QStringLiteral("9000");
        slip.tareDate = QStringLiteral("03/04/2024");
        slip.tareTime = QStringLiteral("11:30");
        slip.net = QStringLiteral("15000");
        request.slip = slip.parse().values;
        request.mode = SlipStore::Mode::Editing;
        QCOMPARE(SlipStore::store(request).kind, SlipStore::Outcome::Kind::Updated);

        rptdtwise *screen = rptdtwise::showInMainWindow();
        setRange(screen, from, to);
        click(screen, "Command1");
        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        // Slip 9 appears after 7, within the fixture range.
        QCOMPARE(column(grid, 0), (QStringList{"1", "2", "3", "7", "9"}));
        // A range of 3 April alone, the day of its weighing, finds only slip 9, with its net of
        // 15000.
        setRange(screen, QDate(2024, 4, 3), QDate(2024, 4, 3));
        click(screen, "Command1");
        QCOMPARE(column(grid, 0), QStringList{"9"});
        QCOMPARE(column(grid, 9), QStringList{"15000"});
    }

    // The rows a grid keeps are the statement's values as the plain read gives them, whatever repeats:
    // a column of few texts, one of many, numbers, Null, a blob and dates; sorted on a number column,
    // rows of equal numbers keep their order.
    void rowsAsTheStatementGaveThem()
    {
        // Generates 40 rows. Integer i / 2 repeats IDs in pairs, i % 3 gives three party texts,
        // every fourth note is null, and the blob and date columns cover the other kinds. The rows
        // come out in descending i.
        const QString statement = QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
            "select i / 2 as ID, 'P' || (i % 3) as party, 'V' || i as vehicle, i * 1.5 as gwt, "
            "case when i % 4 = 0 then null else 'x' end as note, '2024-04-' || printf('%02d', i % 28 + 1) as slpdt, "
            "x'00ff' as pic from n order by i desc");
        // The statement is read with an empty parameter list, and its rows are compared cell by
        // cell with Sql::run.
        const Result<ReportRows> rows = ReportRows::read(statement, {});
        QVERIFY(rows.ok());
        const SqlResult plain = Sql::run(statement);
        QCOMPARE(rows->titles(), plain.columns);
        QCOMPARE(rows->count(), plain.count());
        for (int r = 0; r < plain.count(); ++r)
            for (int c = 0; c < plain.columns.size(); ++c) {
                // Null-ness is compared separately from the value, so a null on one side cannot
                // pass against a non-null on the other.
                QCOMPARE(rows->value(r, c).isNull(), plain.value(r, c).isNull());
                QCOMPARE(rows->value(r, c), plain.value(r, c));
            }
        // Row 0 is i = 40: 40 % 28 + 1 = 13 gives '2024-04-13', shown day first as 13/04/2024.
        QCOMPARE(rows->shown(0, rows->column(QStringLiteral("slpdt"))), QStringLiteral("13/04/2024"));

        ReportRows sorted = rows.value();
        // IDs are i / 2: V1 has 0, V3 and V2 have 1, V5 and V4 have 2. The descending input puts
        // V3 before V2, and a stable sort keeps that order.
        sorted.sortBy(sorted.column(QStringLiteral("ID")));
        QStringList order;
        for (int r = 0; r < 5; ++r)
            order << sorted.shown(r, sorted.column(QStringLiteral("vehicle")));
        QCOMPARE(order, (QStringList{"V1", "V3", "V2", "V5", "V4"}));
    }

    // Coming back from a preview window is no activation: the days chosen stay. Coming from
    // another child window is one: they go back to today.
    void daysStayWhenThePreviewCloses()
    {
        rptdtwise *screen = rptdtwise::showInMainWindow();
        // A second child window, used below to re-activate the report screen from elsewhere.
        dele::showInMainWindow();
        QApplication::setActiveWindow(mainWindow());
        activate(screen);
        setRange(screen, from, to);
        click(screen, "Command3");
        ReportPreview *preview = ReportPreview::openPreviews().first();
        // Making the preview the active window takes activation away from the main window.
        QApplication::setActiveWindow(preview);
        QVERIFY(!mainWindow()->isActiveWindow());
        preview->close();
        // Returning to the main window from the preview must not count as activating the screen,
        // so the chosen first day stays.
        QApplication::setActiveWindow(mainWindow());
        QCOMPARE(mainWindow()->activeScreen(), screen);
        QCOMPARE(control<QDateEdit>(screen, "DTPicker1")->date(), from);
        // Switching to the other child and back is an activation, which resets the picker to
        // today.
        activate(Screens::existing<dele>());
        activate(screen);
        QCOMPARE(control<QDateEdit>(screen, "DTPicker1")->date(), QDate(2024, 4, 20));
    }

    // Without the report right the commands read nothing.
    void commandsNeedTheReportRight()
    {
        rptdtwise *screen = rptdtwise::showInMainWindow();
        // The right is removed after the screen is open, so the check happens when a command runs,
        // not when the screen opens.
        WB_SQL("update use set allowrpt = 0");
        // Records anything the commands try to open on the desktop; Command8 is the spreadsheet
        // export button.
        RecordingDesktop desktop;
        for (const char *button : {"Command1", "Command3", "Command8"}) {
            // Clearing before each click makes lastText belong to that click alone.
            m_station->dialogs.clear();
            click(screen, button);
            QCOMPARE(m_station->dialogs.lastText(),
                     QStringLiteral("ruvel does not have the right to do this. Nothing was changed."));
        }
        // None of the three commands opened a preview, filled the grid or opened anything on the
        // desktop.
        QVERIFY(ReportPreview::openPreviews().isEmpty());
        QCOMPARE(control<ReportGrid>(screen, "MSHFlexGrid1")->rows(), 0);
        QVERIFY(desktop.opened.isEmpty());
    }

private:
    // Created by init and reset by cleanup; tests read the dialogs it records.
    std::unique_ptr<Station> m_station;
};

// Creates the application object and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(ReportScreensTest)
#include "tst_reportscreens.moc"
