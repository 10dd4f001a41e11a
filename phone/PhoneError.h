// A failure on the road to or from the phone, in the words the user reads:
// what happened and what to do about it. `Kind` lets a caller tell the cases
// apart without reading the text.
#pragma once

#include <QString>

#include <stdexcept>

class PhoneError : public std::runtime_error {
public:
    enum class Kind {
        NoAdb,
        NoDevice,
        Unauthorized,
        SeveralDevices,
        NotFound,
        NoRoot,
        RemountRefused,
        ReadOnly,
        NoSpace,
        Differs,
        ChangedOnPhone,
        TimedOut,
        Cancelled,
        Failed,
    };
    PhoneError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), kind_(kind), text_(text) {}
    Kind kind() const { return kind_; }
    const QString& Text() const { return text_; }

private:
    Kind kind_;
    QString text_;
};
