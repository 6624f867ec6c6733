#pragma once

#include "db/Sql.h"
#include "platform/DesktopFiles.h"
#include "support/Controls.h"
#include "support/TestStation.h"

#include <QDate>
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
}
