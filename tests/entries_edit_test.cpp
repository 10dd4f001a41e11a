// Edit entry on several selected rows, the operator names the name fields
// offer for the typed code, and the whole record's bytes in the grid's tool
// tips and in Edit entry.
#include "OpenWindow.h"
#include "providers/ProviderDatabase.h"
#include "table/EntriesEdit.h"
#include "ui/EntryDialog.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const std::string kBeeline = "\xC1\xE8\xEB\xE0\xE9\xED";  // Билайн in Windows-1251

// 250-01 MTS, 250-02 MegaFon, 250-99 Beeline, 310-260 T-Mobile, 255-03 Kyivstar.
const std::vector<Rec> kOperators = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},      {0x52, 0xF0, 0x20, 0x03, "MegaFon"},  {0x52, 0xF0, 0x99, 0x0C, kBeeline},
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"}, {0x52, 0xF5, 0x30, 0x13, "Kyivstar"},
};

// 250-01 has a Cyrillic name, one with a brand in brackets, and names no
// Windows-1251 holds; 250-02 one name.
const char kProvidersXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<serviceproviders format="2.0">
<country code="ru">
	<name>Russian Federation</name>
	<provider><name>MTS</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>МТС</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>Mobile TeleSystems (MTS)</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>Café Mobile</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>東京</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>MegaFon</name><gsm><network-id mcc="250" mnc="02"/></gsm></provider>
</country>
</serviceproviders>
)";

class EntriesEditTest : public OpenWindowTest {
public:
    void Open(const std::vector<Rec>& recs) {
        OpenWindow(recs, ProviderDatabase::FromBytes(QByteArrayView(kProvidersXml), std::nullopt));
    }

    std::string Saved() {
        form.Save1()->trigger();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(path);
    }

    // Presses Ctrl+E in the grid and runs `inDialog` on the dialog it opens;
    // false when none opened.
    bool EditWithKeys(const std::function<void(EntryDialog&)>& inDialog) {
        form.activateWindow();  // back from a dialog before
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<EntryDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            inDialog(*dialog);
            if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(&grid, Qt::Key_E, Qt::ControlModifier);
        return seen;
    }

    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        TypeText(field, text);
    }

    QStringList Completions(QLineEdit* field) {
        QStringList names;
        QAbstractItemModel* model = field->completer()->completionModel();
        for (int r = 0; r < model->rowCount(); ++r) names << model->index(r, 0).data().toString();
        return names;
    }
};

}  // namespace

