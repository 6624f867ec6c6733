// Any file as a workbook: read whole, then rewritten in place as the ERP export does.
#include "platform/Workbook.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {
QString scratch()
{
    // /dev/shm is used when it exists, otherwise the system temp folder.
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The process id keeps parallel fuzzing processes from writing the same file.
    return QStringLiteral("%1/fuzz-workbook-%2.xlsx").arg(folder).arg(getpid());
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = scratch();
    {
        // The inner scope closes the file, so its bytes are written before Workbook opens the
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Workbook book;
    // Cells are read only when the file opened as a workbook. replaceRows below runs on every
    // input, including files that did not open.
    if (book.open(path).ok()) {
        (void)book.lastUsedRow();
        (void)book.cell(1, 1);
    }
    (void)Workbook::replaceRows(path, 2, 1,
                                {{1.0, QStringLiteral("TRUCK \u00e9"), true},
                                 {QVariant(), QStringLiteral(" x "), QDate(2024, 4, 9)}});
    return 0;
}
