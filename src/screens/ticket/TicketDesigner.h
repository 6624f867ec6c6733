#pragma once

#include "domain/ticket/DesignerLayout.h"
#include "domain/ticket/TicketFonts.h"

#include <QFont>
#include <QHash>
#include <QWidget>

class PictureBox;
class QFrame;
class QLabel;
class QMouseEvent;
class QPushButton;

// A ticket layout designer: the ticket's items as boxes on a screen that stands for the paper, where
// one twip on the screen is one twip on the ticket. Every release of a mouse button pressed on a box
// stores all the boxes' places; the font buttons store the ticket fonts.
class TicketDesigner : public QWidget
{
    Q_OBJECT
public:
    PictureBox *box(int index) const { return m_boxes.value(index); }   // Picture1(index)
    QLabel *boxLabel(int index) const;
    const DesignerLayout &layout() const { return m_layout; }

protected:
    // The fixed controls that differ between the two screens.
    struct Look
    {
        const char *name;
        const char *title;
        double titleLeft, titleTop, titleWidth, titleHeight;
        double fontButtonLeft, fontButtonTop;   // Command1
        bool headingAndAddressFonts;   // Command2 and Command3
    };
    TicketDesigner(DesignerItems items, const Look &look, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void Picture1_MouseDown(QMouseEvent *event);
    void Picture1_MouseMove(int index, QMouseEvent *event);
    void Picture1_MouseUp();
    void chooseFont(TicketFonts::Kind kind, const QString &storedMessage);
    void showBox(int index);   // place and visibility from the layout

    DesignerLayout m_layout;
    QHash<int, PictureBox *> m_boxes;   // by index
    QHash<const QObject *, int> m_indexOf;   // box -> index
    QFont m_fontSelection;   // the font dialog's selection while the screen is open
    QLabel *Label2;
    QFrame *Line1;
    QFrame *Line2;
    QPushButton *Command1;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
};

// Plain Ticket Settings: caption and value of every item, the signature and the two headings.
class Form6 : public TicketDesigner
{
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);
    static Form6 *showInMainWindow();
};

// Pre Printed Ticket Settings: the values only, printed on stationery that carries the rest.
class Form13 : public TicketDesigner
{
    Q_OBJECT
public:
    explicit Form13(QWidget *parent = nullptr);
    static Form13 *showInMainWindow();
};
