#pragma once

#include "screens/masters/PickListMaster.h"

class MasterGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the party and supplier masters share: a name with its address, city, phone and mobile,
// picked from a list, added, changed, searched and deleted while no slip holds the name.
class NameAddressMaster : public PickListMaster
{
    Q_OBJECT
public:
    struct Kind
    {
        QString screen;
        QString windowCaption;
        QString title;   // design caption of the title, until the menu item gives one
        QString menuItem;   // the main window's item whose caption becomes the title
        QString table;
        QString slipColumn;
        QString emptyValueMessage;
        QString inUseMessage;
        bool hasTransaction = false;
    };

    QString chosenName() const { return pickedKey(); }

    QLabel *Label1;
    QList<QLabel *> Label2;   // 0-4 captions of the boxes, 5 "Search:", 6 "Transaction"
    QLineEdit *Text1;   // name
    QLineEdit *Text2;   // address
    QLineEdit *Text3;   // city
    QLineEdit *Text4;   // phone
    QLineEdit *Text5;   // mobile
    QLineEdit *Text6;   // search
    QComboBox *Combo1 = nullptr;   // transaction type, parties only
    QPushButton *Command1;   // Cancel Update
    QPushButton *Command2;   // Delete
    QPushButton *Command3;   // Close
    QPushButton *Command4;   // Save, or Update in update mode
    QLabel *Label3;   // hint
    MasterGrid *MSHFlexGrid1;

protected:
    // Where both designs put the controls they share (twips): the boxes in rows below each other with
    // their captions to the left, the buttons below the boxes, then the hint, the list and the search
    // box, all on the boxes' left edge.
    struct SharedPlaces
    {
        int captionLeft;
        int boxLeft;
        int firstRowTop;
        int buttonsTop;
        int searchCaptionLeft;
    };

    explicit NameAddressMaster(const Kind &kind, QWidget *parent = nullptr);
    void placeSharedControls(const SharedPlaces &at);
    // The subclass has placed its controls and set its Tab order.
    void finishDesign();
    QList<QLineEdit *> boxes() const { return {Text1, Text2, Text3, Text4, Text5}; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text6_Change();

private:
    bool Text_KeyPress(QLineEdit *box, int key);
    QStringList values() const override;
    bool showPickedRow(const QString &name) override;
    void resetChoices() override;   // the transaction type goes back to CASH

    Kind m_kind;
};
