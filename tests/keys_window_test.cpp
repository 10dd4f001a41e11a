// The window from the keyboard and what it tells: Ctrl+Z after an add, the
// Compare dialog's keys, menus and shortcuts, status bar feedback, the CSV
// import problem list, the header caption, and the find bar over the last rows.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/TableFile.h"
#include "table/EntrySteps.h"
#include "ui/CompareDialog.h"
#include "ui/ProblemsDialog.h"
#include "ui/ShortcutsDialog.h"
#include "platform/Translations.h"
#include "ui/CodeHintLabel.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace testsupport;

namespace {

// MTS 250-01, MegaFon 250-02, Beeline 250-99, T-Mobile 310-260, ??? 255-03 (a marked name).
const std::vector<Rec> kOperators = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},      {0x52, 0xF0, 0x20, 0x03, "MegaFon"}, {0x52, 0xF0, 0x99, 0x0C, "Beeline"},
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"}, {0x52, 0xF5, 0x30, 0x13, "???"},
};

class KeysWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString path;
    EntryGrid& grid = *form.StringGrid1();

    void Open(const std::vector<Rec>& recs) {
        form.SetProviders(ProviderDatabase());  // no database and no note about it in the status bar
        form.show();
        form.activateWindow();  // shortcuts reach an active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        path = WriteTemp(dir, "plmn_text_table.bin", Encode(recs));
        form.OpenTable(path);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(recs.size()) + 1);
    }

    // Types a new entry into the "New string" fields as a person does.
    void TypeEntry(const QString& name, const QString& mcc, const QString& mnc) {
        Retype(form.Edit1(), name);
        Retype(form.Edit2(), mcc);
        Retype(form.Edit3(), mnc);
    }

    // Types into a "New string" field as a person does, key by key.
    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        TypeText(field, text);
    }

    // Runs `open`, which shows a popup menu and waits in it; returns the actions
    // of the popup that was up, after closing it.
    static QList<QAction*> PopupActions(const std::function<void()>& open) {
        QList<QAction*> actions;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen = true;
                actions = menu->actions();
                menu->close();
            }
        });
        open();
        EXPECT_TRUE(seen) << "no popup menu opened";
        return actions;
    }
};

}  // namespace

