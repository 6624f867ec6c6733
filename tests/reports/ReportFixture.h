#pragma once

#include "db/Sql.h"
#include "domain/reports/BandedReport.h"
#include "platform/DesktopFiles.h"
#include "screens/app/MDIForm1.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "support/Controls.h"
#include "support/MainWindow.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"

#include <QDate>
#include <QDateEdit>
#include <QMdiArea>
#include <QTest>

// Slips across days, parties, materials and weighbridges, for the reports of 1 to 9 April 2024.
// On weighbridge 1 in that range: slips 1, 2, 3 and 7; of the party "Ravi Traders" (stored in two
// letter cases) slips 1, 2 and 7. Slip 4 is on weighbridge 2, slip 5 was first weighed on 31 March
// and completed on 2 April, slip 6 falls after the range, slip 8 has no first-weighing day.
namespace ReportFixture {
inline const QDate from(2024, 4, 1);
inline const QDate to(2024, 4, 9);

struct Slip
{
    int id;
    const char *wb;
    const char *slpdt;
    const char *party;
    const char *vehicle;
    const char *material;
    double gross;
    QVariant tare;
    double net;
    QVariant charge;
};

inline QList<Slip> slips()
{
    return {
        {1, "1", "2024-04-01", "Ravi Traders", "MH12AB1001", "SAND", 20000, 7500.0, 12500, 50.0},
        {2, "1", "2024-04-05", "RAVI TRADERS", "KA01C2002", "SAND", 15000, 7500.0, 7500, 50.0},
        {3, "1", "2024-04-09", "O'Brien & Sons", "TN09Z3003", "GRAVEL", 18000.5, 6000.0, 12000.5, QVariant()},
        {4, "2", "2024-04-05", "Ravi Traders", "MH12AB4004", "SAND", 30000, 10000.0, 20000, 80.0},
        {5, "1", "2024-03-31", "Ravi Traders", "MH12AB5005", "SAND", 21000, 6000.0, 15000, 50.0},
        {6, "1", "2024-04-10", "Ravi Traders", "MH12AB6006", "SAND", 22000, 6000.0, 16000, 50.0},
        {7, "1", "2024-04-09", "ravi traders", "GJ05K7007", "", 19000, QVariant(), 0, 40.25},
        {8, "1", nullptr, "Ravi Traders", "MH12AB8008", "SAND", 23000, 6000.0, 17000, 50.0},
    };
}

// Supplier, royalty number, transporter and village of each slip above. On weighbridge 1 from 1 to
// 10 April the royalty numbers are real on slips 1 and 6 (" R6"), Null on slip 2, empty on slip 3
// and blanks on slip 7; "Sharma Quarry" supplies slips 3 and 6, "Blue Lines" carries them and the
// transporter "Fast Movers" (stored in three letter cases) the others.
struct SlipDetail
{
    int id;
    const char *supplier;
    QVariant lno;
    const char *transporter;
    const char *village;
};

inline QList<SlipDetail> slipDetails()
{
    return {
        {1, "SUPPLIER", QStringLiteral("R1"), "Fast Movers", "PUNE"},
        {2, "SUPPLIER", QVariant(), "FAST MOVERS", "PUNE"},
        {3, "Sharma Quarry", QStringLiteral(""), "Blue Lines", "NASHIK"},
        {4, "SUPPLIER", QStringLiteral("R4"), "Fast Movers", "PUNE"},
        {5, "SUPPLIER", QStringLiteral("R5"), "Fast Movers", "PUNE"},
        {6, "Sharma Quarry", QStringLiteral(" R6"), "Blue Lines", "NASHIK"},
        {7, "SUPPLIER", QStringLiteral("   "), "fast movers", "PUNE"},
        {8, "SUPPLIER", QStringLiteral("R8"), "Fast Movers", "PUNE"},
    };
}

inline void addSlipDetails()
{
    for (const SlipDetail &d : slipDetails())
        WB_SQL("update weight set lname = ?, lno = ?, transporter = ?, lcity = ? where ID = ?",
               QString::fromLatin1(d.supplier), d.lno, QString::fromLatin1(d.transporter),
               QString::fromLatin1(d.village), d.id);
}

inline void addSlips()
{
    for (const Slip &s : slips()) {
        const bool complete = !s.tare.isNull();
        const SqlResult r = Sql::run(
            QStringLiteral("insert into weight (ID, wb, slpdt, cust_name, veh_no, product, gwt, gwtdate, gwttime, twt, "
                           "twtdate, twttime, nwt, charge, lname, lno, adfield1, adfield6, noedit) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, '09:05', ?, ?, ?, ?, ?, 'SUPPLIER', 'R1', 'F1', 'F6', ?)"),
            {s.id, QString::fromLatin1(s.wb), s.slpdt ? QVariant(QString::fromLatin1(s.slpdt)) : QVariant(),
             QString::fromLatin1(s.party), QString::fromLatin1(s.vehicle), QString::fromLatin1(s.material), s.gross,
             s.slpdt ? QVariant(QString::fromLatin1(s.slpdt)) : QVariant(), s.tare,
             complete ? QVariant(s.id == 5 ? QStringLiteral("2024-04-02") : QString::fromLatin1(s.slpdt)) : QVariant(),
             complete ? QVariant(QStringLiteral("21:40")) : QVariant(), s.net, s.charge,
             complete ? QStringLiteral("complete") : QStringLiteral("notare")});
        QVERIFY2(r.ok, qPrintable(r.error));
    }
    addSlipDetails();
}

// A station on 20 April 2024 with the slips above and the administrator, who has the report
// right, logged in.
struct Station : TestStation
{
    Station()
    {
        clock.set(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));
        addSlips();
        if (!logIn())
            qFatal("cannot log the administrator in");
    }
};

// The desktop's default application, as the export hands it a file.
class RecordingDesktop : public DesktopFiles
{
public:
    RecordingDesktop() { DesktopFiles::install(this); }
    ~RecordingDesktop() override { DesktopFiles::install(nullptr); }
    bool open(const QString &path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;
};

// The days of a report screen's two pickers.
inline void setRange(QWidget *screen, const QDate &first, const QDate &last, const char *fromPicker = "DTPicker1",
                     const char *toPicker = "DTPicker2")
{
    control<QDateEdit>(screen, fromPicker)->setDate(first);
    control<QDateEdit>(screen, toPicker)->setDate(last);
}

// What a preview prints, through the recording printer.
inline RecordingPrinter::Job printed(ReportPreview *preview)
{
    RecordingPrinter printer;
    click(preview, "Print");
    return printer.jobs.value(0);
}

// What a report grid shows in one column, top to bottom.
inline QStringList column(const ReportGrid *grid, int col)
{
    QStringList values;
    for (int r = 0; r < grid->rows(); ++r)
        values << grid->text(r, col);
    return values;
}

inline const RecordingPrinter::Item *itemOn(const RecordingPrinter::Job &job, int page, const QString &text)
{
    for (const RecordingPrinter::Item &i : job.items)
        if (i.page == page && !i.line && i.text == text)
            return &i;
    return nullptr;
}

// The texts of the detail rows of a page: those below the column heads and above the page footer,
// in their rows.
inline QStringList rowTexts(const RecordingPrinter::Job &job, int page, double headBottom)
{
    QStringList texts;
    for (const RecordingPrinter::Item &i : job.items)
        if (i.page == page && !i.line && i.y >= BandedReport::topMargin + headBottom
            && i.y < BandedReport::bottomLimit - 240 && i.fontSize < 9 && !i.bold)
            texts << i.text;
    return texts;
}
}
