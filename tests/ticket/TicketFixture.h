/*
 * Test data for printing tickets: a layout of captions and data positions written into the ticket
 * and preticket tables, ticket fonts, a company heading, and two ticket views, a complete one and
 * a plain one. set() writes single cells by ID, and setStation() uses it to lay out the whole
 * page. placed() turns a recorded print job into "x,y text" lines, which tests compare against
 * expected lists such as axleLines(). Positions are in twips.
 */
#pragma once

#include "db/Sql.h"
#include "domain/ticket/TicketView.h"
#include "domain/weighing/Code39.h"
#include "support/RecordingPrinter.h"

#include <QPainter>
#include <QTest>

// A station ticket layout that fits one page: heading on top, items in two columns of rows 280
// twips apart, barcode and operator below them, then the axle table and the camera picture.
namespace TicketFixture {

// Where one item goes: `stem` prefixes the layout column names (stem + "left"/"top" for the
// caption, stem + "dataleft"/"datatop" for the value).
struct Place
{
    const char *stem;
    double captionLeft, captionTop, dataLeft, dataTop;
};

inline QList<Place> places()
{
    // Rows start at 1600 twips and step 280. For example, row(14) = 1600 + 280 * 14 = 5520, the
    // last row, just above the operator and barcode line at 5900.
    auto row = [](int k) { return 1600.0 + 280.0 * k; };
    return {
        {"slip", 600, row(0), 2800, row(0)},     {"roy", 6000, row(0), 8200, row(0)},
        {"vehno", 600, row(1), 2800, row(1)},    {"inout", 6000, row(1), 8200, row(1)},
        {"cust", 600, row(2), 2800, row(2)},     {"ch", 6000, row(2), 8200, row(2)},
        {"supp", 600, row(3), 2800, row(3)},     {"trans", 6000, row(3), 8200, row(3)},
        {"vtype", 600, row(4), 2800, row(4)},    {"bag", 6000, row(4), 8200, row(4)},
        {"product", 600, row(5), 2800, row(5)},  {"source", 6000, row(5), 8200, row(5)},
        {"gross", 600, row(6), 2800, row(6)},    {"desti", 6000, row(6), 8200, row(6)},
        {"tare", 600, row(7), 2800, row(7)},     {"field1", 6000, row(7), 8200, row(7)},
        {"net", 600, row(8), 2800, row(8)},      {"field2", 6000, row(8), 8200, row(8)},
        {"gdate", 600, row(9), 2800, row(9)},    {"gtime", 6000, row(9), 8200, row(9)},
        {"tdate", 600, row(10), 2800, row(10)},  {"ttime", 6000, row(10), 8200, row(10)},
        {"charge", 600, row(11), 2800, row(11)}, {"field3", 6000, row(11), 8200, row(11)},
        {"pton", 600, row(12), 2800, row(12)},   {"field4", 6000, row(12), 8200, row(12)},
        {"amt", 600, row(13), 2800, row(13)},    {"field5", 6000, row(13), 8200, row(13)},
        {"wb", 600, row(14), 2800, row(14)},     {"field6", 6000, row(14), 8200, row(14)},
        {"op", 6000, 5900, 8200, 5900},
    };
}

inline bool set(const QString &table, const QString &column, const QVariant &value, int id = 1)
{
    // Table and column names go into the SQL text; only the value and ID are bound. The row
    // defaults to ID 1.
    const SqlResult r = Sql::run(QStringLiteral("update %1 set %2 = ? where ID = ?").arg(table, column), {value, id});
    // It warns rather than failing the test, so a wrong column name shows in the log while the
    // layout setup goes on.
    if (!r.ok || r.rowsAffected != 1)
        qWarning("cannot set %s.%s: %s", qPrintable(table), qPrintable(column), qPrintable(r.error));
    return r.ok && r.rowsAffected == 1;
}

// Both layout rows, the ticket fonts and the company heading.
inline void setStation()
{
    // Caption positions go only into ticket, the plain-paper layout, where captions are printed.
    // Data positions go into both ticket and preticket.
    for (const Place &p : places()) {
        const QString stem = QString::fromLatin1(p.stem);
        set(QStringLiteral("ticket"), stem + QStringLiteral("left"), p.captionLeft);
        set(QStringLiteral("ticket"), stem + QStringLiteral("top"), p.captionTop);
        for (const char *table : {"ticket", "preticket"}) {
            set(QString::fromLatin1(table), stem + QStringLiteral("dataleft"), p.dataLeft);
            set(QString::fromLatin1(table), stem + QStringLiteral("datatop"), p.dataTop);
        }
    }
    // The weight heading, address and signature are placed only in the plain-paper table.
    const QList<QPair<const char *, double>> plainOnly{{"weighleft", 3500}, {"weightop", 300},  {"addrleft", 3500},
                                                       {"addrtop", 900},    {"signleft", 6000}, {"signtop", 6600}};
    for (const auto &[column, value] : plainOnly)
        set(QStringLiteral("ticket"), QString::fromLatin1(column), value);
    // The barcode, the axle table and the camera picture have positions in both tables.
    const QList<QPair<const char *, double>> closing{{"barcodeleft", 600},  {"barcodetop", 5900}, {"axledataleft", 600},
                                                     {"axledatatop", 7100}, {"camleft", 0},       {"camtop", 9700}};
    for (const auto &[column, value] : closing)
        for (const char *table : {"ticket", "preticket"})
            set(QString::fromLatin1(table), QString::fromLatin1(column), value);

    // Heading, address and body fonts, as name, size and bold/italic flags in the printer table.
    const QList<QPair<const char *, QVariant>> fonts{{"hfoname", QStringLiteral("Times New Roman")},
                                                     {"hfosize", 18.0},
                                                     {"hfobold", 1},
                                                     {"hfoitalic", 0},
                                                     {"addfoname", QStringLiteral("Courier New")},
                                                     {"addfosize", 9.0},
                                                     {"addfobold", 0},
                                                     {"addfoitalic", 1},
                                                     {"foname", QStringLiteral("Arial")},
                                                     {"fosize", 11.0},
                                                     {"fobold", 0},
                                                     {"foitalic", 0}};
    for (const auto &[column, value] : fonts)
        set(QStringLiteral("printer"), QString::fromLatin1(column), value);

    set(QStringLiteral("other"), QStringLiteral("company"), QStringLiteral("Shree Balaji Weighbridge"));
    set(QStringLiteral("other"), QStringLiteral("addr"), QStringLiteral("NH-4, Tumkur Road, Bengaluru"));
}

inline QImage cameraFrame()
{
    // A 320 x 140 picture that stands in for a camera frame: one colour with a rectangle painted
    // on it.
    QImage frame(320, 140, QImage::Format_RGB32);
    frame.fill(QColor(90, 120, 160));
    QPainter p(&frame);
    p.fillRect(40, 60, 200, 50, QColor(200, 60, 40));   // a lorry, near enough
    return frame;
}

// A complete slip with every optional box shown, the pictures and three axles.
inline TicketView completeView()
{
    TicketView v;
    SlipTexts s;
    s.slipNo = QStringLiteral("1042");
    s.weighbridge = QStringLiteral("2");
    s.vehicleNo = QStringLiteral("KA-06-AB-4321");
    s.party = QStringLiteral("Sri Ganesh Stone Crushers");
    s.supplier = QStringLiteral("Hebbal Quarry");
    s.vehicleType = QStringLiteral("10 WHEEL");
    s.material = QStringLiteral("20MM JELLY");
    s.gross = QStringLiteral("24560");
    s.grossDate = QStringLiteral("14/03/2024");
    s.grossTime = QStringLiteral("09:05");
    s.tare = QStringLiteral("8320");
    s.tareDate = QStringLiteral("14/03/2024");
    s.tareTime = QStringLiteral("11:40");
    s.net = QStringLiteral("16240");
    s.charge = QStringLiteral("150");
    s.pricePerTonne = QStringLiteral("450");
    s.amount = QStringLiteral("7308");
    s.royaltyNo = QStringLiteral("RY-7781");
    s.inOut = QStringLiteral("OUT");
    s.challan = QStringLiteral("CH-55");
    s.transporter = QStringLiteral("Kaveri Roadways");
    s.source = QStringLiteral("Hebbal");
    s.destination = QStringLiteral("Yelahanka");
    s.bags = QStringLiteral("0");
    s.city = QStringLiteral("Tumkur");   // no ticket prints the village/city
    s.userFields = {QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3"),
                    QStringLiteral("U4"), QStringLiteral("U5"), QStringLiteral("U6")};
    s.operatorName = QStringLiteral("ruvel");
    // The texts are parsed into the values the ticket prints, so the view holds what parse()
    // produces from these strings.
    v.slip = s.parse().values;

    v.captions.slipNo = QStringLiteral("SLIP NO.");
    v.captions.vehicleNo = QStringLiteral("VEHICLE NO.");
    v.captions.party = QStringLiteral("PARTY NAME");
    v.captions.supplier = QStringLiteral("SUPPLIER");
    v.captions.material = QStringLiteral("MATERIAL");
    v.captions.royaltyNo = QStringLiteral("ROYALTY NO.");
    v.captions.charge = QStringLiteral("CHARGE");
    v.captions.userFields = {QStringLiteral("SITE"), QStringLiteral("PO NO."), QStringLiteral("DRIVER"),
                             QStringLiteral("SEAL"), QStringLiteral("GATE"),   QStringLiteral("REMARK")};

    // Every optional box is switched on, including all six user fields.
    TicketShownBoxes &shown = v.shown;
    shown.inOut = shown.challan = shown.transporter = shown.bags = shown.source = shown.destination = true;
    shown.royaltyNo = shown.charge = shown.supplier = shown.vehicleType = true;
    shown.pricePerTonne = shown.amount = shown.weighbridge = true;
    shown.userFields = {true, true, true, true, true, true};

    // The barcode encodes the gross weight text.
    v.barcode = Code39::draw(s.gross, 60, QFont()).image;
    v.camera = cameraFrame();
    // Each axle row is ticket number, axle number and weight. The total, 24560, is 6100 + 8900 +
    // 9560 and matches the gross weight.
    AxleTable axles;
    axles.rows = {{QStringLiteral("1042"), QStringLiteral("1"), QStringLiteral("6100")},
                  {QStringLiteral("1042"), QStringLiteral("2"), QStringLiteral("8900")},
                  {QStringLiteral("1042"), QStringLiteral("3"), QStringLiteral("9560")}};
    axles.total = QStringLiteral("24560");
    v.axles = axles;
    return v;
}

// A slip with every optional box hidden and neither pictures nor axle table.
inline TicketView plainView()
{
    TicketView v = completeView();
    // The shown flags go back to their defaults, and royaltyNo is switched off explicitly.
    // Resetting the pictures and axle table leaves them absent, not just empty.
    v.shown = TicketShownBoxes();
    v.shown.royaltyNo = false;
    v.barcode.reset();
    v.camera.reset();
    v.axles.reset();
    return v;
}

// Positions are compared as whole twips, with no decimals.
inline QString num(double v) { return QString::number(v, 'f', 0); }

// Each printed item as "x,y text", a picture as "picture x,y wxh".
inline QStringList placed(const RecordingPrinter::Job &job)
{
    QStringList lines;
    for (const RecordingPrinter::Item &i : job.items) {
        if (i.picture)
            lines << QStringLiteral("picture %1,%2 %3x%4").arg(num(i.x), num(i.y), num(i.width), num(i.height));
        else
            lines << QStringLiteral("%1,%2 %3").arg(num(i.x), num(i.y), i.text);
    }
    return lines;
}

// A run of n spaces, used to build the padded axle table lines.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// The axle table of completeView() at 600, 7100.
inline QStringList axleLines()
{
    // The rules above the header and below the header are 49 dashes; the two closing rules are 48.
    const QString upper(49, QLatin1Char('-'));
    const QString lower(48, QLatin1Char('-'));
    // The lines are 250 twips apart down to the last axle row at 8600. Then come 300 twips to the
    // lower rule at 8900, and 200-twip steps to the total and the final rule.
    return {QStringLiteral("600,7100 Axle Weight"),
            QStringLiteral("600,7350 ") + upper,
            QStringLiteral("600,7600 ") + sp(5) + QStringLiteral("ticket") + sp(10) + QStringLiteral("axleno") + sp(10)
                + QStringLiteral("wt"),
            QStringLiteral("600,7850 ") + upper,
            QStringLiteral("600,8100 ") + sp(15) + QStringLiteral("1042") + sp(11) + QStringLiteral("1") + sp(13)
                + QStringLiteral("6100"),
            QStringLiteral("600,8350 ") + sp(15) + QStringLiteral("1042") + sp(11) + QStringLiteral("2") + sp(13)
                + QStringLiteral("8900"),
            QStringLiteral("600,8600 ") + sp(15) + QStringLiteral("1042") + sp(11) + QStringLiteral("3") + sp(13)
                + QStringLiteral("9560"),
            QStringLiteral("600,8900 ") + lower,
            QStringLiteral("600,9100 Axle Total:") + sp(26) + QStringLiteral("24560"),
            QStringLiteral("600,9300 ") + lower};
}
}
