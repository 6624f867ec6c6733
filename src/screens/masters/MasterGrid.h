#pragma once

#include <QTableWidget>
#include <optional>

class SqlResult;

// The list grid of a master: a fixed title row with the column names above its own copy of the
// rows read. A click on a cell or Enter reports a choice; the title row and an empty list never do.
class MasterGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit MasterGrid(QWidget *parent = nullptr);

    void showRows(const SqlResult &result);
    void setColumnWidthTwips(int column, int twips);
    // The text of the current cell; nothing when no cell is current.
    std::optional<QString> currentText() const;

signals:
    void cellChosen();   // Click
    void enterPressed();   // KeyPress with Enter

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
