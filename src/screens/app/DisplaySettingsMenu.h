#pragma once

// The Display Setting menu: the operator picks the screens' back colour, text colour or input font.
// The choice is applied to the weighing screen at once (opened first when it is closed) and stored
// for every screen's next activation. Cancel changes nothing.
namespace DisplaySettingsMenu {
void chooseBackColor();
void chooseTextColor();
void chooseInputFont();
}
