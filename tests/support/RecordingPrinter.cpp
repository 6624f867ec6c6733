/*
 * Each job started through RecordingPrinter appends a Job to jobs. Its RecordingJob records every
 * text, picture and rule drawn as an Item tagged with the current page, and marks the job ended at
 * EndDoc. The Job helpers then select text items only, by page or by exact text. pdfText runs
 * pdftotext on its own to read a PDF's text.
 */
#include "support/RecordingPrinter.h"

#include <QProcess>

namespace {
class RecordingJob : public PrintJob
{
public:
    explicit RecordingJob(QList<RecordingPrinter::Job> *jobs) : m_jobs(jobs)
    {
        // An index is kept rather than a pointer, because later appends may move the list's
        // elements.
        m_jobs->append(RecordingPrinter::Job());
        m_index = m_jobs->size() - 1;
    }

    bool EndDoc() override
    {
        (*m_jobs)[m_index].ended = true;
        return true;
    }

protected:
    void drawText(double x, double y, const QFont &font, const QString &text) override
    {
        // The fields follow Item's order: x, y, font name, size, bold, italic, text.
        RecordingPrinter::Item item{x, y, font.family(), font.pointSizeF(), font.bold(), font.italic(), text};
        add(item);
    }

    void drawPicture(const QImage &, double x, double y, double width, double height) override
    {
        // The text is left empty, followed by the picture flag, width and height in Item's order.
        RecordingPrinter::Item item{x, y, {}, 0, false, false, {}, true, width, height};
        add(item);
    }

    void drawLine(double x1, double y1, double x2, double y2) override
    {
        RecordingPrinter::Item item;
        item.x = x1;
        item.y = y1;
        item.line = true;
        item.x2 = x2;
        item.y2 = y2;
        add(item);
    }

    // pages starts at 1, so the first newPage makes it 2, and items drawn after it are on page 1.
    void newPage() override { ++(*m_jobs)[m_index].pages; }

private:
    void add(RecordingPrinter::Item item)
    {
        RecordingPrinter::Job &job = (*m_jobs)[m_index];
        // Pages count from 0 here, so with pages at 1 the item is on page 0.
        item.page = job.pages - 1;
        job.items.append(item);
    }

    QList<RecordingPrinter::Job> *m_jobs;
    qsizetype m_index;
};
}

std::unique_ptr<PrintJob> RecordingPrinter::startJob() { return std::make_unique<RecordingJob>(&jobs); }

QStringList RecordingPrinter::Job::texts() const
{
    QStringList t;
    for (const Item &i : items)
        if (!i.picture && !i.line)
            t << i.text;
    return t;
}

QStringList RecordingPrinter::Job::texts(int page) const
{
    QStringList t;
    for (const Item &i : items)
        if (!i.picture && !i.line && i.page == page)
            t << i.text;
    return t;
}

const RecordingPrinter::Item *RecordingPrinter::Job::find(const QString &text) const
{
    for (const Item &i : items)
        if (!i.picture && !i.line && i.text == text)
            return &i;
    return nullptr;
}

QString pdfText(const QString &file)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // waitForFinished uses its default limit. A process that does not finish, or exits nonzero,
    // gives an empty string.
    if (!text.waitForFinished() || text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}
