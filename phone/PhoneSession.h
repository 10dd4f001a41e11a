// One errand to the phone, as File > Open from phone... and Save to phone and
// `quennel pull` and `quennel push` run it: connect, read the phone's table
// (and keep it as read), then perhaps write a table over it. It blocks its
// thread; every failure is a PhoneError that says what to do.
#pragma once

#include "phone/KeptOriginals.h"
#include "phone/PhoneLink.h"
#include "phone/PhoneTableFinder.h"
#include "phone/PhoneWriter.h"

#include <QByteArray>
#include <QString>

class PhoneSession {
public:
    explicit PhoneSession(const PhoneOptions& options);

    const PhoneLink& Link() const { return link_; }
    const KeptOriginals& Kept() const { return kept_; }

    // Reads the phone's table from the phoneTablePath setting or the known
    // places (a table found elsewhere sets phoneTablePath) and keeps it.
    const PhoneTable& Read();
    const PhoneTable& Table() const { return table_; }
    // The kept file of the last Read.
    const QString& KeptPath() const { return keptPath_; }

    // Whether the phone's table changed since it was last read or written
    // by this program (another tool, another computer): a write then asks.
    // A failed write leaves what was seen: the phone kept its file, or the
    // read-back differed and the next write asks.
    bool ChangedSinceLastSeen() const;

    // Takes what Read found as what the phone holds (after a pull).
    void AcceptAsSeen();

    // Writes `bytes` over the table Read found, and reads it back.
    PhoneWriteReport Write(const QByteArray& bytes);

private:
    PhoneLink link_;
    KeptOriginals kept_;
    PhoneTable table_;
    QString keptPath_;
    std::optional<QByteArray> lastSeen_;
};
