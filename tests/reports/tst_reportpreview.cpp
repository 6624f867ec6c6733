#include "ReportFixture.h"

#include "domain/reports/BandedReport.h"
#include "domain/reports/SlipReport.h"
#include "platform/Numbers.h"
#include "screens/app/Logout.h"
#include "screens/app/MDIForm1.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/rptcustwise.h"
#include "screens/reports/rptdtwise.h"
#include "support/RecordingPrinter.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace ReportFixture;

Q_DECLARE_METATYPE(ReportFilter)

namespace {

ReportPreview *previewOf(QWidget *screen, const QDate &first, const QDate &last, const char *printButton = "Command3")
{
    control<QDateEdit>(screen, "DTPicker1")->setDate(first);
    control<QDateEdit>(screen, "DTPicker2")->setDate(last);
    click(screen, printButton);
    const QList<ReportPreview *> previews = ReportPreview::openPreviews();
    return previews.isEmpty() ? nullptr : previews.last();
}

void addManySlips(int count)
{
    Sql::Transaction tx;
    for (int id = 100; id < 100 + count; ++id)
        WB_SQL("insert into weight (ID, wb, slpdt, cust_name, veh_no, product, gwt, twt, nwt, charge) "
               "values (?, '3', '2024-04-03', ?, 'KA01', 'SAND', 1000, 400, 600, 1.5)",
               id, id == 101 ? QStringLiteral("A PARTY WITH A NAME TOO LONG FOR ONE LINE") : QStringLiteral("P"));
    QVERIFY(tx.commit());
}

// Ninety slips of weighbridge 3 from 3 to 6 April, 100 to 189, every third of party "Q", the others
// of "P"; slip 101 has a party name of three lines. Slip numbers do not follow the days everywhere:
// slip 90 was first weighed on 8 April, 95 on 2 April; slip 80 falls before the days, 85 is on
// weighbridge 4.
void addSlipsOverDays()
{
    Sql::Transaction tx;
    const auto add = [](int id, const char *wb, const QString &day, const QString &party) {
        WB_SQL("insert into weight (ID, wb, slpdt, cust_name, veh_no, product, lname, gwt, twt, nwt, charge) "
               "values (?, ?, ?, ?, 'KA01', 'SAND', 'PIT', ?, 400, ?, ?)",
               id, QString::fromLatin1(wb), day, party, 1000 + id, 600 + id, id % 7 == 0 ? QVariant() : QVariant(1.25));
    };
    for (int id = 100; id < 190; ++id)
        add(id, "3", QStringLiteral("2024-04-0%1").arg(3 + (id - 100) / 25),
            id == 101         ? QStringLiteral("A PARTY WITH A NAME SO LONG THAT IT TAKES THREE LINES OF ITS BOX")
                : id % 3 == 0 ? QStringLiteral("Q")
                              : QStringLiteral("P"));
    add(90, "3", QStringLiteral("2024-04-08"), QStringLiteral("P"));
    add(95, "3", QStringLiteral("2024-04-02"), QStringLiteral("P"));
    add(80, "3", QStringLiteral("2024-03-30"), QStringLiteral("P"));
    add(85, "4", QStringLiteral("2024-04-05"), QStringLiteral("P"));
    QVERIFY(tx.commit());
}

// The same report laid out from one read of every row in slip order: what a preview must equal.
std::unique_ptr<BandedReport> fromAFullRead(const SlipReport &report, const ReportFilter &filter)
{
    PreviewRows::Reads reads;
    reads.first = filter.select(report.previewColumns, QStringLiteral("order by ID"));
    reads.firstValues = filter.values();
    reads.firstCount = std::numeric_limits<int>::max();
    reads.totals = filter.select(
        QStringLiteral("sum(gwt) as gwt, sum(twt) as twt, sum(nwt) as nwt, sum(charge) as charge"));
    reads.values = filter.values();
    Result<std::unique_ptr<PreviewRows>> rows = PreviewRows::read(reads);
    if (!rows.ok())
        qFatal("%s", qPrintable(rows.error()));
    return std::make_unique<BandedReport>(*report.design, std::move(rows.value()), QHash<QString, QString>{});
}

std::unique_ptr<BandedReport> preview(const SlipReport &report, const ReportFilter &filter)
{
    Result<std::unique_ptr<PreviewRows>> rows = report.preview(filter);
    if (!rows.ok())
        qFatal("%s", qPrintable(rows.error()));
    return std::make_unique<BandedReport>(*report.design, std::move(rows.value()), QHash<QString, QString>{});
}

// Every item of the pages from `first` on: page, place, font and text, or the rule.
QStringList drawn(const RecordingPrinter::Job &job, int first = 0, int last = std::numeric_limits<int>::max())
{
    QStringList items;
    for (const RecordingPrinter::Item &i : job.items)
        if (i.page >= first && i.page <= last)
            items << QStringLiteral("%1 %2,%3 %4 %5%6 %7,%8")
                         .arg(i.page)
                         .arg(i.x)
                         .arg(i.y)
                         .arg(i.fontSize)
                         .arg(i.bold ? QStringLiteral("b ") : QString(), i.text)
                         .arg(i.x2)
                         .arg(i.y2);
    return items;
}

RecordingPrinter::Job printedJob(BandedReport &report)
{
    RecordingPrinter printer;
    std::unique_ptr<PrintJob> job = printer.startJob();
    if (!report.print(*job))
        qFatal("not printed");
    return printer.jobs.value(0);
}
}

class ReportPreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_station = std::make_unique<Station>(); }

    void cleanup()
    {
        deleteAllWindows();
        m_station.reset();
    }

    // The page of the party report: the run-time captions with their fallbacks, the slips of the
    // party in slip order, the four totals and the page number.
    void partyReportPage()
    {
        WB_SQL("update other set company = null, addr = null");
        WB_SQL("update fld set fieldname = null where ID = 11");
        MDIForm1::instance()->Custwise->setText(QStringLiteral("Customer Report"));
        rptcustwise *screen = rptcustwise::showInMainWindow();
        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("RAVI TRADERS"));
        ReportPreview *preview = previewOf(screen, from, to);
        QVERIFY(preview);
        QCOMPARE(preview->pageText(), QStringLiteral("Page 1 of 1"));
        const RecordingPrinter::Job job = printed(preview);
        QVERIFY(job.ended);
        QCOMPARE(job.pages, 1);

        const struct
        {
            const char *text;
            double x;   // from the report's left edge; centred texts are left out
            double y;   // from the top of the page header
        } header[] = {{"Customer Report", 630, 972},
                      {"RAVI TRADERS", 3024, 987},
                      {"FROM", 2355, 1272},
                      {"01/04/2024", 2970, 1257},
                      {"TO", 4485, 1272},
                      {"09/04/2024", 5085, 1272},
                      {"Weighbridge Demo", -1, 0},
                      {"Address Not Available", -1, 435},
                      {"S No", -1, 1530},
                      {"Vehicle", -1, 1530},
                      {"Customer ", -1, 1530},
                      {"Supplier", -1, 1530},
                      {"Material", -1, 1530},
                      {"1", -1, 1530}};
        for (const auto &h : header) {
            const RecordingPrinter::Item *item = itemOn(job, 0, QString::fromLatin1(h.text));
            QVERIFY2(item, h.text);
            if (h.x >= 0)
                QCOMPARE(item->x, BandedReport::leftMargin + h.x);
            if (h.y >= 0)
                QCOMPARE(item->y, BandedReport::topMargin + h.y);
        }
        // The title and the charge caption took the places of the design's.
        QVERIFY(!itemOn(job, 0, QStringLiteral("PARTY REPORT:")) && !itemOn(job, 0, QStringLiteral("Amount")));
        QCOMPARE(itemOn(job, 0, QStringLiteral("Weighbridge Demo"))->fontSize, 20.25);

        QCOMPARE(rowTexts(job, 0, 1815),
                 (QStringList{"1", "MH12AB1001", "Ravi Traders", "SUPPLIER", "20000", "7500", "12500", "SAND", "50",
                              "2", "KA01C2002",  "RAVI TRADERS", "SUPPLIER", "15000", "7500", "7500",  "SAND", "50",
                              "7", "GJ05K7007",  "ravi traders", "SUPPLIER", "19000", "0",    "40.25"}));
        for (const auto &[caption, sum] : {std::pair{"GROSS TOTAL:", "54000"},
                                           {"TARE TOTAL:", "15000"},
                                           {"NET TOTAL:", "20000"},
                                           {"AMT TOTAL:", "140.25"}}) {
            const RecordingPrinter::Item *c = itemOn(job, 0, QString::fromLatin1(caption));
            QVERIFY2(c && c->bold, caption);
            const RecordingPrinter::Item *s = nullptr;   // beside its caption
            for (const RecordingPrinter::Item &i : job.items)
                if (i.x == BandedReport::leftMargin + 1350 && qAbs(i.y - c->y) <= 15)
                    s = &i;
            QVERIFY2(s && s->bold, caption);
            QCOMPARE(s->text, QString::fromLatin1(sum));
        }
        const RecordingPrinter::Item *page = itemOn(job, 0, QStringLiteral("Page:"));
        QVERIFY(page);
        QCOMPARE(page->y, BandedReport::bottomLimit - 240);
        QCOMPARE(itemOn(job, 0, QStringLiteral("Page:"))->x, BandedReport::leftMargin + 4605);
    }

    // The same test runs on a 1366x768 and a 1024x768 screen (tests/CMakeLists.txt): the preview opens
    // inside the screen's free area with its buttons, and its page, taller than the screen, scrolls.
    void previewOpensWithinTheScreen()
    {
        rptcustwise *screen = rptcustwise::showInMainWindow();
        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("RAVI TRADERS"));
        ReportPreview *preview = previewOf(screen, from, to);
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        const QRect room = preview->screen()->availableGeometry();
        QVERIFY2(room.contains(preview->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on a screen of %5x%6")
                                .arg(preview->frameGeometry().x())
                                .arg(preview->frameGeometry().y())
                                .arg(preview->frameGeometry().width())
                                .arg(preview->frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        for (const QPushButton *button : preview->findChildren<QPushButton *>())
            QVERIFY2(preview->rect().contains(button->geometry()), qPrintable(button->objectName()));
        const QScrollBar *down = preview->findChild<QScrollArea *>()->verticalScrollBar();
        QVERIFY(down->isVisible());
        QVERIFY(down->maximum() > 0);
    }

    // A long report: the page header and the page number on every page, rows in slip order
    // across the pages, a text that needs two lines gets them, and the totals once, at the end.
    void pagesOfALongReport()
    {
        addManySlips(60);
        WB_SQL("update other set company = 'SITE ONE'");
        rptdtwise *screen = rptdtwise::showInMainWindow();
        control<QComboBox>(screen, "Combo3")->setEditText(QStringLiteral("3"));
        ReportPreview *preview = previewOf(screen, from, to);
        QVERIFY(preview);
        const int pages = preview->report().pageCount();
        QCOMPARE(pages, 3);
        const RecordingPrinter::Job job = printed(preview);
        QCOMPARE(job.pages, pages);
        for (int page = 0; page < pages; ++page) {
            QVERIFY(itemOn(job, page, QStringLiteral("DATEWISE REPORT FROM:")));
            QVERIFY(itemOn(job, page, QStringLiteral("SITE ONE")));
            const RecordingPrinter::Item *number = nullptr;
            for (const RecordingPrinter::Item &i : job.items)
                if (i.page == page && i.y == BandedReport::bottomLimit - 240 && i.x == BandedReport::leftMargin + 5040)
                    number = &i;
            QVERIFY(number);
            QCOMPARE(number->text, QString::number(page + 1));
            QCOMPARE(itemOn(job, page, QStringLiteral("NET TOTAL:")) != nullptr, page == pages - 1);
        }
        QCOMPARE(itemOn(job, pages - 1, QStringLiteral("36000"))->bold, true);   // 60 nets of 600
        QCOMPARE(itemOn(job, pages - 1, QStringLiteral("90"))->bold, true);   // 60 charges of 1.5
        // The long party name takes as many lines as it needs, one under the other, in its row.
        QStringList lines;
        double lastY = 0;
        bool inName = false;
        for (const RecordingPrinter::Item &i : job.items) {
            if (i.page != 0 || i.line)
                continue;
            if (i.text == QLatin1String("101"))
                inName = true;
            else if (inName && i.text == QLatin1String("1000"))
                break;
            else if (inName && i.text != QLatin1String("KA01")) {
                QVERIFY(i.y > lastY);
                lastY = i.y;
                lines << i.text;
            }
        }
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.join(QLatin1Char(' ')), QStringLiteral("A PARTY WITH A NAME TOO LONG FOR ONE LINE"));
        const RecordingPrinter::Item *row102 = itemOn(job, 0, QStringLiteral("102"));
        const RecordingPrinter::Item *row101 = itemOn(job, 0, QStringLiteral("101"));
        QVERIFY(row102->y - row101->y > 480);

        QCOMPARE(preview->pageText(), QStringLiteral("Page 1 of 3"));
        click(preview, "Last");
        QCOMPARE(preview->currentPage(), 2);
        click(preview, "Next");
        QCOMPARE(preview->currentPage(), 2);
        click(preview, "First");
        QCOMPARE(preview->currentPage(), 0);
    }

    // A preview keeps its own rows and captions: another report, and the screen's closing, leave
    // it as it was. It goes at a logout.
    void previewStaysAsItWas()
    {
        rptcustwise *screen = rptcustwise::showInMainWindow();
        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("RAVI TRADERS"));
        QPointer<ReportPreview> first = previewOf(screen, from, to);
        const QStringList before = printed(first).texts();
        QVERIFY(before.contains(QStringLiteral("MH12AB1001")));

        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("O'BRIEN & SONS"));
        click(screen, "Command1");   // Ok: another preview, the grid, the totals
        QCOMPARE(ReportPreview::openPreviews().size(), 2);
        rptdtwise *dates = rptdtwise::showInMainWindow();
        previewOf(dates, to, to);
        click(screen, "Command2");   // the screen closes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(first);
        QCOMPARE(printed(first).texts(), before);
        QCOMPARE(first->report().caption(QStringLiteral("Label10")), QStringLiteral("RAVI TRADERS"));

        // A logout closes it with the screens.
        QVERIFY(Logout::run());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(ReportPreview::openPreviews().isEmpty());
    }

    // A preview reads its first page alone and the rest after it, yet its pages, their count and
    // its totals are those of one read of every row; its first page stands as it was drawn.
    void pagesEqualAFullRead_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<ReportFilter>("filter");
        QTest::addColumn<int>("slips");
        const ReportFilter days = ReportFilter().slipDays(from, to);
        QTest::newRow("days: slip numbers against the days") << 0 << ReportFilter(days).weighbridge("3") << 92;
        QTest::newRow("one party's slips")
            << 1 << ReportFilter(days).equals(QStringLiteral("cust_name"), QStringLiteral("p")).weighbridge("3") << 61;
        QTest::newRow("slip numbers")
            << 2 << ReportFilter().condition(QStringLiteral("ID between ? and ?"), {95, 150}).weighbridge("3") << 52;
        QTest::newRow("no slip") << 0 << ReportFilter(days).weighbridge("9") << 0;
    }

    void pagesEqualAFullRead()
    {
        QFETCH(int, report);
        QFETCH(ReportFilter, filter);
        QFETCH(int, slips);
        addSlipsOverDays();
        const SlipReport &slipReport = report == 0 ? SlipReports::datewise()
            : report == 1                          ? SlipReports::partywise()
                                                   : SlipReports::slipwise();

        std::unique_ptr<BandedReport> shown = preview(slipReport, filter);
        RecordingPrinter firstPage;
        std::unique_ptr<PrintJob> job = firstPage.startJob();
        shown->drawPage(0, *job);

        std::unique_ptr<BandedReport> full = fromAFullRead(slipReport, filter);
        QCOMPARE(full->rows().count(), slips);
        QCOMPARE(shown->pageCount(), full->pageCount());
        QVERIFY(slips < 50 || full->pageCount() >= 3);
        const RecordingPrinter::Job all = printedJob(*full);
        QCOMPARE(drawn(printedJob(*shown)), drawn(all));
        QCOMPARE(drawn(firstPage.jobs.value(0)), drawn(all, 0, 0));

        // The totals are the sums of the rows, and the slips are in slip order.
        const ReportRows &rows = full->rows();
        double net = 0;
        double charge = 0;
        QStringList ids;
        for (int r = 0; r < rows.count(); ++r) {
            net += rows.value(r, rows.column(QStringLiteral("nwt"))).toDouble();
            charge += rows.value(r, rows.column(QStringLiteral("charge"))).toDouble();
            ids << rows.shown(r, rows.column(QStringLiteral("ID")));
        }
        const int last = full->pageCount() - 1;
        QVERIFY(itemOn(all, last, Numbers::format(net)));
        QVERIFY(itemOn(all, last, Numbers::format(charge)));
        if (report == 0 && slips > 0)
            QCOMPARE(ids.mid(0, 3), (QStringList{"90", "95", "100"}));
    }

    // An open preview keeps the rows of its moment: a save and deletions right after it opened wait
    // for its read at most, and change only the reports that run after them.
    void previewOwnsItsRows()
    {
        addSlipsOverDays();
        const ReportFilter filter = ReportFilter().slipDays(from, to).weighbridge("3");
        const SlipReport &report = SlipReports::datewise();
        const QStringList before = drawn(printedJob(*fromAFullRead(report, filter)));

        std::unique_ptr<BandedReport> shown = preview(report, filter);
        {
            // The preview's read of its rest is still open: the save goes on beside it.
            Sql::Transaction tx;
            WB_SQL("delete from weight where wb = '3' and ID between 100 and 160");
            WB_SQL("insert into weight (ID, wb, slpdt, cust_name, gwt, twt, nwt) "
                   "values (300, '3', '2024-04-04', 'NEW', 1, 1, 0)");
            QVERIFY(tx.commit());
        }
        QCOMPARE(drawn(printedJob(*shown)), before);
        QCOMPARE(drawn(printedJob(*preview(report, filter))), drawn(printedJob(*fromAFullRead(report, filter))));
        QVERIFY(drawn(printedJob(*preview(report, filter))) != before);
    }

    // End to end: the preview's Save PDF writes the pages, read back as text.
    void savedAsPdf()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("party"));
        rptcustwise *screen = rptcustwise::showInMainWindow();
        control<QComboBox>(screen, "Combo1")->setEditText(QStringLiteral("RAVI TRADERS"));
        ReportPreview *preview = previewOf(screen, from, to);
        m_station->dialogs.fileNames.enqueue(file);
        click(preview, "SavePdf");
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file + QStringLiteral(".pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *expected : {"Partywise", "RAVI TRADERS", "01/04/2024", "MH12AB1001", "GJ05K7007",
                                     "GROSS TOTAL:", "54000", "AMT TOTAL:", "140.25", "Page:"})
            QVERIFY2(pdf.contains(QString::fromLatin1(expected)), expected);
        QVERIFY(!pdf.contains(QStringLiteral("MH12AB4004")));   // the other weighbridge's slip
    }

private:
    std::unique_ptr<Station> m_station;
};

QTEST_MAIN(ReportPreviewTest)
#include "tst_reportpreview.moc"