// Item 1: after an add by Enter in a field, Ctrl+Z undoes the add; once the
// field is typed in again, Ctrl+Z is the field's own again.
TEST_F(KeysWindowTest, CtrlZAfterAnAddUndoesTheAddNotTheTyping) {
    Open(kOperators);
    TypeEntry("Keyed", "250", "50");
    QTest::keyClick(form.Edit3(), Qt::Key_Return);
    ASSERT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Add 250-50 Keyed");

    QTest::keyClick(form.Edit3(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(form.Edit3()->text(), "50");
    QTest::keyClick(form.Edit3(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo the add
    EXPECT_EQ(grid.RowCount(), 7);

    // Typing gives the field its own undo back; the table is left alone.
    TypeText(form.Edit3(), "1");
    QTest::keyClick(form.Edit3(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Edit3()->text(), "50");
    EXPECT_EQ(grid.RowCount(), 7);
    QTest::keyClick(form.Edit3(), Qt::Key_Z, Qt::ControlModifier);  // nothing left in the field: the add goes
    EXPECT_EQ(grid.RowCount(), 6);
}

// After an Add the new row is the current, selected row: the view shows it,
// and Del deletes what is in view, not the row selected before, out of sight.
TEST_F(KeysWindowTest, AfterAnAddTheNewRowIsCurrentAndDelDeletesIt) {
    Open(kOperators);
    SelectEntryRows(grid, {2});
    TypeEntry("Added", "250", "50");
    QTest::keyClick(form.Edit3(), Qt::Key_Return);
    const int added = grid.RowCount() - 1;
    ASSERT_EQ(grid.Cells(colName, added), "Added");
    EXPECT_EQ(grid.Row(), added);
    EXPECT_EQ(grid.SelectedRows(), std::vector<int>{added});
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(grid.RowCount(), static_cast<int>(kOperators.size()) + 1);
    EXPECT_EQ(grid.Cells(colName, 2), "MegaFon");
    EXPECT_EQ(ReadAll(path), Encode(kOperators));
}

// An add made with Enter in any of the four "New string" inputs is undone
// by Ctrl+Z pressed wherever the focus then is, the Net band box too.
TEST_F(KeysWindowTest, CtrlZUndoesAnAddMadeWithEnterInAnyInput) {
    Open(kOperators);
    QWidget* const inputs[] = {form.Edit1(), form.Edit2(), form.Edit3(), form.ComboBox1()};
    int mnc = 60;
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->objectName().toStdString());
        TypeEntry("Keyed", "250", QString::number(mnc++));
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(kOperators.size()) + 2);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid.RowCount(), static_cast<int>(kOperators.size()) + 1) << focused->metaObject()->className();
    }
}

// After every way of opening a table the grid has the keys: Down, F2, Del
// and typing work on the table at once.
TEST_F(KeysWindowTest, TheGridHasTheKeysAfterEveryOpen) {
    Open(kOperators);
    EXPECT_TRUE(grid.hasFocus()) << (QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "none");
    form.Edit1()->setFocus();
    ASSERT_TRUE(form.CloseTable());
    dialogs.fileAnswers.push_back(path);
    form.Open1()->trigger();
    ASSERT_EQ(grid.RowCount(), static_cast<int>(kOperators.size()) + 1);
    EXPECT_TRUE(grid.hasFocus()) << "after File > Open";
    form.Edit1()->setFocus();
    ASSERT_FALSE(form.recentMenu->actions().isEmpty());
    form.recentMenu->actions()[0]->trigger();
    EXPECT_TRUE(grid.hasFocus()) << "after Open Recent";
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
}

// The title names the open table's file beside the window's caption, so
// that two windows can be told apart; the unsaved mark stays.
TEST_F(KeysWindowTest, TheTitleNamesTheFile) {
    EXPECT_EQ(form.windowTitle(), "Quennel by Dorvask[*]");
    Open(kOperators);
    EXPECT_EQ(form.windowTitle(), "plmn_text_table.bin - Quennel by Dorvask[*]");
    ASSERT_TRUE(form.CloseTable());
    EXPECT_EQ(form.windowTitle(), "Quennel by Dorvask[*]");
}

// An "&" in a name shows as itself in the Undo and Redo menu items, not as
// an underlined letter.
TEST_F(KeysWindowTest, AnAmpersandInANameShowsAsItselfInTheUndoMenu) {
    Open(kOperators);
    TypeEntry("AT&T", "310", "410");
    QTest::keyClick(form.Edit3(), Qt::Key_Return);
    EXPECT_EQ(form.undoAction->text(), "&Undo Add 310-410 AT&&T");
    form.undoAction->trigger();
    EXPECT_EQ(form.redoAction->text(), "&Redo Add 310-410 AT&&T");
    EXPECT_EQ(form.undoStack->text(0), "Add 310-410 AT&T");
}

namespace {

const std::vector<Rec> kThere = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},
    {0x52, 0xF0, 0x20, 0x03, "MegaFon Russia"},  // name differs from 250-02 here
    {0x62, 0xF0, 0x10, 0x0C, "Plus"},            // 260-01 only there
};

}  // namespace

// Item 2: Enter on a line selects the entry here and copies nothing; Tab and
// Shift+Tab go through the dialog's controls; Alt+C copies.
TEST_F(KeysWindowTest, CompareDialogEnterSelectsTabReachesTheButtonsAltCCopies) {
    Open(kOperators);
    dialogs.fileAnswers.push_back(WriteTemp(dir, "other.bin", Encode(kThere)));
    form.compareAction->trigger();
    CompareDialog* dialog = form.Comparison();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogs.fileRequests.back().title, "Compare with another table");
    const auto& lines = dialog->Comparison().lines;
    const auto differs =
        std::find_if(lines.begin(), lines.end(), [](const CompareLine& l) { return l.kind == CompareKind::Differs; });
    ASSERT_NE(differs, lines.end());
    const int at = static_cast<int>(differs - lines.begin());

    dialog->lines->setFocus();
    dialog->lines->setCurrentIndex(dialog->lines->model()->index(at, 0));
    dialog->SelectLines({at});
    SelectEntryRows(grid, {1});
    QTest::keyClick(dialog->lines, Qt::Key_Return);
    EXPECT_EQ(form.undoStack->count(), 0) << "Enter copied";
    EXPECT_EQ(grid.Cells(colName, 2), "MegaFon");
    EXPECT_EQ(grid.Row(), 2);  // the line's entry here is selected, as a double-click does
    EXPECT_TRUE(dialog->isVisible());

    // Tab leaves the list for the buttons, Shift+Tab comes back.
    QTest::keyClick(dialog->lines, Qt::Key_Tab);
    QWidget* next = dialog->focusWidget();
    EXPECT_TRUE(next == dialog->copyButton || next == dialog->closeButton)
        << (next ? next->metaObject()->className() : "none");
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialog->focusWidget(), dialog->lines);
    EXPECT_FALSE(dialog->copyButton->isDefault());

    // The button shows its mnemonic, and the mnemonic copies, as one step.
    EXPECT_EQ(dialog->copyButton->text(), "&Copy to this table");
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.undoStack->count() > 0; }));  // a mnemonic clicks the button animated
    EXPECT_EQ(form.undoStack->count(), 1);
    EXPECT_EQ(grid.Cells(colName, 2), "MegaFon Russia");
    EXPECT_EQ(form.StatusBar1()->Message(), "Copied 1 entry from other.bin");
}

