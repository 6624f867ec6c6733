#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// The USB camera of the weighing screen: Start, Stop, Save and the frame timer. A saved picture's
// path goes into the slip's picture box; nothing else of the slip is touched.
class WeighingCamera : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QPushButton *start;   // cmdStart
        QPushButton *stop;   // cmdStop
        QPushButton *save;   // cmdSave
        QListWidget *devices;   // lstDevices
        QLabel *picture;   // Image1
        QLineEdit *picturePath;   // Text25
        QTimer *frames;   // Timer2
    };
    WeighingCamera(const Controls &controls, QObject *parent);

    // The cameras into the list, the first chosen; without one, Start stays off.
    void listDevices();
    // The preview ends, as when the screen unloads.
    void stopPreview();
    // Position of the chosen camera in the list; -1 before Start.
    int deviceIndex() const { return m_deviceIndex; }

private slots:
    void cmdStart_Click();
    void cmdStop_Click();
    void cmdSave_Click();
    void Timer2_Timer();

private:
    void startPreview();
    void offButtons();

    Controls c;
    int m_deviceIndex = -1;
};
