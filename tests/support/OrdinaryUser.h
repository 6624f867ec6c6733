#pragma once

#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// File permissions count while it lives, as they do for the user who runs the station: a test run
// as root, who may write anything, acts meanwhile as "nobody", to whom the folder is handed over.
// Whoever runs the test, the permissions of the folder and its files are put back when it goes.
// `othersFiles` stay root's, as files another user left there.
class OrdinaryUser
{
public:
    explicit OrdinaryUser(const QString &folder, const QStringList &othersFiles = {});
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    QList<QPair<QString, QFileDevice::Permissions>> m_kept;
    bool m_switched = false;
};
