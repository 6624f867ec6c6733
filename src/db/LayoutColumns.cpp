/*
 * Spells out, in order, the column names of the wide layout tables: tab indexes, movable panel
 * positions and the two ticket layouts, whose names are item stems with top, left, datatop and
 * dataleft appended. The settings code creates and reads those tables from these lists. A list's
 * order is therefore the order of a new table's columns, and every read selects each name, so a
 * database that lacks one of these columns fails the read.
 */
#include "db/LayoutColumns.h"

namespace LayoutColumns {

QStringList tabOrder()
{
    return {QStringLiteral("vehnotab"),     QStringLiteral("partytab"),   QStringLiteral("suppliertab"),
            QStringLiteral("vehtypetab"),   QStringLiteral("producttab"), QStringLiteral("bagstab"),
            QStringLiteral("grosstab"),     QStringLiteral("taretab"),    QStringLiteral("chargetab"),
            QStringLiteral("pricetab"),     QStringLiteral("amttab"),     QStringLiteral("citytab"),
            QStringLiteral("royaltytab"),   QStringLiteral("inouttab"),   QStringLiteral("challantab"),
            QStringLiteral("transporttab"), QStringLiteral("sourcetab"),  QStringLiteral("destinationtab"),
            QStringLiteral("field1tab"),    QStringLiteral("field2tab"),  QStringLiteral("field3tab"),
            QStringLiteral("field4tab"),    QStringLiteral("field5tab"),  QStringLiteral("field6tab"),
            QStringLiteral("mobiletab"),    QStringLiteral("savetab"),    QStringLiteral("printtab")};
}

// Two columns per panel, top before left: 15 panels give 30 columns.
QStringList panelPositions()
{
    QStringList columns;
    for (int i = 1; i <= 15; ++i)
        columns << QStringLiteral("pic%1top").arg(i) << QStringLiteral("pic%1left").arg(i);
    return columns;
}

// 20 named items, then field1 to field6, then dates, times, op and wb: 32 stems in all.
QStringList ticketItems()
{
    QStringList items{QStringLiteral("slip"),   QStringLiteral("vehno"),  QStringLiteral("cust"),
                      QStringLiteral("supp"),   QStringLiteral("vtype"),  QStringLiteral("product"),
                      QStringLiteral("bag"),    QStringLiteral("gross"),  QStringLiteral("tare"),
                      QStringLiteral("net"),    QStringLiteral("charge"), QStringLiteral("pton"),
                      QStringLiteral("amt"),    QStringLiteral("city"),   QStringLiteral("roy"),
                      QStringLiteral("inout"),  QStringLiteral("ch"),     QStringLiteral("trans"),
                      QStringLiteral("source"), QStringLiteral("desti")};
    for (int i = 1; i <= 6; ++i)
        items << QStringLiteral("field%1").arg(i);
    items << QStringLiteral("gdate") << QStringLiteral("gtime") << QStringLiteral("tdate") << QStringLiteral("ttime")
          << QStringLiteral("op") << QStringLiteral("wb");
    return items;
}

QStringList ticketPositionItems()
{
    return {QStringLiteral("sign"), QStringLiteral("barcode"), QStringLiteral("cam"), QStringLiteral("weigh"),
            QStringLiteral("addr")};
}

// Each stem except wb gives caption and value positions, e.g. sliptop, slipleft, slipdatatop,
// slipdataleft. The 31 stems give 124 columns, the five position-only items add 10, and the wb and
// axle tail adds 6, for 140.
QStringList plainTicket()
{
    QStringList columns;
    const QStringList items = ticketItems();
    for (const QString &item : items) {
        if (item == QLatin1String("wb"))
            continue;   // written after the position-only items
        columns << item + QStringLiteral("top") << item + QStringLiteral("left") << item + QStringLiteral("datatop")
                << item + QStringLiteral("dataleft");
    }
    for (const QString &item : ticketPositionItems())
        columns << item + QStringLiteral("top") << item + QStringLiteral("left");
    columns << QStringLiteral("wbtop") << QStringLiteral("wbleft") << QStringLiteral("wbdatatop")
            << QStringLiteral("wbdataleft") << QStringLiteral("axledatatop") << QStringLiteral("axledataleft");
    return columns;
}

// Value positions only: the 31 stems other than wb give 62 columns, and barcode, cam, wb's value
// and axle's value bring the total to 70; sign, weigh and addr have no column here.
QStringList preprintedTicket()
{
    QStringList columns;
    for (const QString &item : ticketItems()) {
        if (item == QLatin1String("wb"))
            continue;   // written after the pictures
        columns << item + QStringLiteral("datatop") << item + QStringLiteral("dataleft");
    }
    columns << QStringLiteral("barcodetop") << QStringLiteral("barcodeleft") << QStringLiteral("camtop")
            << QStringLiteral("camleft") << QStringLiteral("wbdatatop") << QStringLiteral("wbdataleft")
            << QStringLiteral("axledatatop") << QStringLiteral("axledataleft");
    return columns;
}
}
