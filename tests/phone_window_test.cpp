// File > Open from phone..., Save to phone and Restore phone original in the
// window, against the stand-in adb: adb runs while the window goes on, with
// a progress note whose Cancel stops it.
#include "FakePhone.h"
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "phone/KeptOriginals.h"
#include "table/TableFile.h"
#include "ui/PhoneMenu.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QInputDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fakephone;

namespace {

class PhoneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = StandInAdbAbsent(); !why.empty()) GTEST_SKIP() << why;
        QDir(KeptOriginals("TA2090ABCD").Folder()).removeRecursively();
        form.show();
    }
    bool Finished() {
        return QTest::qWaitFor([&] { return !form.Phone()->Busy(); }, 30000);
    }

    ScriptedDialogs dialogs;
    TForm1 form;
};

}  // namespace

// The user's whole road: pull, edit, push, restore.
TEST_F(PhoneWindowTest, OpenEditSaveToPhoneAndRestore) {
    FakePhone phone;
    phone.UseHere();
    const QByteArray original = Table(40);
    phone.Put(kMotorolaPath, original);
    PhoneMenu& menu = *form.Phone();
    EXPECT_FALSE(menu.saveAction->isEnabled());
    menu.openAction->trigger();
    // Back at once, with the note up while adb works.
    EXPECT_TRUE(menu.Busy());
    ASSERT_TRUE(menu.Progress());
    EXPECT_TRUE(menu.Progress()->isVisible());
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    ASSERT_TRUE(form.document()->IsOpen());
    EXPECT_EQ(form.StringGrid1()->RowCount(), 41);
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith(
        "From the phone MB525 (TA2090ABCD): /system/etc/motorola/comm_drv/plmn_text_table.bin (adb 1.0.41"))
        << form.StatusBar1()->Message().toStdString();
    EXPECT_TRUE(menu.saveAction->isEnabled());

    // An edit; Save to phone saves it first, asks, writes, offers the restart.
    form.StringGrid1()->SetCurrent(1, 1);
    form.deleteEntryAction->trigger();
    ASSERT_TRUE(form.Modified());
    dialogs.messageAnswers = {mrYes, mrNo};
    menu.saveAction->trigger();
    ASSERT_TRUE(Finished());
    EXPECT_FALSE(form.Modified());
    ASSERT_EQ(dialogs.messages.size(), 2u) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        "Write plmn_text_table.bin (39 entries) to MB525 (TA2090ABCD), over "
        "/system/etc/motorola/comm_drv/plmn_text_table.bin?\nAgainst the phone's table: 0 only here, 1 only on the "
        "phone, 0 different."))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[1].text.contains("Restart it now?"));
    const QByteArray saved = QByteArray::fromStdString(ReadTableBytes(form.document()->Path()));
    EXPECT_EQ(saved.size(), original.size() - 5 - static_cast<int>(testsupport::GeneratedTable(40)[0].name.size()));
    EXPECT_EQ(phone.File(kMotorolaPath), saved);
    EXPECT_EQ(phone.MountMode("/system"), "ro");

    // No to the question: nothing is written.
    dialogs.messages.clear();
    dialogs.messageAnswers = {mrNo};
    menu.restoreAction->trigger();
    ASSERT_TRUE(Finished());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Write the phone's original ("))
        << dialogs.LastMessage().toStdString();
    EXPECT_EQ(phone.File(kMotorolaPath), saved);
    // Yes: the original goes back, checked as a save is.
    dialogs.messages.clear();
    dialogs.messageAnswers = {mrYes, mrNo};
    menu.restoreAction->trigger();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(phone.File(kMotorolaPath), original);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains("read back"));
}

// A phone in a bad state: Cancel stops adb at once and leaves everything;
// a failure is an error box that says what to do.
TEST_F(PhoneWindowTest, CancelStopsAHangingAdbAndAFailureSaysWhatToDo) {
    FakePhone phone({{"hang", "pull"}});
    phone.UseHere();
    phone.Put(kMotorolaPath, Table(5));
    PhoneMenu& menu = *form.Phone();
    menu.openAction->trigger();
    ASSERT_TRUE(menu.Progress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.Progress()->labelText().startsWith("Reading"); }, 10000));
    QPushButton* cancel = menu.Progress()->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(Finished());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_FALSE(form.document()->IsOpen());
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith("Cancelled")) << form.StatusBar1()->Message().toStdString();

    // The same hang with a short time limit: an error box.
    menu.SetTimeoutMs(1000);
    menu.openAction->trigger();
    ASSERT_TRUE(Finished());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("adb did not answer in time"))
        << dialogs.LastMessage().toStdString();

    phone.Set("devices", QJsonArray{});
    dialogs.messages.clear();
    menu.openAction->trigger();
    ASSERT_TRUE(Finished());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("turn on USB debugging")) << dialogs.LastMessage().toStdString();
}

// Two phones: the window asks which one, by model and serial.
TEST_F(PhoneWindowTest, SeveralPhonesGiveAChoice) {
    FakePhone phone(
        {{"devices", QJsonArray{QJsonArray{"0403", "device", "XT720"}, QJsonArray{"TA2090ABCD", "device", "MB525"}}}});
    phone.UseHere();
    phone.Put(kMotorolaPath, Table(7));
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            offered = dialog->comboBoxItems();
            dialog->setTextValue("MB525 (TA2090ABCD)");
            dialog->accept();
        }
    });
    answer.start(50);
    form.Phone()->openAction->trigger();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(offered, (QStringList{"XT720 (0403)", "MB525 (TA2090ABCD)"}));
    ASSERT_TRUE(form.document()->IsOpen()) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith("From the phone MB525 (TA2090ABCD)"));
    EXPECT_FALSE(phone.Calls().filter("-s TA2090ABCD pull").isEmpty());
}

// Closing the window while adb hangs stops adb, then closes.
TEST_F(PhoneWindowTest, ClosingWhileAdbWorksStopsItFirst) {
    FakePhone phone({{"hang", "pull"}});
    phone.UseHere();
    phone.Put(kMotorolaPath, Table(5));
    form.Phone()->openAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Phone()->Progress()->labelText().startsWith("Reading"); }, 10000));
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
}
