#pragma once

#include "domain/weighing/SlipValues.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

// The weighing screen's captions that the plain-paper ticket prints beside the values. The screen
// passes what its labels show (the field names of `fld` after activation); these are the design
// captions.
struct TicketCaptions
{
    QString slipNo = QStringLiteral("Slip No.");   // Label1
    QString vehicleNo = QStringLiteral("Vehicle No.");   // Label4
    QString gross = QStringLiteral("Gross Weight(F1)");   // Command1
    QString tare = QStringLiteral("Tare Weight(F2)");   // Command2
    QString net = QStringLiteral("Net Weight");   // Command3
    QString grossDateTime = QStringLiteral("Date/Time");   // Label12
    QString tareDateTime = QStringLiteral("Date/Time");   // Label13
    QString party = QStringLiteral("Party");   // Label2
    QString inOut = QStringLiteral("IN/OUT");   // Label38
    QString challan = QStringLiteral("Challan");   // Label36
    QString transporter = QStringLiteral("Transporter");   // Label39
    QString bags = QStringLiteral("Bags ");   // Label41
    QString source = QStringLiteral("Source");   // Label37
    QString destination = QStringLiteral("Destination");   // Label40
    QString royaltyNo = QStringLiteral("Royalty Reg No.");   // Label8
    QString charge = QStringLiteral("Charge");   // Label11
    QString supplier = QStringLiteral("Supplier");   // Label18
    QString vehicleType = QStringLiteral("Vehicle Type");   // Label59
    QString material = QStringLiteral("Material");   // Label3
    QString pricePerTonne = QStringLiteral("Price/Tons");   // Label46
    QString amount = QStringLiteral("Amount");   // Label45
    std::array<QString, 6> userFields;   // Label56, Label55, Label54, Label53, Label52, Label51
    QString weighbridge = QStringLiteral("Weighbridge");   // Label19
};

// Which optional boxes the weighing screen shows: a ticket prints an optional item only while
// its box is visible there.
struct TicketShownBoxes
{
    bool inOut = false;   // Combo6
    bool challan = false;   // Text26
    bool transporter = false;   // Combo5
    bool bags = false;   // Text27
    bool source = false;   // Combo7
    bool destination = false;   // Combo4
    bool royaltyNo = true;   // Text11
    bool charge = false;   // Text8
    bool supplier = true;   // Combo17
    bool vehicleType = false;   // Combo13
    bool pricePerTonne = false;   // Text28
    bool amount = false;   // Text29
    std::array<bool, 6> userFields{};   // Combo2, Combo8, Combo9, Combo10, Combo11, Combo12
    bool weighbridge = false;   // Text23
};

// The axle grid of the slip on the screen and its total.
struct AxleTable
{
    QStringList titles{QStringLiteral("ticket"), QStringLiteral("axleno"), QStringLiteral("wt")};   // grid row 0
    QList<QStringList> rows;   // slip number, axle number, weight
    QString total = QStringLiteral("0");   // Text32
};

// Everything a ticket takes from the weighing screen, read once the copy count is settled; the slip
// as it was saved.
struct TicketView
{
    SlipValues slip;
    TicketCaptions captions;
    TicketShownBoxes shown;
    std::optional<QImage> barcode;   // Picture1's drawing; none while Picture1 is hidden
    std::optional<QImage> camera;   // Image1's picture, null when it shows none; none while Image1 is hidden
    std::optional<AxleTable> axles;   // none while Text32 is hidden
};
