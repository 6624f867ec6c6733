#pragma once

class QPushButton;

// The Save button reads "Update" while a picked row is changed, and Cancel Update shows: the caption
// is the mode.
class UpdateMode
{
public:
    UpdateMode(QPushButton *saveButton, QPushButton *cancelUpdateButton)
        : m_save(saveButton), m_cancel(cancelUpdateButton)
    {
    }

    bool isOn() const;
    void enter();
    void leave();

private:
    QPushButton *m_save;
    QPushButton *m_cancel;
};
