// A phone for a test: the stand-in adb (tests/fake-adb) on the PATH of the
// program run, the phone's file system and behaviour in a temporary folder,
// and the user's home the program keeps its files in.
#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fakephone {

// Why the stand-in adb can't run here; empty where it can.
inline std::string StandInAdbAbsent() {
#ifdef _WIN32
    return "the stand-in adb is a Python script for Linux, which Wine can start but not wait for";
#else
    return QStandardPaths::findExecutable("python3").isEmpty() ? "the stand-in adb needs python3" : "";
#endif
}

inline const QString kMotorolaPath = QStringLiteral("/system/etc/motorola/comm_drv/plmn_text_table.bin");

struct PhoneRun {
    int code = -1;
    QString out, err;
};

// One phone: its file system, its behaviour (phone.json, as fake-adb reads
// it), and the user's home the program keeps its files in.
class FakePhone {
public:
    explicit FakePhone(const QJsonObject& changes = {}) {
        state_ = QJsonObject{
            {"devices", QJsonArray{QJsonArray{"TA2090ABCD", "device", "MB525"}}},
            {"adb_root", false},
            {"su", true},
            {"mounts", QJsonArray{QJsonArray{"/dev/block/mtdblock3", "/system", "yaffs2", "ro"},
                                  QJsonArray{"/dev/block/mtdblock5", "/data", "yaffs2", "rw"}}},
        };
        // An entry in `changes` replaces the whole default of that key, nothing is merged: passing
        // "mounts" with one row leaves a phone with that one mount, without the default /data row.
        for (auto it = changes.begin(); it != changes.end(); ++it) state_[it.key()] = it.value();
        QDir().mkpath(Path("fs/data/local/tmp"));
        QDir().mkpath(Path("bin"));
        // The link gives the script the bare name adb, which is what a search along PATH looks
        // for.
        QFile::link(QStringLiteral(QUENNEL_FAKE_ADB), Path("bin/adb"));
        Save();
    }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    void Save() const {
        QFile f(Path("phone.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(state_).toJson());
    }
    QJsonObject State() const {
        QFile f(Path("phone.json"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Reads phone.json again before changing one key, so that whatever was written to the file
    // since the last Save() is kept. Saving the older `state_` directly would overwrite it.
    void Set(const QString& key, const QJsonValue& value) {
        state_ = State();
        state_[key] = value;
        Save();
    }
    // `phonePath` must begin with a slash, since it is appended straight to "fs": "/data/a.bin"
    // becomes fs/data/a.bin in the temporary folder. Parent folders are made as needed, and an
    // existing file is replaced.
    void Put(const QString& phonePath, const QByteArray& bytes) const {
        const QString local = Path("fs" + phonePath);
        QDir().mkpath(QFileInfo(local).path());
        QFile f(local);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray File(const QString& phonePath) const {
        QFile f(Path("fs" + phonePath));
        // The marker tells a file that can't be opened from an empty one, which gives empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    bool Exists(const QString& phonePath) const { return QFile::exists(Path("fs" + phonePath)); }
    // A mount is the row [device, point, type, mode], so the point is matched at index 1 and the
    // mode taken from index 3: "/system" gives "ro" by default. An unknown point gives a null
    // string.
    QString MountMode(const QString& point) const {
        for (const QJsonValue& m : State()["mounts"].toArray())
            if (m.toArray()[1].toString() == point) return m.toArray()[3].toString();
        return {};
    }
    // Every adb call so far, its arguments joined by blanks.
    QStringList Calls() const {
        // In the log a line "--" starts a call and each line after it adds to that call: "--",
        // "shell", "ls" becomes "shell ls". Empty lines are dropped, so an empty argument doesn't
        // show, and a call without arguments stays as an empty string.
        QFile f(Path("calls.log"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList calls;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (line == QLatin1String("--")) calls << QString();
            else if (!line.isEmpty() && !calls.isEmpty())
                calls.last() += (calls.last().isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
        return calls;
    }
    PhoneRun Quennel(const QStringList& args, int waitMs = 30000) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANGUAGE", "en");
        // The phone's own bin comes first, so its adb is found before one installed on the
        // machine.
        env.insert("PATH", Path("bin") + u':' + env.value("PATH"));
        env.insert("QUENNEL_FAKE_PHONE", dir_.path());
        // With both XDG folders inside the temporary folder, a run neither reads nor changes the
        // real user's files, and runs on the same phone share one home.
        env.insert("XDG_DATA_HOME", Path("home/data"));
        env.insert("XDG_CONFIG_HOME", Path("home/config"));
        env.remove("DISPLAY");
        QProcess quennel;
        quennel.setProcessEnvironment(env);
        quennel.setWorkingDirectory(Path("work"));
        // The folder has to exist by start(), which is when the process enters it; setting it
        // above only stores the path.
        QDir().mkpath(Path("work"));
        quennel.start(QStringLiteral(QUENNEL_EXECUTABLE), args);
        PhoneRun run;
        // A timeout fails the test but doesn't end this method, so the output gathered so far is
        // still returned.
        EXPECT_TRUE(quennel.waitForFinished(waitMs));
        run.code = quennel.exitCode();
        run.out = QString::fromUtf8(quennel.readAllStandardOutput());
        run.err = QString::fromUtf8(quennel.readAllStandardError());
        return run;
    }
    // For the window in this process: adb found on PATH, this phone played.
    void UseHere() {
        // The old PATH must be saved before it is extended below, because the destructor puts this
        // copy back. Call this once per phone: a second call would save the extended PATH as the
        // old one.
        oldPath_ = qgetenv("PATH");
        used_ = true;
        qputenv("PATH", (Path("bin") + u':' + QString::fromLocal8Bit(qgetenv("PATH"))).toLocal8Bit());
        qputenv("QUENNEL_FAKE_PHONE", dir_.path().toLocal8Bit());
    }
    QStringList Kept() const {
        // The path follows XDG_DATA_HOME as Quennel() sets it and the serial of the default
        // device, so copies kept for a phone with another serial aren't listed.
        return QDir(Path("home/data/quennel/phone/TA2090ABCD"))
            .entryList({"plmn_text_table-*.bin"}, QDir::Files, QDir::Name);
    }

    ~FakePhone() {
        // Without UseHere() `oldPath_` is empty, and restoring it would wipe the PATH of the test
        // process.
        if (used_) qputenv("PATH", oldPath_);
    }

private:
    QTemporaryDir dir_;
    QJsonObject state_;
    QByteArray oldPath_;
    bool used_ = false;
};

inline QByteArray Table(int count) {
    return QByteArray::fromStdString(testsupport::Encode(testsupport::GeneratedTable(count)));
}

// Writes into the folder Quennel() runs in, so a test can pass the bare `name` as an argument. The
// bytes are handed back for a later comparison.
inline QByteArray WriteLocal(const FakePhone& phone, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(phone.Path("work"));
    QFile f(phone.Path("work/" + name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return bytes;
}

}  // namespace fakephone
