#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Tab Settings: the order in which Tab moves through the weighing screen's fields.
class Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit Form5(QWidget *parent = nullptr);

    // Shows the one screen as a child of the main window, maximised.
    static Form5 *showInMainWindow();

    static constexpr int boxCount = 27;
    QList<QLineEdit *> orderBoxes() const { return m_boxes; }   // Text1 .. Text27
    // The screen's own order for Tab and Enter.
    QList<QWidget *> focusOrder() const { return m_focusOrder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

private:
    void showValues(const QStringList &values);
    void moveFocusOn(QWidget *from);

    QList<QLineEdit *> m_boxes;
    QList<QLabel *> m_labels;   // Label1 .. Label27
    QPushButton *Command1;
    QPushButton *Command2;
    QList<QWidget *> m_focusOrder;
};
