// A path on the phone that may go into an `adb shell` line: absolute, made
// of letters, digits and . _ - / only, without "." or ".." parts, so that
// no shell reads anything into it.
#pragma once

#include <QString>

bool IsSafePhonePath(const QString& path);

// Raises PhoneError when `path` is not safe.
const QString& CheckedPhonePath(const QString& path);
