/*
 * Lays out a party bill as fixed-width plain text and writes it to the bill file. lines builds a
 * header, a title line, one line per grid row padded by the fields table, and a totals line, then
 * flattens each line to one line. write encodes every line as UTF-8, ends it with CR LF and passes
 * the bytes to a whole-file write.
 */
#include "domain/bills/TextBill.h"

#include "db/StationFiles.h"
#include "platform/PlainText.h"
#include "platform/TemporaryFiles.h"

#include <QDir>

namespace {
struct Field
{
    int spaces;   // before the field
    int width;
    bool right;   // aligned right, spaces in front
    bool number;   // a number is padded, never cut: a longer one widens the line
};

// Slip, vehicle, date, gross, tare, net, charge.
constexpr Field fields[] = {{2, 5, false, true}, {2, 12, false, false}, {1, 10, true, false}, {3, 10, true, true},
                            {3, 5, true, true},  {3, 5, false, true},   {3, 5, false, true}};

QString fitted(const QString &text, const Field &f)
{
    // Text is cut to the field width, but numbers are not. A seven-digit slip number in a
    // five-wide field takes seven characters and shifts the rest of its line right.
    const QString cut = f.number ? text : text.left(f.width);
    return f.right ? cut.rightJustified(f.width) : cut.leftJustified(f.width);
}

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }
}

namespace TextBill {

QStringList lines(const Content &c)
{
    const QString equals(72, QLatin1Char('='));
    const QString hyphens(72, QLatin1Char('-'));
    QStringList out{spaces(25) + c.company,
                    {},
                    spaces(15) + c.address,
                    {},
                    equals,
                    {},
                    QStringLiteral("Party Bill"),
                    {},
                    QStringLiteral("Bill No. :") + spaces(3) + c.billNumber,
                    QStringLiteral("Select Name:") + spaces(3) + c.party,
                    QStringLiteral("From Date ") + spaces(3) + c.from + spaces(3) + QStringLiteral("To Date")
                        + spaces(3) + c.to,
                    {},
                    equals,
                    {}};
    // The titles use their own gaps and are not padded, so where each one lands depends on the
    // lengths of the titles before it.
    constexpr int gaps[] = {0, 2, 6, 6, 2, 2, 2};   // before each of the seven titles
    QString heading;
    for (int i = 0; i < 7; ++i)
        heading += spaces(gaps[i]) + c.titles.value(i);
    out << heading << hyphens;
    for (const QStringList &row : c.rows) {
        QString line;
        for (int i = 0; i < 7; ++i)
            line += spaces(fields[i].spaces) + fitted(row.value(i), fields[i]);
        out << line;
    }
    out << hyphens
        << QStringLiteral("TOTAL ENTRY") + spaces(2) + c.count + spaces(24) + c.gross + spaces(2) + c.tare + spaces(2)
            + c.net + spaces(2) + c.amount
        << equals;
    // A value's line end or tab would break the layout: every value stays on its own line.
    for (QString &line : out)
        line = PlainText::oneLine(line);
    return out;
}

QString file() { return StationFiles::billFile(); }

Result<QString> write(const Content &content)
{
    QString path = file();
    QByteArray bytes;
    for (const QString &line : lines(content))
        bytes += line.toUtf8() + "\r\n";
    if (const Result<void> written = TemporaryFiles::writeWhole(path, bytes); !written.ok())
        return Failure{QStringLiteral("The text bill %1 was not written: %2")
                           .arg(QDir::toNativeSeparators(path), written.error())};
    return path;
}
}
