#pragma once

#include <QWidget>

class MasterGrid;
class SqlResult;

// A master that takes the weighing screen's place: loading it closes the weighing screen and
// unloading it (Close or the window's close box) brings that back.
class MasterScreen : public QWidget
{
    Q_OBJECT
protected:
    MasterScreen(const QString &screen, const QString &windowCaption, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;
    // The rows in the grid with one column made wide; false, after saying so, when they could not be read.
    static bool showInGrid(MasterGrid *grid, const SqlResult &rows, int wideColumn);

private slots:
    void Form_Load();

private:
    void Form_Unload();
};
