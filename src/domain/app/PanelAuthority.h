#pragma once

// What the control panel's UPDATE and its user list stand on: the control-panel password the panel
// was opened through, or else a logged-in user with the right to the panel, asked again each time.
// The password is what lets a site with the card login on, and no card user, switch it off again.
class PanelAuthority
{
public:
    // The control-panel password was given for this panel: it holds while the panel is open.
    void passwordGiven() { m_password = true; }
    bool byPassword() const { return m_password; }

    // A refusal is told in a box.
    bool allowsNow() const;
    // Without a box: for what the panel reads by itself when it is activated.
    bool allowsQuietlyNow() const;

private:
    bool m_password = false;
};
