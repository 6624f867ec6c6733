#pragma once

#include <QList>
#include <QString>

// One member of the one-column master family: its table, its texts and its switches.
struct ListMasterKind
{
    // The controls that a member's Tab order names.
    enum class Control { Close, Delete, Save, ValueBox, CancelUpdate, Grid, SearchBox };
    // How Delete treats a statement that fails: a failing in-use test counts as "in use", or the
    // first failing statement ends the command.
    enum class DeleteFailure { CarryOn, StopAtFirst };

    QString screen;   // object name of the screen
    QString menuItem;   // the main window's item that shows it
    QString menuCaption;   // that item's design caption
    QString windowCaption;
    QString title;
    QString fieldLabel;
    QString hint;
    bool captionsFromMenu = false;
    QString table;
    QString column;
    QString slipColumn;   // column of weight whose use blocks a delete
    QString emptyValueMessage;
    QString inUseMessage;
    bool upperCaseKeys = false;
    DeleteFailure deleteFailure = DeleteFailure::CarryOn;
    QList<Control> tabOrder;

    // The twelve members.
    static const QList<ListMasterKind> &all();
    static const ListMasterKind *byScreen(const QString &screen);
    static const ListMasterKind *byMenuItem(const QString &menuItem);
};

// A menu caption made of a field name, a blank and "Master" gives the field name and the blank:
// every occurrence of the caption's last six characters goes.
QString fieldLabelFromCaption(const QString &caption);
