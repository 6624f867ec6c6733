#include "platform/DesktopFiles.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
DesktopFiles *installed = nullptr;
}

DesktopFiles &DesktopFiles::instance()
{
    static SystemDesktopFiles desktop;
    return installed ? *installed : static_cast<DesktopFiles &>(desktop);
}

void DesktopFiles::install(DesktopFiles *files) { installed = files; }

bool SystemDesktopFiles::open(const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