// Item 3: mnemonics on the menu items, Quit at the end of File, the context
// menu from the keyboard, and the shortcut list made from the actions.
TEST_F(KeysWindowTest, MenusHaveMnemonicsQuitAndAShortcutListFromTheActions) {
    Open(kOperators);
    const QList<QAction*> file = form.File1()->actions();
    EXPECT_EQ(file.indexOf(form.Open1()), 0);
    EXPECT_EQ(file.indexOf(form.Save1()), 1);
    EXPECT_EQ(file.indexOf(form.Saveas1()), 2);
    EXPECT_EQ(file.back(), form.quitAction);
    EXPECT_EQ(form.quitAction->shortcut(), QKeySequence("Ctrl+Q"));

    // Every item of every menu has a letter of its own in that menu (the code
    // pages and the recent tables are lists, numbered or not).
    for (QMenu* menu : {form.File1(), form.editMenu, form.viewMenu, form.About1()}) {
        std::set<QString> letters;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            const QString mnemonic = QKeySequence::mnemonic(item->text()).toString();
            EXPECT_FALSE(mnemonic.isEmpty()) << item->text().toStdString();
            EXPECT_TRUE(letters.insert(mnemonic).second) << "clash: " << item->text().toStdString();
        }
    }

    // "? > Keyboard shortcuts" lists every shortcut of every menu item.
    EXPECT_EQ(form.About1()->actions().indexOf(form.About2()), 0);
    form.shortcutsAction->trigger();
    auto* shortcuts = form.findChild<ShortcutsDialog*>();
    ASSERT_NE(shortcuts, nullptr);
    const auto listed = shortcuts->Lines();
    int withKeys = 0;
    for (QAction* action : form.MenuActions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++withKeys;
            const QString keys = key.toString(QKeySequence::NativeText);
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& line) {
                return line.second.split(QStringLiteral(" or ")).contains(keys);
            })) << keys.toStdString();
        }
    }
    EXPECT_GE(withKeys, 12);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const auto& line) {
        return line.first == "Edit > Undo" && line.second == QKeySequence("Ctrl+Z").toString(QKeySequence::NativeText);
    }));

    // Shift+F10 and the Menu key open the context menu of the current row.
    SelectEntryRows(grid, {3});
    grid.setFocus();
    EXPECT_TRUE(
        PopupActions([&] { QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier); }).contains(form.editEntryAction));
    EXPECT_TRUE(PopupActions([&] {
                    const QPoint center = grid.rect().center();
                    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, center, grid.mapToGlobal(center));
                    QCoreApplication::sendEvent(&grid, &menuKey);
                }).contains(form.deleteEntryAction));
    EXPECT_EQ(grid.Row(), 3);
}

