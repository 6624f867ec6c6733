#pragma once

class PrintJob;
class TicketLayout;
struct TicketView;
struct AxleTable;

// What ends every copy of a ticket, in the body font the items left in force: the gross-weight
// barcode, the operator (on plain paper with "Operator:" and "Signature"), the camera picture and
// the axle table. The caller ends the job.
namespace TicketClosingItems {
constexpr double barcodeWidth = 3880;   // twips, whatever the picture's own size
constexpr double barcodeHeight = 940;
constexpr double cameraWidth = 11520;
constexpr double cameraHeight = 5000;

void print(PrintJob &job, const TicketLayout &layout, const TicketView &view, bool plainPaper, bool withAxleTable);

// The axle table at axledataleft, axledatatop: heading, rules, column titles, one line per axle, total.
void printAxleTable(PrintJob &job, const TicketLayout &layout, const AxleTable &axles);
}
