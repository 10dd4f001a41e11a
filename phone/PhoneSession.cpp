#include "phone/PhoneSession.h"

#include "phone/PhoneError.h"
#include "platform/Settings.h"

PhoneSession::PhoneSession(const PhoneOptions& options)
    : link_(options), kept_(link_.Device().serial), lastSeen_(kept_.LastSeen()) {}

const PhoneTable& PhoneSession::Read() {
    table_ = FindPhoneTable(link_, ProgramSettings().value(QStringLiteral("phoneTablePath")).toString());
    if (table_.searched) WriteSetting(QStringLiteral("phoneTablePath"), table_.path);
    keptPath_ = kept_.Keep(table_.bytes);
    return table_;
}

bool PhoneSession::ChangedSinceLastSeen() const { return lastSeen_ && *lastSeen_ != table_.bytes; }

PhoneWriteReport PhoneSession::Write(const QByteArray& bytes) {
    PhoneWriteReport report;
    try {
        report = WritePhoneTable(link_, table_.path, bytes);
    } catch (const PhoneError& e) {
        // The file was replaced, by something else than was sent: what the
        // phone holds now is what Restore may write over without asking.
        if (e.kind() == PhoneError::Kind::Differs) {
            if (const auto now = link_.Pull(table_.path)) {
                kept_.SetLastSeen(*now);
                lastSeen_ = *now;
            }
        }
        throw;
    }
    kept_.SetLastSeen(bytes);
    lastSeen_ = bytes;
    return report;
}

void PhoneSession::AcceptAsSeen() {
    kept_.SetLastSeen(table_.bytes);
    lastSeen_ = table_.bytes;
}
