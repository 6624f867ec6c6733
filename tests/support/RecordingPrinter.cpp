#include "support/RecordingPrinter.h"

namespace {
class RecordingJob : public PrintJob
{
public:
    explicit RecordingJob(QList<RecordingPrinter::Job> *jobs) : m_jobs(jobs)
    {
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
        (*m_jobs)[m_index].items.append(
            {x, y, font.family(), font.pointSizeF(), font.bold(), font.italic(), text, false, 0, 0});
    }

    void drawPicture(const QImage &, double x, double y, double width, double height) override
    {
        (*m_jobs)[m_index].items.append({x, y, {}, 0, false, false, {}, true, width, height});
    }

private:
    QList<RecordingPrinter::Job> *m_jobs;
    qsizetype m_index;
};
}

std::unique_ptr<PrintJob> RecordingPrinter::startJob() { return std::make_unique<RecordingJob>(&jobs); }

QStringList RecordingPrinter::Job::texts() const
{
    QStringList t;
    for (const Item &i : items)
        if (!i.picture)
            t << i.text;
    return t;
}

const RecordingPrinter::Item *RecordingPrinter::Job::find(const QString &text) const
{
    for (const Item &i : items)
        if (!i.picture && i.text == text)
            return &i;
    return nullptr;
}
