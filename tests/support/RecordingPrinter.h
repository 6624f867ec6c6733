#pragma once

#include "platform/PrinterPage.h"

#include <QList>

// A printer that keeps what each job printed: (x, y, font, text) per item, in twips.
class RecordingPrinter : public Printer
{
public:
    struct Item
    {
        double x = 0;
        double y = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        QString text;        // empty for a picture
        bool picture = false;
        double width = 0;
        double height = 0;
    };
    struct Job
    {
        QList<Item> items;
        bool ended = false;
        QStringList texts() const;
        const Item *find(const QString &text) const;
    };

    RecordingPrinter() { Printer::install(this); }
    ~RecordingPrinter() override { Printer::install(nullptr); }

    std::unique_ptr<PrintJob> startJob() override;
    QList<Job> jobs;
};
