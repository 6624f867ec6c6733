#pragma once

#include "domain/masters/RfidTags.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The RFID tag master: one row per driver's card, with the card user that lets it log in.
class rptdtslip : public QWidget
{
    Q_OBJECT
public:
    explicit rptdtslip(QWidget *parent = nullptr);

    bool adding() const { return addflag; }

    QLabel *Label1;
    QList<QLabel *> Label2;   // captions of the boxes, in column order
    QLineEdit *Text1;   // tag number
    QLineEdit *Text2;   // vehicle number
    QLineEdit *Text3;   // party
    QLineEdit *Text5;   // material
    QLineEdit *Text10;   // supplier
    QLineEdit *Text8;   // transporter
    QLineEdit *Text7;   // source
    QLineEdit *Text6;   // destination
    QLineEdit *Text9;   // price per tonne
    QLineEdit *Text11;   // tare weight
    QLineEdit *Text4;   // charge
    QPushButton *Command1;   // Add
    QPushButton *Command6;   // Save
    QPushButton *Command5;   // Cancel
    QPushButton *Command2;   // Delete
    QPushButton *Command3;   // Edit
    QPushButton *Command11;   // Close

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command3_Click();
    void Command6_Click();
    void Command2_Click();
    void Command5_Click();
    void Command11_Click();

private:
    // The boxes in the column order of rfiddata.
    QList<QLineEdit *> fields() const;
    QStringList values() const;
    bool tagNumberGiven() const;
    void addTag(const RfidTag &tag);
    void updateTag(const RfidTag &tag);

    RfidTags m_tags;
    bool addflag = true;
};
