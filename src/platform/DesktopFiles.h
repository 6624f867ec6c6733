#pragma once

#include <QString>

// Hands a file to the desktop's default application for its kind. Tests install a stand-in.
class DesktopFiles
{
public:
    virtual ~DesktopFiles() = default;
    // False when the desktop could not open it.
    virtual bool open(const QString &path) = 0;

    static DesktopFiles &instance();
    static void install(DesktopFiles *files);   // nullptr restores the desktop's own
};

class SystemDesktopFiles : public DesktopFiles
{
public:
    bool open(const QString &path) override;
};
