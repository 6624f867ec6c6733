#pragma once

#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>

// File permissions count while it lives, as they do for the user who runs the station: a test run
// as root, who may write anything, acts meanwhile as "nobody", to whom the folder is handed over.
// Whoever runs the test, the permissions of the folder and its files are put back when it goes.
class OrdinaryUser
{
public:
    explicit OrdinaryUser(const QString &folder);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    QList<QPair<QString, QFileDevice::Permissions>> m_kept;
    bool m_switched = false;
};
