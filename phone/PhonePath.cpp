#include "phone/PhonePath.h"

#include "phone/PhoneError.h"

#include <QCoreApplication>
#include <QStringList>

bool IsSafePhonePath(const QString& path) {
    if (!path.startsWith(u'/') || path.size() > 255) return false;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                        u == '_' || u == '-' || u == '/';
        if (!ok) return false;
    }
    for (const QString& part : path.mid(1).split(u'/'))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.startsWith(u'-'))
            return false;
    return true;
}

const QString& CheckedPhonePath(const QString& path) {
    if (!IsSafePhonePath(path))
        throw PhoneError(PhoneError::Kind::Failed,
                         QCoreApplication::translate("Phone",
                                                     "The phone path \"%1\" is not used: only a plain absolute path "
                                                     "of letters, digits and . _ - / is.")
                             .arg(path));
    return path;
}
