#include "domain/ticket/TicketFonts.h"

#include "db/Sql.h"
#include "platform/PrinterPage.h"

namespace {
QString prefixOf(TicketFonts::Kind kind)
{
    switch (kind) {
    case TicketFonts::Kind::Heading:
        return QStringLiteral("h");
    case TicketFonts::Kind::Address:
        return QStringLiteral("add");
    case TicketFonts::Kind::Body:
        break;
    }
    return {};
}

TicketFont fontOf(const SqlResult &r, const QString &prefix)
{
    TicketFont font;
    const QVariant name = r.first(prefix + QStringLiteral("foname"));
    const QVariant bold = r.first(prefix + QStringLiteral("fobold"));
    const QVariant italic = r.first(prefix + QStringLiteral("foitalic"));
    const QVariant size = r.first(prefix + QStringLiteral("fosize"));
    if (!name.isNull())
        font.name = name.toString();
    if (!bold.isNull())
        font.bold = Stored::isTrue(bold);
    if (!italic.isNull())
        font.italic = Stored::isTrue(italic);
    bool ok = false;
    const double points = size.toDouble(&ok);
    if (!size.isNull() && ok)
        font.size = double(float(points));
    return font;
}
}

void TicketFont::applyTo(PrintJob &job) const
{
    if (name)
        job.setFontName(*name);
    if (bold)
        job.setFontBold(*bold);
    if (italic)
        job.setFontItalic(*italic);
    if (size)
        job.setFontSize(*size);
}

TicketFonts TicketFonts::read()
{
    const SqlResult r = Sql::run(QStringLiteral("select * from printer order by ID limit 1"));
    if (!r.ok || r.isEmpty())
        return {};
    return {fontOf(r, prefixOf(Kind::Heading)), fontOf(r, prefixOf(Kind::Address)), fontOf(r, prefixOf(Kind::Body))};
}

TicketFonts::Written TicketFonts::store(Kind kind, const QString &name, double size, bool bold, bool italic)
{
    const QString p = prefixOf(kind);
    const SqlResult r = Sql::run(QStringLiteral("update printer set %1foname = ?, %1fosize = ?, %1fobold = ?, "
                                                "%1foitalic = ? where ID = 1")
                                     .arg(p),
                                 {name, size, bold ? 1 : 0, italic ? 1 : 0});
    Written written;
    written.ok = r.ok && r.rowsAffected == 1;
    if (!r.ok)
        written.error = r.error;
    else if (!written.ok)
        written.error = QStringLiteral("The ticket font row is missing.");
    return written;
}
