#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

// A benchmark's runs, each in a child process of its own (the benchmark run again with arguments), so
// that the peak memory a run reports is its own.

// The peak resident memory of this process, in KiB (VmHWM); -1 when unknown.
inline qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Runs the benchmark with `args`; its output is "<ms> <peak KiB>". On failure the reason goes to out.
inline bool runChild(const QStringList &args, qint64 *ms, qint64 *kib, QTextStream &out)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
    if (p.exitCode() != 0 || figures.size() != 2) {
        out << "child " << args.join(QLatin1Char(' ')) << " failed: " << figures.join(' ') << "\n";
        return false;
    }
    *ms = figures.at(0).toLongLong();
    *kib = figures.at(1).toLongLong();
    return true;
}
