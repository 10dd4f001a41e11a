// Where the phone keeps its operator-name table, and its bytes: the path in
// the phoneTablePath setting, then the places Motorola's firmwares use, and
// where the table is in none of them, one look through /system and /a.
#pragma once

#include "phone/PhoneLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct PhoneTable {
    QString path;
    QByteArray bytes;
    bool searched = false;  // found by the look round, not at a known place
};

// The known places, in the order they are tried.
QStringList KnownPhoneTablePaths();

// Raises PhoneError (NotFound) when the phone has no such file.
PhoneTable FindPhoneTable(const PhoneLink& link, const QString& settingPath);

// The paths named plmn_text_table.bin in the output of `ls -R`.
QStringList TablesInListing(const QString& listing);
