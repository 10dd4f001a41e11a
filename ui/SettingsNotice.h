// Telling the user, once, that the settings are not kept.
#pragma once

class QWidget;

// Says over `window`, the first time it is called after the settings
// stopped being kept, why, and what that means; nothing otherwise.
void TellIfSettingsNotKept(QWidget* window);