// Item 4: each command says what it did; the find count follows deletes; the
// current row's mark shows in the status bar.
TEST_F(KeysWindowTest, CommandsSayWhatTheyDidAndTheMarkOfTheCurrentRowShows) {
    Open(kOperators);
    TStatusBar& status = *form.StatusBar1();

    form.Save1()->trigger();
    EXPECT_EQ(status.Message(), "Saved 5 entries to plmn_text_table.bin");

    const QString csv = dir.filePath("table.csv");
    dialogs.fileAnswers.push_back(csv);
    form.exportCsvAction->trigger();
    EXPECT_EQ(QFileInfo(dialogs.fileRequests.back().fileName).fileName(), "plmn_text_table.csv");
    EXPECT_EQ(status.Message(), "Exported 5 entries to table.csv");

    dialogs.fileAnswers.push_back(csv);
    form.importCsvAction->trigger();
    EXPECT_EQ(status.Message(), "Imported 5 entries from table.csv");

    SelectEntryRows(grid, {1});
    form.Button2()->click();
    EXPECT_EQ(status.Message(), "Deleted 250-01 MTS");
    SelectEntryRows(grid, {1, 2});
    form.Button2()->click();
    EXPECT_EQ(status.Message(), "Deleted 2 entries");
    form.Edit1()->setText("New one");
    form.Button1()->click();
    EXPECT_EQ(status.Message(), "Added 999-01 New one");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();

    // Row 2 holds "???", a marked name: while it is current its mark's tool tip
    // is the status bar's message, once the feedback has gone (as its timer clears it).
    const QString tip = TipAboveBytes(grid.Model().data(grid.Model().index(1, colNumber), Qt::ToolTipRole).toString());
    ASSERT_FALSE(tip.isEmpty());
    SelectEntryRows(grid, {2});
    EXPECT_EQ(status.Message(), "Added 999-01 New one");
    status.ClearMessage();
    EXPECT_EQ(status.Message(), tip);
    SelectEntryRows(grid, {1});
    EXPECT_EQ(status.Message(), "");
    EXPECT_EQ(status.Panels(0).Text, "Ready");  // the panels are back
    SelectEntryRows(grid, {2});
    EXPECT_EQ(status.Message(), tip);
}

TEST_F(KeysWindowTest, TheFindCountFollowsDeletesAndAdds) {
    Open(kOperators);
    form.findAction->trigger();
    form.findBar->field->setText("250");
    EXPECT_EQ(form.findBar->count->text(), "1 of 3");
    SelectEntryRows(grid, {1});
    form.Button2()->click();
    EXPECT_EQ(form.findBar->count->text(), "1 of 2");
    SelectEntryRows(grid, {1, 2});
    form.Button2()->click();
    EXPECT_EQ(form.findBar->count->text(), "0 of 0");
    form.Button1()->click();  // 999-01: shown while the find is open
    EXPECT_EQ(form.findBar->count->text(), "1 of 1");
}

// Item 5: the problems of an import in a dialog no taller than the screen,
// selectable and copyable; a CSV file given to Open says what to do.
TEST_F(KeysWindowTest, ImportProblemsComeInASelectableListAndOpenNamesCsv) {
    Open(kOperators);
    std::string bad = "mcc,mnc,band,name\r\n";
    for (int i = 0; i < 30; ++i) bad += "25,01,0x01,Op" + std::to_string(i) + "\r\n";  // MCC without its leading digit
    dialogs.fileAnswers.push_back(WriteTemp(dir, "bad.csv", bad));
    form.importCsvAction->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    auto* problems = form.findChild<ProblemsDialog*>();
    ASSERT_NE(problems, nullptr);
    EXPECT_TRUE(problems->isVisible());
    EXPECT_TRUE(problems->summary->text().startsWith("bad.csv was not imported; the table is unchanged."));
    ASSERT_EQ(problems->list->count(), 21);
    EXPECT_TRUE(problems->list->item(0)->text().startsWith("Line 2"));
    EXPECT_EQ(problems->list->item(20)->text(), "... and 10 more problems.");
    EXPECT_TRUE(problems->list->item(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_LE(problems->frameGeometry().height(), problems->screen()->availableGeometry().height());
    EXPECT_EQ(grid.RowCount(), 6);

    problems->list->item(3)->setSelected(true);
    problems->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(), problems->list->item(3)->text() + "\n");
    problems->list->clearSelection();
    problems->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 22);
    problems->close();

    // A known cause is the summary.
    CsvImport imported;
    imported.problems = {"Line 2: bad MCC"};
    imported.problemCount = 1;
    imported.cause = "A spreadsheet seems to have dropped the leading zeros of the MNC column.";
    ProblemsDialog withCause(&form, "x.csv", imported);
    EXPECT_TRUE(withCause.summary->text().endsWith(imported.cause));

    // Open on a CSV file: the cut-off message, and the import offered instead (No: nothing opens).
    form.CloseTable();
    dialogs.fileAnswers.push_back(WriteTemp(dir, "table.txt", "number,mcc,mnc,band,name\r\n1,250,01,0x13,MTS\r\n"));
    dialogs.messageAnswers.push_back(mrNo);
    form.Open1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().contains("is cut off")) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(
        dialogs.LastMessage().endsWith("This looks like a CSV file. Import it as a table, as File > Import CSV does?"));
    EXPECT_FALSE(form.document()->IsOpen());
}

