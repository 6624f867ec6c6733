#include "ReportFixture.h"

#include "domain/reports/BandedReport.h"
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
