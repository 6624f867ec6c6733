#pragma once

#include "platform/PrinterPage.h"

#include <QList>

// A printer that keeps what each job printed: (x, y, font, text) per item, in twips, with the page
// (from 0) that each item is on. A rule is an item from (x, y) to (x2, y2).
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
        QString text;   // empty for a picture
        bool picture = false;
        double width = 0;
        double height = 0;
        int page = 0;
        bool line = false;
        double x2 = 0;
        double y2 = 0;
    };
    struct Job
    {
        QList<Item> items;
        bool ended = false;
        int pages = 1;
        QStringList texts() const;
        QStringList texts(int page) const;
        const Item *find(const QString &text) const;
    };

    RecordingPrinter() { Printer::install(this); }
    ~RecordingPrinter() override { Printer::install(nullptr); }

    std::unique_ptr<PrintJob> startJob() override;
    QList<Job> jobs;
};

// The text of a PDF file laid out as on its pages (by pdftotext); empty when it cannot be read.
QString pdfText(const QString &file);
