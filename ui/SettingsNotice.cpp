/*
 * Fetches the pending reason why settings are not kept and, when there is one, shows it in a
 * warning box.
 */
#include "ui/SettingsNotice.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"

#include <QCoreApplication>

void TellIfSettingsNotKept(QWidget* window) {
    const QString why = TakeSettingsNotKeptNotice();
    // With no reason pending no box opens, so callers can ask after each failed write.
    if (why.isEmpty()) return;
    MessageDlg(window,
               QCoreApplication::translate("TForm1",
                                           "Quennel's settings can't be kept: %1.\nWhat you change in them (the "
                                           "recent tables, the code page, the language, the backup) lasts until "
                                           "Quennel is closed.")
                   .arg(why),
               TMsgDlgType::mtWarning, mbOK);
}
