#include "platform/TemporaryFiles.h"

#include "platform/ZipPackage.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {
const QLatin1String mark(".weighbridge-temporary-");
}

namespace TemporaryFiles {

QString besideTemplate(const QString &target)
{
    const QFileInfo file(target);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + mark + QStringLiteral("XXXXXX");
}

bool isTemporaryName(const QString &fileName)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..*") + QRegularExpression::escape(mark) + QStringLiteral("[A-Za-z0-9]{6}")));
    return name.match(fileName).hasMatch();
}

Result<void> writeWhole(const QString &target, const QByteArray &bytes)
{
    QTemporaryFile out(besideTemplate(target));
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush())
        return Failure{out.errorString()};
    out.close();
    out.setAutoRemove(false);
    return replaceFileWith(out.fileName(), target);
}
}
