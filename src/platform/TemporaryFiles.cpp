#include "platform/TemporaryFiles.h"

#include "platform/ZipPackage.h"

#include <QFile>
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

Result<void> writeBeside(const QString &target, const std::function<Result<void>(const QString &path)> &write,
                         std::optional<unsigned> mode)
{
    QTemporaryFile out(besideTemplate(target));
    if (!out.open())
        return Failure{out.errorString()};
    out.close();
    if (Result<void> written = write(out.fileName()); !written.ok())
        return written;
    out.setAutoRemove(false);
    return replaceFileWith(out.fileName(), target, mode);
}

Result<void> writeWhole(const QString &target, const QByteArray &bytes)
{
    return writeBeside(target, [&bytes](const QString &path) -> Result<void> {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
            return Failure{out.errorString()};
        return {};
    });
}
}
