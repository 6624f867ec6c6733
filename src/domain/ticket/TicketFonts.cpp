#include "domain/ticket/TicketFonts.h"

#include "db/Sql.h"
#include "platform/PrinterPage.h"

namespace {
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
    return {fontOf(r, QStringLiteral("h")), fontOf(r, QStringLiteral("add")), fontOf(r, QString())};
}
