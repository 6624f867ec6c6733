// The reports that select slips by slip number, by the end of the vehicle number, by supplier, by
// royalty number, by material and by transporter, on the one fixture of slips.
#include "ReportFixture.h"

#include "db/DeliveredWorkbook.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/ReportExport.h"
#include "platform/Workbook.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/dele.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "support/RecordingPrinter.h"
#include "support/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using namespace ReportFixture;

namespace {
// Opens a screen through ScreenOpeners by its object name and returns whatever the main window
// then reports as its active screen. If the opener refuses the name, it returns null, so callers
// either QVERIFY the result or count on the name being known.
QWidget *openScreen(const QString &name)
{
    if (!ScreenOpeners::open(name))
        return nullptr;
    return mainWindow()->activeScreen();
}

// Fills controls by name: "Combo1=SAND", "Text1=2", "DTPicker1=2024-04-01".
void enter(QWidget *screen, const QStringList &inputs)
{
    // Each input is split at its first '=': the part before it names a child control, and
    // everything after it is the value. A value may therefore hold '=' itself, and blanks are
    // kept, so "Text2= 8.0" gives the name "Text2" and the value " 8.0".
    for (const QString &input : inputs) {
        const QString name = input.section(QLatin1Char('='), 0, 0);
        const QString value = input.section(QLatin1Char('='), 1);
        QWidget *control = screen->findChild<QWidget *>(name);
        // QVERIFY2 and QFAIL here return from this helper only; the calling test goes on
        // afterwards, with the failure already recorded.
        QVERIFY2(control, qPrintable(name));
        // The date edit is tried before the combo and the line edit. A date value must be in ISO
        // form, or fromString yields an invalid date. A combo gets the value as edit text rather
        // than as a chosen item, so a name that is not in its list can still be entered, as in
        // "Combo1=NOBODY".
        if (auto *date = qobject_cast<QDateEdit *>(control))
            date->setDate(QDate::fromString(value, Qt::ISODate));
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setEditText(value);
        else if (auto *text = qobject_cast<QLineEdit *>(control))
            text->setText(value);
        else
            QFAIL(qPrintable(name));
    }
}

// "Text3=140.25": each box and what it shows.
QStringList totals(QWidget *screen, const QStringList &expected)
{
    // Only the box name before '=' in each expected entry is used. The result is rebuilt in the
    // same "box=text" form from the named line edits, so the whole list can be compared with the
    // expected one in a single QCOMPARE.
    QStringList shown;
    for (const QString &e : expected) {
        const QString box = e.section(QLatin1Char('='), 0, 0);
        shown << box + QLatin1Char('=') + control<QLineEdit>(screen, qPrintable(box))->text();
    }
    return shown;
}

// The field captions of the site: the party, supplier, material, royalty number and charge named
// otherwise than the designs' heads, the slip number Null.
void siteCaptions()
{
    // Row 1's caption is cleared to Null first. After that, only the rows whose entry below is
    // non-empty are renamed; the others keep their fixture captions.
    WB_SQL("update fld set fieldname = null where ID = 1");
    // Entry i goes to fld row i + 1, so "CUSTOMER" at index 1 renames ID 2, "RTR NO" at index 6
    // renames ID 7, and "FEE" at index 10 renames ID 11.
    const QStringList names{"", "CUSTOMER", "QUARRY", "ITEM", "", "", "RTR NO", "", "", "", "FEE"};
    for (int row = 1; row <= names.size(); ++row)
        if (!names.at(row - 1).isEmpty())
            WB_SQL("update fld set fieldname = ? where ID = ?", names.at(row - 1), row);
}

// The grid titles expected on the screens that head their columns with the field captions: the
// renamed captions appear in place of the design heads. The first title is "1", on the row whose
// caption siteCaptions set to Null.
const QStringList captionedTitles{"1",       "CUSTOMER", "QUARRY",  "RTR NO",  "VEHICLE NO.", "GROSS WT.", "gwtdate",
                                  "gwttime", "TARE WT.", "twtdate", "twttime", "NET WT.",     "ITEM",      "FEE"};

// A text on the first page with its left edge at x.
const RecordingPrinter::Item *onFirstPage(const RecordingPrinter::Job &job, const QString &text, double x)
{
    // Only text items count, not lines. They must be on page 0 with exactly this text, and their
    // left edge must equal the report's left margin plus x. The doubles are compared with ==, so x
    // must be the exact offset the report uses, such as 2970 or 5085 below. The pointer returned
    // points into job.items and stays valid only while the job does.
    for (const RecordingPrinter::Item &i : job.items)
        if (i.page == 0 && !i.line && i.text == text && i.x == BandedReport::leftMargin + x)
            return &i;
    return nullptr;
}

// The sum printed beside each caption of the report footer.
QStringList grandTotals(const RecordingPrinter::Job &job)
{
    // For each footer caption, found on page 0 with itemOn, the sum is the bold item at the left
    // margin plus 1350 whose y lies within 15 of the caption's y. If a caption is missing, c is
    // null, nothing matches, and an empty string is pushed. The result therefore always has four
    // entries, in gross, tare, net, amount order. If several items match, the last one in job
    // order wins.
    QStringList sums;
    for (const char *caption : {"GROSS TOTAL:", "TARE TOTAL:", "NET TOTAL:", "AMT TOTAL:"}) {
        const RecordingPrinter::Item *c = itemOn(job, 0, QString::fromLatin1(caption));
        QString sum;
        for (const RecordingPrinter::Item &i : job.items)
            if (c && i.bold && i.x == BandedReport::leftMargin + 1350 && qAbs(i.y - c->y) <= 15)
                sum = i.text;
        sums << sum;
    }
    return sums;
}

// Columns A and H to J of every row from row 2, as text: "1", "|MATERIAL|TOTAL|TONS", ...
QStringList sheetRows(const Workbook &book)
{
    QStringList rows;
    for (int r = 2; r <= book.lastUsedRow(); ++r) {
        QStringList cells;
        for (int c : {1, 8, 9, 10}) {
            const QVariant v = book.cell(r, c);
            // Doubles go through QString::number's default format, so 1.0 prints as "1" and
            // 12000.5 as "12000.5". That format keeps at most six significant digits, which is
            // enough for every total expected below.
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        // A row whose column A holds text is reduced to that text alone, a slip number. A row with
        // an empty A becomes "|H|I|J", so a material row reads "|SAND|3|38500", and a total row
        // with only J filled reads "|||50500.5".
        rows << (cells.first().isEmpty() ? cells.mid(1).join(QLatin1Char('|')).prepend(QLatin1Char('|'))
                                         : cells.first());
    }
    return rows;
}

// The message expected for every slip-number input that is empty, blank, lettered, fractional or
// digit-grouped. It also covers a fraction too large to be a slip number, which gets this message
// rather than the too-large one.
const QString refusal = QStringLiteral("Enter whole slip numbers in From Slip No. and To.");
}

// Each test row runs against its own Station, made in init and dropped in cleanup once every
// window is gone.
class SelectionReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function and every data row, so the setting and table
        // changes below are made afresh each time.
        m_station = std::make_unique<Station>();
        siteCaptions();
        WB_SQL("update other set transport = 1, royalty = 1");
        WB_SQL("insert into rname (name) values ('SUPPLIER'), ('Sharma Quarry')");
        WB_SQL("insert into transport (transport) values ('Fast Movers'), ('Blue Lines')");
        // The product list is emptied and refilled with SAND, GRAVEL and a Null product. The
        // material screen later lists the Null product as an empty third entry ("SAND|GRAVEL|").
        WB_SQL("delete from productlist");
        WB_SQL("insert into productlist (product) values ('SAND'), ('GRAVEL'), (null)");
        // The menus are reapplied after the settings change so that their visibility reflects
        // transport = 1 and royalty = 1.
        mainWindow()->applyRightsMenus();
        mainWindow()->applySettingsMenus();
    }

    void cleanup()
    {
        // All windows are deleted before the Station is reset, in that order.
        deleteAllWindows();
        m_station.reset();
    }

    void menuItemsOpenTheScreens_data()
    {
        // item is the name of the menu action, screen is the object name of the widget it opens,
        // and title is that widget's caption. The Supplier and Royalty screens open unmaximised;
        // the other four open maximised.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("Slipwise") << "Slipwise" << "rptslipwise" << "Search Slipwise" << true;
        QTest::newRow("Search Truck") << "Struck" << "rpttruck" << "Search Truck" << true;
        QTest::newRow("Supplier") << "RTRNAME" << "rptloyaltyname" << "Supplier Report Namewise" << false;
        QTest::newRow("Royalty") << "rts" << "roysupply" << "Royalty Datewise" << false;
        QTest::newRow("Material") << "mtrpt" << "materialreport" << "Material Report" << true;
        QTest::newRow("Transporter") << "trnswise" << "Form3" << "Transpoter Report" << true;
    }

    void menuItemsOpenTheScreens()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(bool, maximised);
        QAction *action = mainWindow()->menuItem(item);
        // Both the action and the menu holding it must be visible before it is triggered.
        QVERIFY(action->isVisible());
        const auto *menu = qobject_cast<QMenu *>(action->parent());
        QVERIFY(menu && menu->menuAction()->isVisible());
        action->trigger();
        // A QPointer is used so that shown turns null once the widget is destroyed, which is
        // checked at the end.
        QPointer<QWidget> shown = mainWindow()->activeScreen();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(mainWindow()->windowOf(shown)->isMaximized(), maximised);
        action->trigger();   // the one screen, brought to the front
        // Triggering the action a second time must leave exactly one sub-window in the MDI area.
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 1);

        // The Close button is Command2 on the royalty screen and Command3 on every other screen
        // here.
        click(shown, screen == QLatin1String("roysupply") ? "Command2" : "Command3");   // Close
        // Pending deferred deletions are flushed so the closed screen is actually destroyed before
        // the QPointer is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
    }

    // The transporter report's menu needs the report right and the transport setting.
    void transporterMenuNeedsRightAndSetting_data()
    {
        QTest::addColumn<int>("allowrpt");
        QTest::addColumn<int>("transport");
        // Three cases: the "tranrpt" item shows only when both values are 1, while the RTR menu
        // follows allowrpt alone.
        QTest::newRow("both") << 1 << 1;
        QTest::newRow("no transport") << 1 << 0;
        QTest::newRow("no report right") << 0 << 1;
    }

    void transporterMenuNeedsRightAndSetting()
    {
        QFETCH(int, allowrpt);
        QFETCH(int, transport);
        WB_SQL("update use set allowrpt = ?", allowrpt);
        WB_SQL("update other set transport = ?", transport);
        mainWindow()->applyRightsMenus();
        mainWindow()->applySettingsMenus();
        // allowrpt && transport turns the two ints into a bool, which is compared with isVisible.
        QCOMPARE(mainWindow()->menuItem(QStringLiteral("tranrpt"))->isVisible(), allowrpt && transport);
        QCOMPARE(mainWindow()->RTR->menuAction()->isVisible(), bool(allowrpt));
    }

    // Each screen's activation: the steps it runs, with its own controls.
    void activation_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("filterLabel");   // the label and the caption it shows
        QTest::addColumn<QString>("filterList");   // the list and its entries
        QTest::addColumn<QString>("selectorLabel");
        QTest::addColumn<bool>("captions");   // the field captions held
        QTest::addColumn<QString>("fontBox");   // a text box: takes the input font or not
        QTest::addColumn<bool>("fontTaken");
        // An empty filterLabel or filterList means that check is skipped for the screen. fontTaken
        // tells whether fontBox shows the Courier face set in the colour table.
        QTest::newRow("slipwise") << "rptslipwise" << "" << "" << "Label6" << true << "Text1" << true;
        QTest::newRow("vehicle") << "rpttruck" << "" << "" << "Label11" << false << "Text1" << true;
        QTest::newRow("supplier") << "rptloyaltyname" << "Label2=Supplier Name" << "Combo1=SUPPLIER|Sharma Quarry"
                                  << "Label20" << true << "Text1" << false;
        QTest::newRow("royalty") << "roysupply" << "Label2=Supplier Namewise Report" << "" << "Label4" << true
                                 << "Text3" << true;
        QTest::newRow("material") << "materialreport" << "Label2=Material Report" << "Combo1=SAND|GRAVEL|" << "Label20"
                                  << true << "Text6" << false;
        QTest::newRow("transporter") << "Form3" << "Label2=Transpoter Name" << "Combo1=Fast Movers|Blue Lines"
                                     << "Label20" << true << "Text1" << false;
    }

    void activation()
    {
        QFETCH(QString, screen);
        QFETCH(QString, filterLabel);
        QFETCH(QString, filterList);
        QFETCH(QString, selectorLabel);
        QFETCH(bool, captions);
        QFETCH(QString, fontBox);
        QFETCH(bool, fontTaken);
        // Before the screen opens, Excel export is turned off, multi-weighing is turned on and an
        // input font is set. Activation can then be checked for a hidden Command8, a visible
        // Combo3 and the font taken or not.
        WB_SQL("update other set allowexcel = 0");
        WB_SQL("update multiwe set multiweigh = 1");
        WB_SQL("update colour set foname = 'Courier', fosize = 13");
        QWidget *shown = openScreen(screen);
        QVERIFY(shown);
        if (!filterLabel.isEmpty())
            QCOMPARE(control<QLabel>(shown, qPrintable(filterLabel.section('=', 0, 0)))->text(),
                     filterLabel.section('=', 1));
        // Screens with DTPicker1 work from dates; the others work from slip numbers in Text1 and
        // Text2. In both branches another window is shown in the main window, and then this screen
        // is activated again. Activation resets the from date but keeps typed slip numbers as they
        // were.
        if (auto *from = shown->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))) {
            from->setDate(ReportFixture::from);
            dele::showInMainWindow();
            activate(shown);
            QCOMPARE(from->date(), QDate(2024, 4, 20));   // back to today
        } else {
            enter(shown, {"Text1=2", "Text2=7"});
            dele::showInMainWindow();
            activate(shown);
            QCOMPARE(control<QLineEdit>(shown, "Text2")->text(), QStringLiteral("7"));   // kept as typed
        }
        // The entries are joined with '|', so an empty last item shows as a trailing '|'.
        if (!filterList.isEmpty()) {   // read at Load, once
            auto *list = control<QComboBox>(shown, qPrintable(filterList.section('=', 0, 0)));
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            QCOMPARE(entries.join('|'), filterList.section('=', 1));
        }
        QVERIFY(control<QLabel>(shown, qPrintable(selectorLabel))->isVisibleTo(shown));
        QVERIFY(control<QComboBox>(shown, "Combo3")->isVisibleTo(shown));
        // With multiweigh set to 1 above, the weighbridge list Combo3 is visible and holds four
        // entries on every screen.
        QCOMPARE(control<QComboBox>(shown, "Combo3")->count(), 4);
        // Command8 is absent on some screens. Where it exists, it must be hidden while allowexcel
        // is 0.
        if (QPushButton *excel = shown->findChild<QPushButton *>(QStringLiteral("Command8")))
            QVERIFY(!excel->isVisibleTo(shown));
        // On the screens that hold the field captions, Label14 shows "FEE", the caption
        // siteCaptions gave to row 11.
        if (captions)
            QCOMPARE(control<QLabel>(shown, "Label14")->text(), QStringLiteral("FEE"));
        // Only some text boxes take the input font; the family is compared rather than the whole
        // font, and the Courier test must equal fontTaken.
        QCOMPARE(control<QLineEdit>(shown, qPrintable(fontBox))->font().family() == QStringLiteral("Courier"),
                 fontTaken);
    }

    // Ok on each screen: the grid's titles and slips, and the totals.
    void gridsAndTotals_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QStringList>("totals");
        // days ends one day before tenDays. Which slips fall inside each range is set by the
        // fixture.
        const QStringList days{"DTPicker1=2024-04-01", "DTPicker2=2024-04-09"};
        const QStringList tenDays{"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"};
        // The slipwise screen uses these fixed titles, not the field captions.
        const QStringList slipwise{"Slip No", "customer", "VehNo",   "Product", "Gross", "gwtdate",
                                   "gwttime", "Tare",     "twtdate", "twttime", "Net",   "charge"};
        // Whatever their days (slip 8 has none); slip 3 has no charge, slip 4 is on weighbridge 2.
        QTest::newRow("slipwise") << "rptslipwise" << QStringList{"Text1=5", "Text2= 8.0"} << slipwise
                                  << QStringList{"5", "6", "7", "8"} << QStringList{"Text3=190.25"};
        // Combo3=2 picks weighbridge 2, so the same screen yields slip 4 alone.
        QTest::newRow("slipwise, other weighbridge") << "rptslipwise" << QStringList{"Text1=1", "Text2=9", "Combo3=2"}
                                                     << slipwise << QStringList{"4"} << QStringList{"Text3=80"};
        QTest::newRow("slipwise, no charges") << "rptslipwise" << QStringList{"Text1=3", "Text2=3"} << slipwise
                                              << QStringList{"3"} << QStringList{"Text3=0"};
        // "0_" uses '_' as a one-character wildcard. The vehicle screen has no total boxes to
        // check and opens no preview.
        QTest::newRow("vehicle search")
            << "rpttruck" << days + QStringList{"Text1=0_"}
            << QStringList{"Slip No",     "Name of customer", "Vehicle No", "Date",  "Gross wt",
                           "Tare wt",     "Net wt",           "Charge(Rs)", "inout", "challan",
                           "transporter", "source",           "desti",      "bags"}
            << QStringList{"1", "2", "3", "7"} << QStringList{};
        // The supplier is matched regardless of letter case.
        QTest::newRow("supplier, typed in another case")
            << "rptloyaltyname" << tenDays + QStringList{"Combo1=SHARMA QUARRY"} << captionedTitles
            << QStringList{"3", "6"}
            << QStringList{"Text3=50", "Text1=40000.5", "Text2=12000", "Text4=28000.5", "Text5=2"};
        // An empty supplier selects no slips, and every total box reads 0.
        QTest::newRow("supplier, nobody")
            << "rptloyaltyname" << days + QStringList{"Combo1="} << captionedTitles << QStringList{}
            << QStringList{"Text3=0", "Text1=0", "Text2=0", "Text4=0", "Text5=0"};
        // Null, empty and blank royalty numbers stay out (slips 2, 3 and 7).
        QTest::newRow("royalty") << "roysupply" << tenDays << captionedTitles << QStringList{"1", "6"}
                                 << QStringList{"Text3=100"};
        // The material row shows the totals screens at work: for GRAVEL, the net in Text4 is
        // 18000.5 − 6000 = 12000.5 over one slip in Text5.
        QTest::newRow("material") << "materialreport" << days + QStringList{"Combo1=GRAVEL"} << captionedTitles
                                  << QStringList{"3"}
                                  << QStringList{"Text3=0", "Text6=18000.5", "Text2=6000", "Text4=12000.5", "Text5=1"};
        // The material name is matched regardless of letter case.
        QTest::newRow("material, typed in small letters")
            << "materialreport" << tenDays + QStringList{"Combo1=sand"} << captionedTitles << QStringList{"1", "2", "6"}
            << QStringList{"Text3=150", "Text6=57000", "Text2=21000", "Text4=36000", "Text5=3"};
        QTest::newRow("transporter") << "Form3" << days + QStringList{"Combo1=Fast Movers"} << captionedTitles
                                     << QStringList{"1", "2", "7"}
                                     << QStringList{"Text3=140.25", "Text1=54000", "Text2=15000", "Text4=20000",
                                                    "Text5=3"};
    }

    void gridsAndTotals()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, slips);
        QFETCH(QStringList, totals);
        QWidget *shown = openScreen(screen);
        QVERIFY(shown);
        enter(shown, inputs);
        // Command1 is Ok. No dialog may appear, and if one does, its text becomes the failure
        // message.
        click(shown, "Command1");
        QVERIFY2(m_station->dialogs.shown.isEmpty(), qPrintable(m_station->dialogs.lastText()));
        auto *grid = control<ReportGrid>(shown, "MSHFlexGrid1");
        QCOMPARE(grid->titles(), titles);
        QCOMPARE(column(grid, 0), slips);
        // ::totals calls the helper above, because the local totals fetched from the data hides
        // that name.
        QCOMPARE(::totals(shown, totals), totals);
        // Ok shows the preview too, where the screen has one.
        QCOMPARE(ReportPreview::openPreviews().size(), screen == QLatin1String("rpttruck") ? 0 : 1);
    }

    // What the grids show of the stored values: dates in the short form, royalty numbers as stored.
    void gridValues()
    {
        QWidget *truck = openScreen(QStringLiteral("rpttruck"));
        enter(truck, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-09", "Text1=1001"});
        click(truck, "Command1");
        auto *grid = control<ReportGrid>(truck, "MSHFlexGrid1");
        // Dates appear in the dd/MM/yyyy short form.
        QCOMPARE(column(grid, 3), QStringList{"01/04/2024"});
        QCOMPARE(column(grid, 10), QStringList{"Fast Movers"});

        QWidget *royalty = openScreen(QStringLiteral("roysupply"));
        enter(royalty, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"});
        click(royalty, "Command1");
        grid = control<ReportGrid>(royalty, "MSHFlexGrid1");
        // Royalty numbers are shown as stored, including the leading blank of " R6".
        QCOMPARE(column(grid, 3), (QStringList{"R1", " R6"}));
        QCOMPARE(column(grid, 6), (QStringList{"01/04/2024", "10/04/2024"}));
    }

    // Print on the royalty screen: the preview, the total and the grid of its own statement, with
    // the village in place of the party, under fixed titles.
    void royaltyPrintGrid()
    {
        QWidget *screen = openScreen(QStringLiteral("roysupply"));
        enter(screen, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"});
        // On this screen Print is Command3. It refills the grid with the statement's own fixed
        // titles, and its village column replaces the party.
        click(screen, "Command3");
        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(grid->titles(),
                 (QStringList{"SNo", "RNo", "RName", "village", "Vehicle No", "Gross", "gwtdate", "gwttime", "Tare",
                              "twtdate", "twttime", "Net", "product", "Chrg"}));
        QCOMPARE(column(grid, 0), (QStringList{"1", "6"}));
        QCOMPARE(column(grid, 3), (QStringList{"PUNE", "NASHIK"}));
        // The total stays 100, the same as Ok gives for this range.
        QCOMPARE(control<QLineEdit>(screen, "Text3")->text(), QStringLiteral("100"));
        QCOMPARE(ReportPreview::openPreviews().size(), 1);
    }

    // The preview of each screen, printed through the recording back end: its run-time captions,
    // the design captions they replace, the rows and the grand totals.
    void previews_data()
    {
        QTest::addColumn<QString>("screen");
        // printButton opens the preview. It is Command2 on most screens and Command1 (Ok) on the
        // royalty screen, which has no separate print here.
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("captions");   // shown on the first page
        QTest::addColumn<QStringList>("replaced");   // not shown
        QTest::addColumn<QStringList>("rows");
        // Each sum is the bold figure beside a footer caption, as read by grandTotals. For the
        // slipwise row, the net 19500.5 is 7500 + 12000.5 from its two slips.
        QTest::addColumn<QStringList>("sums");   // gross, tare, net, amount
        // The slipwise row works on slips 2 to 3.
        QTest::newRow("slipwise") << "rptslipwise" << "Command2" << QStringList{"Text1=2", "Text2=3"}
                                  << QStringList{"SLIPWISE REPORT FROM:", "Party", "FEE", "Weighbridge Demo",
                                                 "Address Not Available"}
                                  << QStringList{"Amount"}
                                  << QStringList{"2",         "KA01C2002",      "RAVI TRADERS",  "SUPPLIER", "15000",
                                                 "7500",      "7500",           "SAND",          "50",       "3",
                                                 "TN09Z3003", "O'Brien & Sons", "Sharma Quarry", "18000.5",  "6000",
                                                 "12000.5",   "GRAVEL"}
                                  << QStringList{"33000.5", "13500", "19500.5", "50"};
        QTest::newRow("supplier")
            << "rptloyaltyname" << "Command2" << QStringList{"Combo1=SHARMA QUARRY"}
            << QStringList{"SUPPLIER NAME:", "SHARMA QUARRY", "REPORT FROM:", "CUSTOMER", "FEE", "Supplier"}
            << QStringList{"Party", "Amount"}
            << QStringList{"3", "TN09Z3003",  "O'Brien & Sons", "Sharma Quarry", "18000.5", "6000", "12000.5", "GRAVEL",
                           "6", "MH12AB6006", "Ravi Traders",   "Sharma Quarry", "22000",   "6000", "16000",   "SAND",
                           "50"}
            << QStringList{"40000.5", "12000", "28000.5", "50"};
        // The royalty row has no inputs of its own; like every screen with date pickers, it gets
        // the two dates that previews sets for it.
        QTest::newRow("royalty") << "roysupply" << "Command1" << QStringList{}
                                 << QStringList{"Supplier Namewise Report",
                                                "SLIP",
                                                "VEHICLE",
                                                "CUSTOMER",
                                                "QUARRY",
                                                "RTR NO",
                                                "GROSS",
                                                "ITEM",
                                                "FEE"}
                                 << QStringList{"REPORT FROM:", "PARTY",    "SUPPLIER",
                                                "ROYALTY NO.",  "MATERIAL", "Amount"}
                                 << QStringList{"1",     "MH12AB1001", "Ravi Traders", "SUPPLIER",      "R1",
                                                "20000", "7500",       "12500",        "SAND",          "50",
                                                "6",     "MH12AB6006", "Ravi Traders", "Sharma Quarry", " R6",
                                                "22000", "6000",       "16000",        "SAND",          "50"}
                                 << QStringList{"42000", "13500", "28500", "100"};
        // A material with no charges still prints an amount total of "0".
        QTest::newRow("material") << "materialreport" << "Command2" << QStringList{"Combo1=GRAVEL"}
                                  << QStringList{"Material Report", "GRAVEL",   "REPORT FROM:", "CUSTOMER",
                                                 "Supplier",        "Material", "FEE"}
                                  << QStringList{"MATERIAL:", "Party", "Amount"}
                                  << QStringList{"3",       "TN09Z3003", "O'Brien & Sons", "Sharma Quarry",
                                                 "18000.5", "6000",      "12000.5",        "GRAVEL"}
                                  << QStringList{"18000.5", "6000", "12000.5", "0"};
        QTest::newRow("transporter")
            << "Form3" << "Command2" << QStringList{"Combo1=Blue Lines"}
            << QStringList{"TRANSPORTER NAME:", "Blue Lines", " REPORT FROM:", "CUSTOMER", "QUARRY", "ITEM", "FEE"}
            << QStringList{"Party", "Supplier", "Material", "Amount"}
            << QStringList{"3", "TN09Z3003",  "O'Brien & Sons", "Sharma Quarry", "18000.5", "6000", "12000.5", "GRAVEL",
                           "6", "MH12AB6006", "Ravi Traders",   "Sharma Quarry", "22000",   "6000", "16000",   "SAND",
                           "50"}
            << QStringList{"40000.5", "12000", "28000.5", "50"};
    }

    void previews()
    {
        QFETCH(QString, screen);
        QFETCH(QString, printButton);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, replaced);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, sums);
        QWidget *shown = openScreen(screen);
        // Screens with date pickers get the ten-day range, then the row's own inputs.
        if (shown->findChild<QDateEdit *>(QStringLiteral("DTPicker1")))
            enter(shown, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"});
        enter(shown, inputs);
        click(shown, qPrintable(printButton));
        QCOMPARE(ReportPreview::openPreviews().size(), 1);
        ReportPreview *preview = ReportPreview::openPreviews().first();
        QCOMPARE(preview->pageText(), QStringLiteral("Page 1 of 1"));
        // The recording printer is created before Print is clicked. Exactly one job must reach it,
        // and that job must have been ended.
        RecordingPrinter printer;
        click(preview, "Print");
        QCOMPARE(printer.jobs.size(), 1);
        const RecordingPrinter::Job &job = printer.jobs.first();
        QVERIFY(job.ended);

        for (const QString &c : captions)
            QVERIFY2(itemOn(job, 0, c), qPrintable(c));
        // headBottom is the design height of the page header band. A replaced caption may appear
        // only at or below topMargin + headBottom, that is, outside the page header. A value such
        // as "SUPPLIER" may therefore still show in the rows.
        const double headBottom = preview->report().design().pageHeader.height;
        for (const QString &c : replaced) {
            const RecordingPrinter::Item *i = itemOn(job, 0, c);
            QVERIFY2(!i || i->y >= BandedReport::topMargin + headBottom, qPrintable(c));
        }
        // The range: the days, or the slip numbers as typed.
        const bool slips = screen == QLatin1String("rptslipwise");
        QVERIFY(onFirstPage(job, slips ? QStringLiteral("2") : QStringLiteral("01/04/2024"), 2970));
        QVERIFY(onFirstPage(job, slips ? QStringLiteral("3") : QStringLiteral("10/04/2024"), 5085));
        // rowTexts gathers the page 0 texts below the header band, in the order given in rows.
        QCOMPARE(rowTexts(job, 0, headBottom), rows);
        QCOMPARE(grandTotals(job), sums);
    }

    // The workbook of each screen, read back: the slips from A2, then the labels, the materials in
    // kilograms or (royalty) tonnes, and the net total where the screen has one.
    void workbooks_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("file");
        const QString labels = QStringLiteral("|MATERIAL|TOTAL|TONS");
        // Slip 4 is left out because it is on weighbridge 2. The "||1|0" row is one slip with no
        // material and no net. The last row sums the net column: 0 + 12000.5 + 38500 = 50500.5.
        QTest::newRow("slipwise")
            << "rptslipwise" << QStringList{"Text1=2", "Text2=7"}
            << QStringList{"2", "3", "5", "6", "7", labels, "||1|0", "|GRAVEL|1|12000.5", "|SAND|3|38500", "|||50500.5"}
            << "Slipwise-";
        QTest::newRow("supplier") << "rptloyaltyname" << QStringList{"Combo1=Sharma Quarry"}
                                  << QStringList{"3", "6", labels, "|GRAVEL|1|12000.5", "|SAND|1|16000", "|||28000.5"}
                                  << "Supplier-";
        // Tonnes by real division; nothing after the materials.
        QTest::newRow("royalty") << "roysupply" << QStringList{} << QStringList{"1", "6", labels, "|SAND|2|28.5"}
                                 << "Royalty-";
        QTest::newRow("material") << "materialreport" << QStringList{"Combo1=GRAVEL"}
                                  << QStringList{"3", labels, "|GRAVEL|1|12000.5", "|||12000.5"} << "Material-";
        QTest::newRow("transporter") << "Form3" << QStringList{"Combo1=FAST MOVERS"}
                                     << QStringList{"1", "2", "7", labels, "||1|0", "|SAND|2|20000", "|||20000"}
                                     << "Transporter-";
        // An unknown transporter still yields a sheet, holding only the label row.
        QTest::newRow("transporter, nothing")
            << "Form3" << QStringList{"Combo1=NOBODY"} << QStringList{labels} << "Transporter-";
    }

    void workbooks()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, sheet);
        QFETCH(QString, file);
        // The report template is made in the station folder first. Its bytes are kept so the check
        // after export can show that the template itself was not written to.
        const Result<void> made = DeliveredWorkbook::make(m_station->folder(), DeliveredWorkbook::reportTemplate);
        QVERIFY2(made.ok(), qPrintable(made.error()));
        const QByteArray templateBefore = fileContents(ReportExport::templateFile());
        // The desktop recorder collects the files opened by the export; exactly one file must be
        // opened.
        RecordingDesktop desktop;
        QWidget *shown = openScreen(screen);
        if (shown->findChild<QDateEdit *>(QStringLiteral("DTPicker1")))
            enter(shown, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"});
        enter(shown, inputs);
        click(shown, "Command8");
        QVERIFY2(m_station->dialogs.shown.isEmpty(), qPrintable(m_station->dialogs.lastText()));
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(fileContents(ReportExport::templateFile()), templateBefore);
        Workbook book;
        const Result<void> bookOpened = book.open(desktop.opened.first());
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        // Row 1, column 24 (X) must read FIELD1 in the opened workbook.
        QCOMPARE(book.cell(1, 24).toString(), QStringLiteral("FIELD1"));
        QCOMPARE(sheetRows(book), sheet);
        // The exported file name starts with the screen's own prefix, such as "Royalty-".
        QVERIFY(QFileInfo(desktop.opened.first()).fileName().startsWith(file));
    }

    // Slip numbers that are not whole numbers, or too large to be slip numbers: a message that says
    // which, and nothing changes.
    void slipNumbersMustBeWhole_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("from empty") << "" << "7" << refusal;
        QTest::newRow("to empty") << "2" << "" << refusal;
        QTest::newRow("letters") << "2" << "7a" << refusal;
        QTest::newRow("fraction") << "2.5" << "7" << refusal;
        QTest::newRow("grouped") << "1,000" << "7" << refusal;
        QTest::newRow("blank") << " " << "7" << refusal;
        // The too-large message names the box that holds the number. A negative number with
        // surrounding blanks still counts as too large, while a fraction gets the plain refusal
        // even when it is too large.
        const QString tooLarge = QStringLiteral("The number in %1 is too large for a slip number.");
        QTest::newRow("to too large") << "1" << "99999999999999999999" << tooLarge.arg("To");
        QTest::newRow("from too large") << " -99999999999999999999 " << "7" << tooLarge.arg("From Slip No.");
        QTest::newRow("large fraction") << "1" << "99999999999999999999.5" << refusal;
    }

    void slipNumbersMustBeWhole()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // The template is made so that Command8 could export if the input were accepted.
        QVERIFY(DeliveredWorkbook::make(m_station->folder(), DeliveredWorkbook::reportTemplate).ok());
        RecordingDesktop desktop;
        QWidget *screen = openScreen(QStringLiteral("rptslipwise"));
        // A valid first run leaves slips 1 and 2 in the grid, 100 in Text3 and one preview. After
        // the bad input, Ok, Print and Excel must each show the message and leave all of this as
        // it was, with no file opened.
        enter(screen, {"Text1=1", "Text2=2"});
        click(screen, "Command1");
        auto *grid = control<ReportGrid>(screen, "MSHFlexGrid1");
        QCOMPARE(column(grid, 0), (QStringList{"1", "2"}));
        QCOMPARE(ReportPreview::openPreviews().size(), 1);

        enter(screen, {"Text1=" + from, "Text2=" + to});
        for (const char *button : {"Command1", "Command2", "Command8"}) {
            // The dialogs are cleared before each click so that lastText belongs to that button
            // alone.
            m_station->dialogs.clear();
            click(screen, button);
            QCOMPARE(m_station->dialogs.lastText(), message);
        }
        QCOMPARE(column(grid, 0), (QStringList{"1", "2"}));
        QCOMPARE(control<QLineEdit>(screen, "Text3")->text(), QStringLiteral("100"));
        QCOMPARE(ReportPreview::openPreviews().size(), 1);
        QVERIFY(desktop.opened.isEmpty());
    }

    // The vehicle number ends with the typed text; "%" and "_" are wildcards and letter case does not
    // count; Enter in the box searches. Slips 1, 2, 3 and 7 are those of weighbridge 1 from 1 to 9 April.
    void vehicleEndsWithTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("weighbridge");
        QTest::addColumn<QStringList>("slips");
        QTest::newRow("nothing typed") << "" << "1" << QStringList{"1", "2", "3", "7"};
        QTest::newRow("end") << "1001" << "1" << QStringList{"1"};
        QTest::newRow("small letters") << "c2002" << "1" << QStringList{"2"};
        QTest::newRow("beginning only") << "MH12" << "1" << QStringList{};
        // A trailing blank stays part of the search text, so "1001 " matches nothing.
        QTest::newRow("trailing blank") << "1001 " << "1" << QStringList{};
        QTest::newRow("percent") << "z%3" << "1" << QStringList{"3"};
        QTest::newRow("percent at the end") << "AB%" << "1" << QStringList{"1"};
        QTest::newRow("underscore") << "K_00_" << "1" << QStringList{"7"};
        // This row and the next show that the date range applies to the first weighing: a slip
        // first weighed before the range, or with no first-weighing day, is left out.
        QTest::newRow("first weighing before the range") << "5005" << "1" << QStringList{};
        QTest::newRow("no first-weighing day") << "8008" << "1" << QStringList{};
        QTest::newRow("other weighbridge") << "4004" << "2" << QStringList{"4"};
    }

    void vehicleEndsWithTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, weighbridge);
        QFETCH(QStringList, slips);
        QWidget *screen = openScreen(QStringLiteral("rpttruck"));
        enter(screen, {"DTPicker1=2024-04-01", "DTPicker2=2024-04-09", "Combo3=" + weighbridge});
        // Text1 gets focus and receives real key events, so any input conversion would show. The
        // check below confirms that this screen keeps the text unchanged.
        control<QLineEdit>(screen, "Text1")->setFocus();
        QTest::keyClicks(control<QLineEdit>(screen, "Text1"), typed);   // arrives as typed
        QCOMPARE(control<QLineEdit>(screen, "Text1")->text(), typed);
        // Return in Text1 runs the search without clicking Command1.
        QTest::keyClick(control<QLineEdit>(screen, "Text1"), Qt::Key_Return);
        QCOMPARE(column(control<ReportGrid>(screen, "MSHFlexGrid1"), 0), slips);
    }

    // Typed letters arrive in capitals on the supplier screen only.
    void supplierTypesCapitals()
    {
        QWidget *screen = openScreen(QStringLiteral("rptloyaltyname"));
        auto *box = control<QComboBox>(screen, "Combo1");
        box->lineEdit()->setFocus();
        // On the supplier screen, typed letters turn to capitals; on the transporter screen, the
        // same kind of typing is kept as typed.
        QTest::keyClicks(box->lineEdit(), QStringLiteral("sharma"));
        QCOMPARE(box->currentText(), QStringLiteral("SHARMA"));
        QWidget *transporter = openScreen(QStringLiteral("Form3"));
        box = control<QComboBox>(transporter, "Combo1");
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("blue"));
        QCOMPARE(box->currentText(), QStringLiteral("blue"));
    }

    // Without the report right the commands read nothing.
    void commandsNeedTheReportRight()
    {
        RecordingDesktop desktop;
        // The four screens are opened in turn, and earlier ones stay open. The supplier and
        // material screens are not part of this loop.
        for (const char *name : {"rptslipwise", "rpttruck", "roysupply", "Form3"}) {
            QWidget *screen = openScreen(QString::fromLatin1(name));
            enter(screen,
                  screen->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))
                      ? QStringList{"DTPicker1=2024-04-01", "DTPicker2=2024-04-10"}
                      : QStringList{"Text1=1", "Text2=9"});
            // The right is withdrawn only after the screen is open and filled in. Command1 is then
            // refused with the rights message and the grid stays empty. The right is restored
            // before the next screen.
            WB_SQL("update use set allowrpt = 0");
            m_station->dialogs.clear();
            click(screen, "Command1");
            QCOMPARE(m_station->dialogs.lastText(),
                     QStringLiteral("ruvel does not have the right to do this. Nothing was changed."));
            QCOMPARE(control<ReportGrid>(screen, "MSHFlexGrid1")->rows(), 0);
            WB_SQL("update use set allowrpt = 1");
        }
        // No preview may open for any of the refused commands.
        QVERIFY(ReportPreview::openPreviews().isEmpty());
    }

private:
    // Created in init and reset in cleanup, so it exists only while a test row runs.
    std::unique_ptr<Station> m_station;
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SelectionReportsTest)
#include "tst_selectionreports.moc"
