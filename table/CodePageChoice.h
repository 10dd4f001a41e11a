// The code page the user chose in View > Code page, kept in the settings
// under its name: the page the window starts with, and the page the
// commands read and write names in unless --codepage names another.
#pragma once

#include "format/CodePage.h"

inline constexpr char kCodePageKey[] = "codePage";

// The chosen page; Windows-1251 when none is chosen or the setting names no page.
CodePageId ChosenCodePage();

// Keeps `page` as the choice; false when the settings are not kept.
bool KeepChosenCodePage(CodePageId page);
