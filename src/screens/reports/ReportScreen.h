#pragma once

#include "domain/reports/ReportFilter.h"
#include "screens/app/ScreenHelpers.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportGrid;
struct SlipReport;

// The frame that every report screen shares. When loaded it lists the weighbridges in its
// selector; every time it becomes the active child of the main window it runs the activation steps
// that its screen names; its Ok shows the preview (where the report has one), then fills the grid
// and the totals; Print shows the preview alone; the spreadsheet button exports. Each screen makes
// its controls under its own names, hands them to the frame by their roles and says what it selects.
class ReportScreen : public QWidget
{
    Q_OBJECT
public:
    // The activation steps, in the order the frame numbers them.
    enum class Step {
        DisplaySettings,   // back colour, text colour and input font, in one read of the settings
        FilterLabel,   // the filter label takes a menu item's caption
        DateRange,   // both days to today
        FilterList,
        FieldCaptions,   // the first eleven field captions into the hidden caption labels
        SpreadsheetButton,   // hidden only where `allowexcel` is stored false
        WeighbridgeSelector,   // shown where more than one weighbridge is in use
    };

    struct Frame
    {
        const SlipReport *report =
            nullptr;   // its statements, preview design and export member; none where no slip is read
        QList<Step> steps;
        InputFontScope fontScope = InputFontScope::ComboBoxesOnly;
        QString filterList;   // the statement that fills the filter list (its first column)
        QString titleMenuItem;   // the menu item whose caption the filter label takes
        // Where the screen has no caption of its own: the menu item that opens it, whose caption
        // (as the weighing screen last set it) the window shows.
        QString captionMenuItem;
        bool previewOnlyWithRows = false;   // a selection without slips opens no preview, silently
        bool filterListOnLoad = false;   // the filter list is filled once, when the screen loads
    };

    // The text of the weighbridge selector: "1" while it is hidden or untouched.
    QString weighbridge() const;

protected:
    ReportScreen(const Frame &frame, QWidget *parent);

    // The screen's selection, read from its controls for every statement.
    virtual ReportFilter filter() const = 0;
    // The range the preview's title area shows: the two days as the short-date form shows them.
    virtual QPair<QString, QString> shownRange() const;
    // The window of the time of day that the preview shows, where the screen has one.
    virtual QPair<QString, QString> shownWindow() const { return {}; }
    // Whether the controls hold a selection that the statements can take; where not, the screen has
    // told the user and the command does nothing.
    virtual bool selectionUsable() { return true; }

    // The weighbridge list; each screen calls it once its controls are made.
    void Form_Load();
    // Ok, Print and the spreadsheet button. A report may fill the grid by statements of its own.
    void runReport();
    void runReport(const SlipReport &report);
    void runPreview();
    void runExport();
    void unload();
    // Whether the logged-in user may read the reports now; a box says why not.
    static bool allowed();
    void failed(const QString &error);
    // The first column of the statement's rows into the list; what is typed in the box stays.
    bool fillList(QComboBox *box, const QString &statement);

    // The controls by role; the screen makes them with its own names.
    QComboBox *m_selector = nullptr;
    QLabel *m_selectorLabel = nullptr;
    QDateEdit *m_fromDay = nullptr;
    QDateEdit *m_toDay = nullptr;
    QComboBox *m_filterList = nullptr;
    QLabel *m_filterLabel = nullptr;
    ReportGrid *m_grid = nullptr;
    QPushButton *m_spreadsheetButton = nullptr;
    std::array<QLabel *, 11> m_captionLabels{};   // field-caption rows 1 to 11
    QList<QLineEdit *> m_totalBoxes;   // in the order of the report's totals

    // Controls of the report screens' designs, placed in twips.
    QLabel *label(const QString &name, const QString &caption, double left, double top, double width, double height,
                  double points = 8.25, bool bold = false);
    QPushButton *button(const QString &name, const QString &caption, double left, double top, double width,
                        double height, double points = 8.25);
    QDateEdit *datePicker(const QString &name, double left, double top, double width, double height);
    QComboBox *comboBox(const QString &name, double left, double top, double width, double height);
    QLineEdit *totalBox(const QString &name, double left, double top, double width, double height);
    ReportGrid *grid(double left, double top, double width, double height);
    // The eleven hidden caption labels, named in the order of the field-caption rows; an empty
    // name: that row has no label.
    void captionLabels(const QStringList &names);
    // The selector "1" and its label "Select WB:", both hidden.
    void weighbridgeSelector(const QString &labelName, double labelLeft, double selectorLeft, double top = 0);

protected slots:
    void Form_Activate();

private:
    bool activate(Step step);
    void showMenuCaption();
    QString fieldCaption(int row) const;   // from 1
    bool preview();

    Frame m_frame;
};