// Item 9: the "№" header whatever the code page; the last row above the find
// bar; an add into an empty table makes the new row current.
TEST_F(KeysWindowTest, HeaderFindBarAndAnAddIntoAnEmptyTable) {
    Open(GeneratedTable(60));
    for (QAction* page : form.codePageMenu->actions()) {
        page->trigger();
        EXPECT_EQ(grid.model()->headerData(colNumber, Qt::Horizontal).toString(), QString::fromUtf8("\u2116"))
            << page->text().toStdString();
    }
    form.codePageMenu->actions().first()->trigger();

    form.findAction->trigger();
    form.findBar->field->setText("Op");
    const int shown = grid.ShownRowCount();
    const auto aboveTheBar = [&](int row) {
        const QRect cell = grid.visualRect(grid.ViewIndex(colName, row));
        const int bottom = grid.viewport()->mapTo(&form, cell.bottomLeft()).y();
        return !cell.isEmpty() && bottom < form.findBar->mapTo(&form, QPoint(0, 0)).y();
    };
    form.Button1()->click();  // 999-01 "???": shown although "Op" does not match it
    const int added = grid.RowCount() - 1;
    EXPECT_EQ(form.findBar->count->text().section(" of ", 1), QString::number(shown + 1));
    EXPECT_TRUE(aboveTheBar(added));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), added);
    EXPECT_TRUE(aboveTheBar(added));
    QTest::keyClick(form.findBar->field, Qt::Key_Escape);

    // Empty the table, add: the new row is current and Delete takes it.
    SelectEntryRows(grid, grid.ShownRows());
    form.Button2()->click();
    ASSERT_EQ(grid.RowCount(), 1);
    form.Button1()->click();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 1);
    form.Button2()->click();
    EXPECT_EQ(grid.RowCount(), 1);
}

// Item 7: no control overlaps another at the smallest size; a cell cut off at
// its column's edge has its whole text in its tool tip (by the font's metrics).
TEST_F(KeysWindowTest, TheSmallestWindowAndCutOffCells) {
    Open(kOperators);
    form.resize(200, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), form.minimumSize());
    const QRect client = form.ClientArea()->rect();
    const QList<QWidget*> controls = {form.StatusBar1(), form.StringGrid1(), form.Button2(), form.GroupBox1(),
                                      form.RadioGroup1()};
    for (QWidget* a : controls) {
        EXPECT_TRUE(client.contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : controls)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " over " << b->objectName().toStdString();
            }
    }

    const auto tip = [&](int col, int row) {
        return TipAboveBytes(grid.model()->data(grid.ViewIndex(col, row), Qt::ToolTipRole).toString());
    };
    const QString hex = grid.Model().Shown(grid.Cells(colHexCode, 1));
    for (int width : {40, 100, 135, 160, 400}) {
        grid.SetColWidths(colHexCode, width);
        const bool fits = grid.fontMetrics().horizontalAdvance(hex) <=
                          width - TStringGrid::kTextMarginLeft - TStringGrid::kTextMarginRight;
        EXPECT_EQ(tip(colHexCode, 1), fits ? QString() : hex) << width;
    }
    grid.SetColWidths(colName, 10);
    EXPECT_EQ(tip(colName, 2), "MegaFon");
}

namespace {

// Shows a real message box (no scripted answers) and reads it while it is up:
// its buttons' texts and the one Enter presses; then Escape closes it.
struct ShownBox {
    QStringList buttons;
    QString defaultButton;
};

ShownBox ShowRealBox(TMsgDlgButtons buttons, std::optional<TMsgDlgBtn> defaultButton) {
    ShownBox seen;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                seen.defaultButton = push->text();
        }
        box->reject();
    });
    if (defaultButton) MessageDlg(nullptr, "Question?", TMsgDlgType::mtConfirmation, buttons, *defaultButton);
    else MessageDlg(nullptr, "Question?", TMsgDlgType::mtConfirmation, buttons);
    return seen;
}

}  // namespace