TEST(PlanEntriesEdit, ReplacesInTheTablesCodePageAndKeepsWhatItDoesNotTouch) {
    // KOI8-R names: Билайн, a name with a NUL and a control byte, and 252 bytes of "a" and "Б".
    const std::vector<Rec> recs = {
        {0x52, 0xF0, 0x99, 0x0C, "\xE2\xC9\xCC\xC1\xCA\xCE"},
        {0x52, 0xF0, 0x10, 0x13, std::string("M\0\x01TS", 5)},
        {0x52, 0xF0, 0x20, 0x03, std::string(251, 'a') + "\xE2"},
    };
    EntryModel model;
    model.Load(Encode(recs));
    model.SetCodePage(CodePageId::Koi8R);
    struct Case {
        const char* what;
        EntriesChange change;
        std::vector<std::string> names;  // every entry's name afterwards
        std::vector<int> changedRows;
        int refused;
    };
    const std::string koi = "\xF7\xC5\xCC\xC1\xCA\xCE";  // Велайн
    const Case cases[] = {
        {"Cyrillic in KOI8-R", {std::nullopt, "Би", "Ве"}, {koi, recs[1].name, recs[2].name}, {1}, 0},
        {"a band alone", {0x05, "", "x"}, {recs[0].name, recs[1].name, recs[2].name}, {1, 2, 3}, 0},
        {"found nowhere", {std::nullopt, "Z", "Y"}, {recs[0].name, recs[1].name, recs[2].name}, {}, 0},
        {"the NUL name round the NUL",
         {std::nullopt, "TS", "ts"},
         {recs[0].name, std::string("M\0\x01ts", 5), recs[2].name},
         {2},
         0},
        {"too long for one", {std::nullopt, "Б", "Бaaaaa"}, {}, {}, 1},  // 257 bytes in entry 3, entry 1 fits
        {"a character KOI8-R lacks", {std::nullopt, "M", "\u0100"}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        const EntriesEdit edit = PlanEntriesEdit(model, {1, 2, 3}, c.change);
        EXPECT_EQ(edit.refused.size(), c.refused) << c.what;
        if (c.refused) continue;
        std::vector<int> rows;
        std::vector<std::string> names = {recs[0].name, recs[1].name, recs[2].name};
        for (const auto& changed : edit.changed) {
            rows.push_back(changed.row);
            names[changed.row - 1] = changed.record.name;
            EXPECT_EQ(changed.record.plmn, model.At(changed.row).record.plmn) << c.what;
            EXPECT_EQ(changed.record.band, c.change.band.value_or(model.At(changed.row).record.band)) << c.what;
        }
        EXPECT_EQ(rows, c.changedRows) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST_F(EntriesEditTest, EditEntryOnASelectionChangesBandAndNamePartsAsOneStep) {
    std::vector<Rec> recs = kOperators;
    Open(recs);
    // Rows 2 and 3 by Shift+Down, row 5 by Ctrl+click.
    grid.setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(colName, 2).center());
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.CellRect(colName, 5).center());
    ASSERT_EQ(grid.SelectedRows(), (std::vector<int>{2, 3, 5}));

    ASSERT_TRUE(EditWithKeys([&](EntryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit 3 entries");
        EXPECT_EQ(dialog.nameField, nullptr);
        EXPECT_FALSE(dialog.mccField->isEnabled());
        EXPECT_FALSE(dialog.mccField->toolTip().isEmpty());
        EXPECT_EQ(dialog.bandField->currentText(), "keep each row's band");
        // The band: the list's second item after "keep", 0x02.
        dialog.bandField->setFocus();
        QTest::keyClick(dialog.bandField, Qt::Key_Down);
        QTest::keyClick(dialog.bandField, Qt::Key_Down);
        EXPECT_EQ(dialog.bandField->currentText(), "0x02");
        // "ай" becomes "ии" in Билайн only; MegaFon and Kyivstar keep their names.
        Retype(dialog.findField, QStringLiteral("ай"));
        Retype(dialog.replaceField, QStringLiteral("ии"));
        QTest::keyClick(dialog.replaceField, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    std::vector<Rec> after = recs;
    after[1].band = after[2].band = after[4].band = 0x02;
    after[2].name = "\xC1\xE8\xEB\xE8\xE8\xED";  // Билиин
    EXPECT_EQ(GridToBytes(grid), Encode(after));
    EXPECT_EQ(form.StatusBar1()->Message(), "Edited 3 entries");
    EXPECT_EQ(form.undoAction->text(), "&Undo Edit 3 entries");
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{2, 3, 5}));

    form.undoAction->trigger();
    EXPECT_EQ(Saved(), Encode(recs));
    form.redoAction->trigger();
    EXPECT_EQ(Saved(), Encode(after));

    // A find that no selected name holds, and the band kept: no entry changes, no step.
    SelectEntryRows(grid, {1, 4});
    const int steps = form.undoStack->count();
    ASSERT_TRUE(EditWithKeys([&](EntryDialog& dialog) {
        Retype(dialog.findField, QStringLiteral("zzz"));
        QTest::keyClick(dialog.findField, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(form.undoStack->count(), steps);
    EXPECT_EQ(form.StatusBar1()->Message(), "No entry changed");
}

TEST_F(EntriesEditTest, NamesThatCanNotBeStoredChangeNothingAndAreListed) {
    std::vector<Rec> recs = kOperators;
    recs[0].name = std::string(250, 'a') + "M";  // 251 bytes: room for four more
    recs[3].name = "M" + std::string(200, 'b');
    Open(recs);
    SelectEntryRows(grid, {1, 2, 4});
    ASSERT_TRUE(EditWithKeys([&](EntryDialog& dialog) {
        dialog.bandField->setFocus();
        QTest::keyClick(dialog.bandField, Qt::Key_Down);
        Retype(dialog.findField, QStringLiteral("M"));
        Retype(dialog.replaceField, QStringLiteral("Mobile"));  // 256 bytes for entry 1 only
        QTest::keyClick(dialog.replaceField, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());  // refused: the dialog stays for a better replacement
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QStringList lines = dialogs.LastMessage().split(u'\n');
        EXPECT_EQ(lines.front(), "No entry was changed: these names could not be stored so.");
        EXPECT_EQ(lines.back(),
                  "Entry 1, 250-01: Operator name error: the name is 256 bytes long; a name holds at most 255.");
        dialogs.messages.clear();
        // A band text that is no byte is refused too.
        dialog.bandField->lineEdit()->selectAll();
        TypeText(dialog.bandField->lineEdit(), QStringLiteral("0x1"));
        Retype(dialog.replaceField, QStringLiteral("Mob"));
        QTest::keyClick(dialog.replaceField, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialogs.LastMessage().startsWith("Net band error")) << dialogs.LastMessage().toStdString();
        dialogs.messages.clear();
    }));
    EXPECT_EQ(GridToBytes(grid), Encode(recs));
    EXPECT_EQ(form.undoStack->count(), 0);
}

TEST_F(EntriesEditTest, NameFieldsOfferTheOperatorNamesOfTheTypedCodeInTheCodePage) {
    Open(kOperators);
    Retype(form.Edit2(), QStringLiteral("250"));
    Retype(form.Edit3(), QStringLiteral("01"));
    Retype(form.Edit1(), QStringLiteral("m"));
    // Names holding "m" in either case; "Café Mobile" has no Windows-1251 form, 東京 none at all.
    EXPECT_EQ(Completions(form.Edit1()), (QStringList{"MTS", "Mobile TeleSystems", "Mobile TeleSystems (MTS)"}));
    EXPECT_TRUE(form.Edit1()->completer()->popup()->isVisible());
    QTest::keyClick(form.Edit1()->completer()->popup(), Qt::Key_Escape);
    Retype(form.Edit1(), QStringLiteral("т"));
    EXPECT_EQ(Completions(form.Edit1()), (QStringList{"МТС"}));
    QTest::keyClick(form.Edit1()->completer()->popup(), Qt::Key_Escape);
    // Another code, other names.
    Retype(form.Edit3(), QStringLiteral("02"));
    Retype(form.Edit1(), QStringLiteral("M"));
    EXPECT_EQ(Completions(form.Edit1()), (QStringList{"MegaFon"}));
    QTest::keyClick(form.Edit1()->completer()->popup(), Qt::Key_Down);
    QTest::keyClick(form.Edit1()->completer()->popup(), Qt::Key_Return);
    EXPECT_EQ(form.Edit1()->text(), "MegaFon");
    // Enter took the name only: no add ran (it would have found 250-02 there already).
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(form.undoStack->count(), 0);

    // Edit entry's name field follows its own code fields.
    SelectEntryRows(grid, {4});  // 310-260: no names
    ASSERT_TRUE(EditWithKeys([&](EntryDialog& dialog) {
        ASSERT_NE(dialog.nameField->completer(), nullptr);
        Retype(dialog.mccField, QStringLiteral("250"));
        Retype(dialog.mncField, QStringLiteral("01"));
        Retype(dialog.nameField, QStringLiteral("S"));
        EXPECT_EQ(Completions(dialog.nameField),
                  (QStringList{"MTS", "Mobile TeleSystems", "Mobile TeleSystems (MTS)"}));
        QTest::keyClick(dialog.nameField->completer()->popup(), Qt::Key_Down);
        QTest::keyClick(dialog.nameField->completer()->popup(), Qt::Key_Return);
        EXPECT_EQ(dialog.nameField->text(), "MTS");
        EXPECT_TRUE(dialog.isVisible());  // not OK yet
    }));
}

TEST_F(EntriesEditTest, TheWholeRecordShowsInTheRowsToolTipAndInEditEntry) {
    std::vector<Rec> recs = kOperators;
    recs[1].name = std::string("Mega\0\x01", 6);  // a NUL and a control byte in the name
    Open(recs);
    const QString bytes = QStringLiteral("52 F0 20 03 06 | 4D 65 67 61 00 01");

    // The mouse rests on row 2's MCC-MNC cell: its hint, then the record.
    const QPoint at = grid.CellRect(colMccMnc, 2).center();
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Russia: MegaFon\nBytes: " + bytes);
    QToolTip::hideText();

    SelectEntryRows(grid, {2});
    ASSERT_TRUE(EditWithKeys([&](EntryDialog& dialog) {
        ASSERT_NE(dialog.bytesField, nullptr);
        EXPECT_EQ(dialog.bytesField->text(), bytes);
        EXPECT_TRUE(dialog.bytesField->isReadOnly());
        dialog.bytesField->setFocus();
        QTest::keyClick(dialog.bytesField, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(dialog.bytesField->selectedText(), bytes);  // to be copied
        QTest::keyClick(dialog.bytesField, Qt::Key_X);
        EXPECT_EQ(dialog.bytesField->text(), bytes);
    }));
}
