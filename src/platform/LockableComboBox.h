#pragma once

#include <QComboBox>

// A combo box that can be locked: it then ignores keys, the wheel and its list, and its text
// cannot be typed over. Its text can still be set by code.
class LockableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LockableComboBox(QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_locked = false;
};