// The boxes' buttons have underlined letters (the unsaved-changes question's
// Save, Discard and Cancel too), and a box can say which button Enter presses.
TEST(MessageBoxes, ButtonsHaveMnemonicsAndTheDefaultIsTheOneAskedFor) {
    const ShownBox unsaved = ShowRealBox(mbSave | mbDiscard | mbCancel, std::nullopt);
    std::set<QString> letters;
    for (const QString& text : unsaved.buttons) {
        const QString mnemonic = QKeySequence::mnemonic(text).toString();
        EXPECT_FALSE(mnemonic.isEmpty()) << text.toStdString();
        EXPECT_TRUE(letters.insert(mnemonic).second) << "clash: " << text.toStdString();
    }
    EXPECT_EQ(QStringList(unsaved.buttons).replaceInStrings("&", "").size(), 3);
    EXPECT_TRUE(unsaved.buttons.contains("&Save")) << unsaved.buttons.join(',').toStdString();
    EXPECT_EQ(unsaved.defaultButton, "&Save");

    EXPECT_EQ(QString(ShowRealBox(mbYes | mbNo, std::nullopt).defaultButton).remove('&'), "Yes");
    EXPECT_EQ(QString(ShowRealBox(mbYes | mbNo, mbNo).defaultButton).remove('&'), "No");
}

namespace {

// The letter after a caption's "&" ("&&" is an "&" shown), lower case; empty for none.
QString MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The key a letter is typed with: a Russian letter is on the key of a Latin
// one (ЙЦУКЕН over QWERTY), and Qt takes either for a mnemonic, so the two
// must not meet in one window.
QChar KeyOf(QChar letter) {
    static const QString russian = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбю");
    static const QString latin = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.");
    const qsizetype at = russian.indexOf(letter);
    return at >= 0 ? latin[at] : letter;
}

// Every Alt key of the window with its caption: the menu bar's menus, the
// buttons (the sort choices too), the labels that lead to a field.
std::vector<std::pair<QString, QString>> WindowMnemonics(TForm1& form) {
    std::vector<std::pair<QString, QString>> keys;
    for (QAction* menu : form.MainMenu1()->actions()) keys.emplace_back(MnemonicOf(menu->text()), menu->text());
    for (QAbstractButton* button : form.centralWidget()->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) keys.emplace_back(MnemonicOf(button->text()), button->text());
    for (QLabel* label : form.centralWidget()->findChildren<QLabel*>())
        if (label->buddy()) keys.emplace_back(MnemonicOf(label->text()), label->text());
    for (QGroupBox* group : form.centralWidget()->findChildren<QGroupBox*>())
        if (!MnemonicOf(group->title()).isEmpty()) keys.emplace_back(MnemonicOf(group->title()), group->title());
    return keys;
}

}  // namespace

// Item 11: the menus, the buttons, the sort choices and the "New string"
// labels have Alt keys, none twice in the window and none on one key, in
// English and in Russian; a label's key goes to its field.
TEST(WindowMnemonics, EveryControlHasAnAltKeyOfItsOwnInEveryLanguage) {
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallTranslations(QString::fromLatin1(language)));
        TForm1 form;
        const auto keys = WindowMnemonics(form);
        // The menus, Add and Delete, the three sort choices, the three field
        // labels; the find bar's two options, its replace label and two buttons.
        EXPECT_EQ(keys.size(), 4u + 2 + 3 + 3 + 5);
        std::map<QChar, QString> taken;
        for (const auto& [key, caption] : keys) {
            ASSERT_EQ(key.size(), 1) << "no Alt key: " << caption.toStdString();
            const auto [at, added] = taken.emplace(KeyOf(key[0]), caption);
            EXPECT_TRUE(added) << "clash: " << caption.toStdString() << " and " << at->second.toStdString();
        }
        for (TLabel* label : {form.Label1(), form.Label2(), form.Label3()}) EXPECT_NE(label->buddy(), nullptr);
        EXPECT_EQ(form.Label3()->buddy(), form.ComboBox1());
    }
    InstallTranslations(QStringLiteral("ru"));
    TForm1 russian;
    russian.show();
    russian.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&russian));
    russian.Edit3()->setFocus();
    const QString o = MnemonicOf(russian.Label1()->text());
    QTest::sendKeyEvent(QTest::Click, russian.Edit3(), Qt::Key(o.toUpper()[0].unicode()), o, Qt::AltModifier);
    EXPECT_TRUE(russian.Edit1()->hasFocus());
    InstallTranslations(QStringLiteral("en"));
}

