#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text bill billing.doc: the bill the screen shows, as plain lines for another program to print.
namespace TextBill {
struct Content
{
    QString company;
    QString address;
    QString billNumber;   // as typed
    QString party;
    QString from;   // the days as shown
    QString to;
    QStringList titles;   // the grid's seven column titles
    QList<QStringList> rows;   // the grid's cells, seven to a row
    QString count;
    QString gross;
    QString tare;
    QString net;
    QString amount;
};

// The file's lines, without their ends; a control character in a value is a space.
QStringList lines(const Content &content);

// billing.doc in the program's folder.
QString file();
// Replaces file(), whole or not at all: UTF-8, every line ended by CR LF. Its path; a failure names
// the file.
Result<QString> write(const Content &content);
}
