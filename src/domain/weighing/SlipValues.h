#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

// One slip as values. The weighing screen's boxes are read into it once, by SlipTexts::parse(); a
// stored slip is read into it by StoredSlip. The store, the tickets, the e-mail and the SMS take it
// as it is and never read a box's text again.
struct SlipValues
{
    std::optional<qint64> slipNo;   // none: the box was empty or not a whole number
    QString weighbridge;
    QString vehicleNo;
    QString party;
    QString supplier;
    QString vehicleType;
    QString material;
    // A number box left empty holds none: it shows empty and is stored as 0.
    std::optional<double> gross;
    QString grossMode;   // "D" from the indicator, "M" typed
    QDate grossDate;   // null: not weighed yet
    QTime grossTime;   // null: none
    std::optional<double> tare;
    QString tareMode;
    QDate tareDate;
    QTime tareTime;
    std::optional<double> net;
    std::optional<double> charge;
    std::optional<double> pricePerTonne;
    std::optional<double> amount;
    QString royaltyNo;
    QString city;
    QString inOut;
    QString challan;
    QString transporter;
    QString source;
    QString destination;
    QString bags;
    std::array<QString, 6> userFields;
    QString picturePath;
    QString payment;   // "CASH" or "DEBIT"
    QString operatorName;   // the logged-in user
    QString mobile;   // the SMS mobile number
};

struct ParsedSlip;

// The slip as the weighing screen's boxes show it.
struct SlipTexts
{
    QString slipNo;   // Text1
    QString weighbridge;   // Text23
    QString vehicleNo;   // Text2
    QString party;   // Combo1
    QString supplier;   // Combo17
    QString vehicleType;   // Combo13
    QString material;   // Combo3
    QString gross;   // Text3
    QString grossMode;   // Text6
    QString grossDate;   // Text9, in the short-date form
    QString grossTime;   // Text12, HH:mm
    QString tare;   // Text4
    QString tareMode;   // Text7
    QString tareDate;   // Text10
    QString tareTime;   // Text13
    QString net;   // Text5
    QString charge;   // Text8
    QString pricePerTonne;   // Text28
    QString amount;   // Text29
    QString royaltyNo;   // Text11
    QString city;   // Combo16 (village/city)
    QString inOut;   // Combo6
    QString challan;   // Text26
    QString transporter;   // Combo5
    QString source;   // Combo7
    QString destination;   // Combo4
    QString bags;   // Text27
    std::array<QString, 6> userFields;   // Combo2, Combo8, Combo9, Combo10, Combo11, Combo12
    QString picturePath;   // Text25
    QString payment;   // caption of Command18
    QString operatorName;   // caption of Label27
    QString mobile;   // Text24

    // Numbers by the station's number grammar, each within the ceiling of its kind (weights, rate,
    // amounts), dates in the short-date form, times as HH:mm (or H:mm); an empty box has no value.
    // Texts are taken as they are, but for control characters, which become spaces.
    ParsedSlip parse() const;
    // The slip as the boxes show it: numbers plain, dates in the short-date form.
    static SlipTexts shown(const SlipValues &slip);

    static QString number(const std::optional<double> &value);
    static QTime time(const QString &text);   // null when empty or not a time
};

struct ParsedSlip
{
    SlipValues values;   // a box that did not parse holds no value
    QStringList failures;   // one per box that did not parse (an empty slip number too), naming it and its text

    bool ok() const { return failures.isEmpty(); }
    QString why() const { return failures.join(QStringLiteral("; ")); }
};