// Alt and a letter reach the controls, F10 opens the first menu, Alt+? the
// "?" menu, and Ctrl+N goes to the first "New string" field.
TEST_F(KeysWindowTest, AltKeysF10AndCtrlNReachTheControls) {
    Open(kOperators);
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &form, static_cast<Qt::Key>(key), modifiers);
    };
    const std::pair<int, QWidget*> fields[] = {
        {Qt::Key_O, form.Edit1()}, {Qt::Key_M, form.Edit2()}, {Qt::Key_N, form.ComboBox1()}};
    for (const auto& [key, field] : fields) {
        press(key);
        EXPECT_TRUE(field->hasFocus()) << field->objectName().toStdString();
    }
    press(Qt::Key_R);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.RadioGroup1()->ItemIndex() == 0; }));
    EXPECT_EQ(grid.Cells(colName, 1), "???");  // sorted by name
    press(Qt::Key_U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.RadioGroup1()->ItemIndex() == 2; }));
    press(Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.RowCount() == static_cast<int>(kOperators.size()) + 2; }));

    grid.setFocus();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form.Edit1()->hasFocus());
    EXPECT_EQ(form.Edit1()->selectedText(), form.Edit1()->text());

    press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), form.File1());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QTest::keyClick(&form, '?', Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), form.About1());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Item 12: a code hint too long for its line is shortened after a whole word
// (the comma before the cut goes), and the status bar shows it whole while a
// code field has the focus.
TEST_F(KeysWindowTest, ALongCodeHintIsShortenedAfterAWordAndShowsWholeInTheStatusBar) {
    const QFontMetrics metrics(form.codeHint->font());
    const auto upTo = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    const QString hint = QStringLiteral("Russia: MTS, Beeline");
    const struct {
        QString text;
        int width;
        QString shown;
    } cases[] = {
        {hint, upTo(hint), hint},
        {hint, upTo(QStringLiteral("Russia: MTS, Beel…")), QStringLiteral("Russia: MTS…")},
        {hint, upTo(QStringLiteral("Russia: MTS…")), QStringLiteral("Russia: MTS…")},
        {hint, upTo(QStringLiteral("Russia: MT…")), QStringLiteral("Russia…")},
        {QStringLiteral("Telecommunications"), upTo(QStringLiteral("Telecom…")),
         metrics.elidedText(QStringLiteral("Telecommunications"), Qt::ElideRight, upTo(QStringLiteral("Telecom…")))},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenAtWord(c.text, metrics, c.width), c.shown) << c.width;

    Open(kOperators);
    const QString xml = WriteTemp(dir, "providers.xml", R"(<serviceproviders format="2.0"><country code="ru">
<provider><name>Mobile TeleSystems Public Joint Stock Company</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
</country></serviceproviders>)");
    form.SetProviders(ProviderDatabase::Load(xml));
    Retype(form.Edit2(), "250");
    Retype(form.Edit3(), "01");
    const QString whole = form.codeHint->toolTip();
    ASSERT_TRUE(whole.startsWith("Russia: Mobile TeleSystems")) << whole.toStdString();
    const QString shown = form.codeHint->text();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString words = shown.chopped(1);
    EXPECT_TRUE(whole.startsWith(words)) << shown.toStdString();
    EXPECT_EQ(whole[words.size()], u' ') << "cut inside a word: " << shown.toStdString();
    EXPECT_LE(QFontMetrics(form.codeHint->font()).horizontalAdvance(shown), form.codeHint->width());
    EXPECT_EQ(form.StatusBar1()->Message(), whole);

    form.Edit1()->setFocus();  // away from the code fields: the bar's panels again
    EXPECT_EQ(form.StatusBar1()->Message(), "");
    form.Edit3()->setFocus();
    EXPECT_EQ(form.StatusBar1()->Message(), whole);
    form.Edit3()->clear();  // "Russia" fits
    EXPECT_EQ(form.codeHint->text(), "Russia");
    EXPECT_EQ(form.StatusBar1()->Message(), "");
}
