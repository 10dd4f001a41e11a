/*
 * Turns the text of adb's device list into records and settles on the single phone to use.
 * ParseAdbDevices keeps phones in whatever state adb reports, so that ChooseDevice can explain why
 * one can't be used. ChooseDevice first narrows by serial, then insists on one match, then checks
 * its state, and raises a PhoneError at the first step that fails.
 */
#include "phone/AdbDevices.h"

#include "phone/PhoneError.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

// Both values go in with one arg call, so a percent sign in the model is not taken for a place
// marker.
QString PhoneDevice::Label() const { return model.isEmpty() ? serial : QStringLiteral("%1 (%2)").arg(model, serial); }

std::vector<PhoneDevice> ParseAdbDevices(const QByteArray& output) {
    std::vector<PhoneDevice> devices;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& raw : QString::fromUtf8(output).split(u'\n')) {
        const QString line = raw.trimmed();
        // Besides the heading, adb can print notes about its daemon, which start with an asterisk.
        if (line.isEmpty() || line.startsWith(QLatin1String("List of devices")) || line.startsWith(u'*')) continue;
        const QStringList words = line.split(blanks);
        if (words.size() < 2) continue;
        PhoneDevice device{words[0], words[1], {}};
        // The fields after the state are searched by prefix, not position. "model:" is six
        // characters, so "model:AB_12" gives "AB 12".
        for (const QString& word : words.mid(2))
            if (word.startsWith(QLatin1String("model:"))) device.model = word.mid(6).replace(u'_', u' ');
        devices.push_back(device);
    }
    return devices;
}

PhoneDevice ChooseDevice(const std::vector<PhoneDevice>& devices, const QString& serial) {
    std::vector<PhoneDevice> chosen;
    for (const PhoneDevice& d : devices)
        if (serial.isEmpty() || d.serial == serial) chosen.push_back(d);
    if (chosen.empty() && !serial.isEmpty())
        throw PhoneError(PhoneError::Kind::NoDevice,
                         QCoreApplication::translate("Phone", "No phone with the serial %1 is connected.").arg(serial));
    // Only an empty serial gets here, so the list itself was empty.
    if (chosen.empty())
        throw PhoneError(PhoneError::Kind::NoDevice,
                         QCoreApplication::translate(
                             "Phone",
                             "No phone is connected. Connect it by USB and turn on USB debugging on it (Settings > "
                             "Applications > Development > USB debugging), then try again."));
    // Phones count here whatever their state: one ready and one offline, with no serial given,
    // still raise.
    if (chosen.size() > 1) {
        QStringList labels;
        for (const PhoneDevice& d : chosen) labels << d.Label();
        throw PhoneError(PhoneError::Kind::SeveralDevices,
                         QCoreApplication::translate("Phone",
                                                     "Several phones are connected: %1. Choose one by its "
                                                     "serial (--serial SERIAL).")
                             .arg(labels.join(QStringLiteral(", "))));
    }
    const PhoneDevice& device = chosen.front();
    if (device.state == QLatin1String("unauthorized"))
        throw PhoneError(PhoneError::Kind::Unauthorized,
                         QCoreApplication::translate("Phone",
                                                     "The phone %1 has not allowed this computer yet: accept the "
                                                     "\"Allow USB debugging?\" prompt on the phone, then try again.")
                             .arg(device.serial));
    // Any other state, such as "offline", is put in the message as adb gave it.
    if (device.state != QLatin1String("device"))
        throw PhoneError(PhoneError::Kind::NoDevice,
                         QCoreApplication::translate("Phone",
                                                     "The phone %1 is %2. Unplug it and plug it in again, then "
                                                     "try again.")
                             .arg(device.serial, device.state));
    return device;
}
