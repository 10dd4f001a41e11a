// View > Changes: the table against itself as it was opened, in the Compare
// dialog; its copy gives entries back what they had then, as one step.
#include "OpenWindow.h"
#include "ui/CompareDialog.h"
#include "ui/ShortcutsDialog.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// 1 MTS 250-01, 2 MegaFon 250-02, 3 Beeline 250-99, 4 T-Mobile 310-260.
const std::vector<Rec> kTable = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},
    {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
    {0x52, 0xF0, 0x99, 0x0C, "Beeline"},
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"},
};

class ChangesWindowTest : public OpenWindowTest {
public:
    void SetUp() override { OpenWindow(kTable); }

    // Ctrl+Shift+D, as the user presses it.
    CompareDialog* ShowChanges() {
        form.activateWindow();
        QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        return form.Comparison();
    }

    static std::vector<std::string> Lines(const CompareDialog& dialog) { return CellLines(*dialog.lines->model()); }

    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        TypeText(field, text);
    }
};

}  // namespace

TEST_F(ChangesWindowTest, TheMenuItemHasItsOwnShortcutAndWithoutChangesTheDialogSaysSo) {
    EXPECT_EQ(form.viewMenu->actions().last(), form.changesAction);
    EXPECT_EQ(form.changesAction->text(), "C&hanges");
    // No other item of the menus, nor a key of the window, has its keys.
    const QKeySequence keys = form.changesAction->shortcut();
    for (QAction* action : form.MenuActions()) {
        if (action == form.changesAction) continue;
        EXPECT_FALSE(action->shortcuts().contains(keys)) << action->text().toStdString();
    }
    for (const char* windowKey : {"F10", "Ctrl+N"}) EXPECT_NE(keys, QKeySequence(QString::fromLatin1(windowKey)));
    ShortcutsDialog list(&form, form.MainMenu1());
    EXPECT_TRUE(list.Lines().contains(
        QPair<QString, QString>(QStringLiteral("View > Changes"), keys.toString(QKeySequence::NativeText))));

    CompareDialog* dialog = ShowChanges();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ShowsChanges());
    EXPECT_EQ(dialog->windowTitle(), "Changes since open: plmn_text_table.bin");
    EXPECT_EQ(dialog->counts->text(), "No changes since the table was opened.");
    EXPECT_EQ(dialog->lines->model()->rowCount(), 0);
    EXPECT_FALSE(dialog->copyButton->isEnabled());

    // Closed with the table, and off while none is open.
    form.closeAction->trigger();
    EXPECT_EQ(form.Comparison(), nullptr);
    EXPECT_FALSE(form.changesAction->isEnabled());
}

TEST_F(ChangesWindowTest, AfterEditsItListsThemAndCopyingBackUndoesThemAsOneStep) {
    // Delete Beeline (entry 3) with Del, rename MegaFon in place, add Tele2 from the "New string" fields.
    SelectEntryRows(grid, {3});
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(grid.RowCount(), 4);
    SelectEntryRows(grid, {2});
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeText(editor, "Megafon RU");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    Retype(form.Edit1(), "Tele2");
    Retype(form.Edit2(), "250");
    Retype(form.Edit3(), "20");
    QTest::keyClick(form.Edit3(), Qt::Key_Return);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    ASSERT_EQ(grid.RowCount(), 5);
    const std::uint8_t band = *ByteFromText(grid.Cells(colBand, 4));
    ASSERT_EQ(form.undoStack->count(), 3);

    CompareDialog* dialog = ShowChanges();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->counts->text(), "Added since open: 1   Removed: 1   Changed: 1");
    EXPECT_EQ(dialog->lines->model()->headerData(CompareDialog::colThereName, Qt::Horizontal).toString(),
              "Name at open");
    const auto colour = [dialog](int line) {
        return dialog->lines->model()->index(line, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour(1), QColor(0xD3, 0xEE, 0xD3)) << "added since: green";
    EXPECT_EQ(colour(2), QColor(0xF6, 0xD5, 0xD5)) << "removed since: red";
    const std::string addedBand = grid.Cells(colBand, 4);
    EXPECT_EQ(Lines(*dialog),
              (std::vector<std::string>{"250-02|2|0x03|Megafon RU|2|0x03|MegaFon",
                                        "250-20|4|" + addedBand + "|Tele2|||", "250-99||||3|0x0C|Beeline"}));

    // Enter on the changed line selects its entry here.
    dialog->lines->setFocus();
    dialog->lines->setCurrentIndex(dialog->lines->model()->index(0, 0));
    QTest::keyClick(dialog->lines, Qt::Key_Return);
    EXPECT_EQ(grid.SelectedRows(), std::vector<int>{2});

    // Copying every line back: the added one has nothing to copy; the others are one step.
    dialog->SelectLines({0, 1, 2});
    ASSERT_TRUE(dialog->copyButton->isEnabled());
    EXPECT_EQ(dialog->copyButton->text(), "&Copy back as opened");
    QTest::mouseClick(dialog->copyButton, Qt::LeftButton);
    ASSERT_EQ(form.undoStack->count(), 4);
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Copy 2 entries");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(Lines(*dialog), (std::vector<std::string>{"250-20|4|" + addedBand + "|Tele2|||"}));
    EXPECT_EQ(dialog->counts->text(), "Added since open: 1   Removed: 0   Changed: 0");

    // Undo brings the three lines back, redo takes two again.
    form.undoAction->trigger();
    EXPECT_EQ(Lines(*dialog).size(), 3u);
    form.redoAction->trigger();
    EXPECT_EQ(Lines(*dialog).size(), 1u);

    // Saved: the name back, Beeline again (at the bottom, where a copy adds), Tele2 kept.
    const Rec tele2 = {0x52, 0xF0, 0x02, band, "Tele2"};
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(path), Encode({kTable[0], kTable[1], kTable[3], tele2, kTable[2]}));
    // Still against the table as opened, not as saved.
    EXPECT_EQ(dialog->counts->text(), "Added since open: 1   Removed: 0   Changed: 0");

    // Undoing every step leaves no change at all.
    form.undoAction->trigger();  // the copy
    form.undoAction->trigger();  // the add
    form.undoAction->trigger();  // the rename
    form.undoAction->trigger();  // the delete
    EXPECT_EQ(GridToBytes(grid), Encode(kTable));
    EXPECT_EQ(dialog->counts->text(), "No changes since the table was opened.");
}
