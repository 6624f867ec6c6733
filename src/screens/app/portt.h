#pragma once

#include "domain/app/PanelAuthority.h"

#include <QHash>
#include <QWidget>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class SerialPortControl;
class SettingsUpdate;
namespace Settings {
class Values;
}

// CONTROL PANEL: the port rows, the station's settings, the field captions and, for the
// administrator, the users and their rights.
class portt : public QWidget
{
    Q_OBJECT
public:
    explicit portt(QWidget *parent = nullptr);

    // Shows the one control panel as a child of the main window; its activation closes the weighing screen.
    static portt *showInMainWindow();
    // The same, the control-panel password just given being the panel's authority while it is open.
    static portt *showThroughPassword();

    bool settingsLoaded() const { return m_settingsLoaded; }

    // One setting's column, control and rule; the panel's list of them is in portt.cpp.
    struct Setting;
    // A settings row the load reads, with the words of its failure.
    struct Section;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Form_Activate();
    void Form_Deactivate();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();
    void MSComm1_OnComm();
    void Text13_KeyPress();
    void Text23_LostFocus();
    void Check3_Click();
    void Check4_Click();
    void Check9_Click();
    void Check10_Click();
    void Check16_Click();
    void Check19_Click();
    void Check20_Click();
    void Check34_Click();
    void Check35_Click();
    void Option_Click();

private:
    // A setting with the control that shows it.
    struct Bound
    {
        const Setting *setting;
        QWidget *control;
    };
    void build();
    // The load, row by row; a row that could not be read is reported and stops the load.
    bool loadPortRow(const QVariant &id, bool withUnits);
    Settings::Values loadFirstRow(const Section &section);
    bool loadCaptions();
    // The settings of the row's table; unitsOnly: only the unit settings.
    void showRow(const Settings::Values &row, bool unitsOnly = false);
    void showStored(const Bound &b, const QVariant &value);
    // The control's value into the update of its row; false when a choice is neither of its items.
    bool take(const Bound &b, SettingsUpdate &update);
    void endStringLengthTest();   // the test's port is let go
    void fillComPorts();
    void refreshUsers();
    // The users frame is the administrator's; asked again at each of its commands.
    bool administratorNow();
    void enterAdministratorView();
    void leaveAdministratorView();
    void reportLoadFailure(const QString &what, const QString &error);

    // A value put in by the program runs the box's click handler, as a click would, when it changes.
    void setTicked(QCheckBox *box, bool ticked);
    void setOption(QRadioButton *option, bool selected);
    void runClickHandler(QCheckBox *box);

    bool m_settingsLoaded = false;
    bool m_administratorView = false;
    PanelAuthority m_authority;
    QString m_shownPortRow;   // the ID of the port row the boxes show
    QList<Bound> m_settings;
    QHash<QCheckBox *, void (portt::*)()> m_clickHandlers;

    // Port row
    QLabel *Label14;
    QLineEdit *Text13, *Text1, *Text8, *Text9, *Text21, *Text22, *Text23;
    QComboBox *Combo4;
    QComboBox *Combo1;
    QPushButton *Command5, *Command6;
    PictureBox *Picture1;
    SerialPortControl *MSComm1;
    // Ethernet indicator
    QCheckBox *Check19;
    QLineEdit *Text4, *Text5;
    // Keys, name and address
    QLabel *Label17, *Label19, *Label23;
    QLineEdit *Text14, *Text60, *Text15, *Text17, *Text18;
    // Printer, axle and units
    QCheckBox *Check9, *Check10, *Check37;
    QRadioButton *Option1, *Option2, *Option3;
    QLineEdit *Text69;
    // Field captions: ID box and caption box of rows 1 to 17, and the "YES" boxes of rows 12 to 17
    QList<QLineEdit *> m_captionIds, m_captions;
    QLineEdit *Text45, *Text44, *Text43, *Text42, *Text41, *Text40, *Text51, *Text50, *Text49, *Text48, *Text47,
        *Text11, *Text12, *Text24, *Text25, *Text26, *Text46;
    QLineEdit *Text33, *Text28, *Text29, *Text30, *Text31, *Text32, *Text39, *Text38, *Text37, *Text36, *Text35,
        *Text27, *Text34, *Text52, *Text53, *Text54, *Text55;
    QCheckBox *Check26, *Check25, *Check24, *Check23, *Check22, *Check21;
    // Feature switches
    QCheckBox *Check1, *Check5, *Check12, *Check2, *Check3, *Check4, *Check6, *Check7, *Check11, *Check13, *Check14,
        *Check15, *Check16, *Check8, *Check17, *Check18, *Check28, *Check36, *Check29, *Check30, *Check31, *Check32,
        *Check33;
    QLineEdit *Text2, *Text58, *Text59;
    QPushButton *Command1, *Command8;
    PictureBox *Picture2;
    // Users
    QGroupBox *Frame2;
    QLineEdit *Text16, *Text19;
    QCheckBox *Check38, *Check39, *Check40, *Check41, *Check42, *Check43, *Check44, *Check45;
    QPushButton *Command3, *Command4;
    QTableWidget *MSHFlexGrid1;
    // Never shown: loaded and written back so that a save keeps them
    QCheckBox *Check20, *Check34, *Check35;
    QLineEdit *Text10, *Text7, *Text6, *Text63, *Text62, *Text61, *Text67, *Text64, *Text65, *Text66, *Text68, *Text3;
};
