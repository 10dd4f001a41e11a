// The phones `adb devices -l` lists, and the choice of the one to talk to.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct PhoneDevice {
    QString serial;
    QString state;  // "device" when it can be used, "unauthorized", "offline", ...
    QString model;  // the model: field, empty when adb gives none
    // "MB525 (TA2090ABCD)", or the serial alone.
    QString Label() const;
};

std::vector<PhoneDevice> ParseAdbDevices(const QByteArray& output);

// The device with `serial`, or the one phone there is. Raises PhoneError:
// no phone (with the way to USB debugging), a phone that has not allowed this
// computer, several phones and no serial (naming each), no such serial.
PhoneDevice ChooseDevice(const std::vector<PhoneDevice>& devices, const QString& serial);
