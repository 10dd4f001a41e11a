/*
 * Drives the main form through its menu actions, buttons and edits, then checks the widgets, the
 * recorded dialogs and the bytes on disk. A test queues its answers in dialogs before it triggers
 * an action, because the dialogs take them while the action runs, and reads the recorded requests
 * and messages afterwards. WindowTest starts with a shown form and no table; LoadedWindowTest
 * builds on it by opening a generated table of 30 entries and keeping its bytes to compare saves
 * with. Row 0 of the grid is the header, so a table of n entries gives a row count of n + 1.
 */
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/TableFile.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QWindow>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace testsupport;

namespace {

// One row of the expected start layout. left and top are compared with QWidget::pos(), which
// counts from the parent's corner, not from the form's.
struct ControlState {
    const char* name;
    int left, top, width, height;  // width/height 0: sized to its text
    const char* caption;
    // visible is the widget's own flag, compared with !isHidden(): a child that was not hidden
    // itself has true here even while its parent is hidden.
    bool visible, enabled;
};

// What a control shows: an "&" only underlines the letter after it.
QString CaptionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return QString(l->text()).remove(u'&');
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return QString(b->text()).remove(u'&');
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<TPanel*>(w)) return p->Caption();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    // Other kinds of widget have no caption. The null string returned here compares equal to the
    // "" in the layout table.
    return {};
}

// Base fixture: a fresh form without a table for each test, with scripted answers in place of a
// user at the dialogs.
class WindowTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so dialogs exists before form is
    // constructed and is still there while form is torn down.
    ScriptedDialogs dialogs;
    TForm1 form;
    // Destroyed first of the three, which removes the directory with the files the test wrote.
    QTemporaryDir dir;

    // Showing the form creates its native window; without that windowHandle() would be null and
    // the title checks could not run.
    void SetUp() override { form.show(); }

    // The answer has to be queued first, since trigger() runs the whole handler before it returns.
    // For the same reason callers can check the result straight after this call.
    void OpenAnswered(const QString& path) {
        dialogs.fileAnswers.push_back(path);
        form.Open1()->trigger();
    }

    // The state without a table. Tests check it at the start and again after a cancelled or failed
    // open, to show that the attempt left nothing half loaded.
    void ExpectEmptyState() {
        // isVisibleTo(&form) asks whether the widget would show if the form did, so the result
        // doesn't depend on the form itself being on screen.
        EXPECT_FALSE(form.StringGrid1()->isVisibleTo(&form));
        EXPECT_FALSE(form.RadioGroup1()->isVisibleTo(&form));
        EXPECT_TRUE(form.Label9()->isVisibleTo(&form));
        EXPECT_TRUE(form.FileItem(0)->isEnabled());
        EXPECT_FALSE(form.FileItem(1)->isEnabled());
        EXPECT_FALSE(form.FileItem(2)->isEnabled());
        EXPECT_FALSE(form.Button1()->isEnabled());
        EXPECT_FALSE(form.Button2()->isEnabled());
        EXPECT_EQ(form.StatusBar1()->Panels(0).Text, "");
        // The first panel is 50 wide while empty and 60 once a table is loaded and it reads
        // "Ready".
        EXPECT_EQ(form.StatusBar1()->Panels(0).Width, 50);
        EXPECT_EQ(form.StatusBar1()->Panels(1).Text, "");
    }
};

}  // namespace

TEST_F(WindowTest, StartsWithEveryControlInItsPlace) {
    // Fatal on purpose: the next line would dereference a null handle.
    ASSERT_TRUE(form.windowHandle());
    EXPECT_EQ(form.windowHandle()->title(), "Quennel by Dorvask");
    EXPECT_EQ(form.centralWidget()->size(), QSize(623, 506));
    // The numbers fit together: StringGrid1 is 487 high, StatusBar1 starts at 487 and is 19 high,
    // which gives the 506 of the central widget, and the bar's 623 is its full width.
    const ControlState controls[] = {
        {"Label9", 72, 56, 0, 0, "Use file from Motorola mobile: /a/plmn_text_table.bin ", true, true},
        {"StatusBar1", 0, 487, 623, 19, "", true, true},
        {"StringGrid1", 0, 0, 409, 487, "", false, true},
        {"Button2", 424, 256, 113, 25, "Delete selected string", true, false},
        {"GroupBox1", 416, 8, 201, 241, "New string", true, true},
        {"Label1", 8, 24, 0, 0, "Operator name:", true, true},
        {"Label2", 24, 56, 0, 0, "MCC-MNC", true, true},
        {"Label3", 32, 88, 0, 0, "Net band", true, true},
        {"Label4", 24, 120, 0, 0, "Europe/Asia: 900 or 1800", true, true},
        {"Label5", 24, 136, 0, 0, "Europe/Asia: 900 and 1800", true, false},
        {"Label6", 24, 152, 0, 0, "North America: 850 or 1900", true, false},
        {"Label7", 24, 168, 0, 0, "North America: 850 and 1900", true, false},
        {"Label8", 24, 184, 0, 0, "Europe/Asia and North America", true, false},
        {"Image1", 8, 120, 11, 11, "", true, true},
        {"Image5", 8, 184, 11, 11, "", true, true},
        {"Button1", 8, 208, 113, 25, "Add new string", true, false},
        {"Edit1", 88, 24, 105, 21, "???", true, true},
        {"Edit2", 88, 56, 49, 21, "999", true, true},
        {"Edit3", 144, 56, 49, 21, "01", true, true},
        {"ComboBox1", 88, 84, 49, 21, "0x01", true, true},
        {"RadioGroup1", 416, 288, 201, 105, "Sort as...", false, true},
        {"Panel1", 104, 208, 193, 73, "Sorting...", false, true},
        {"ProgressBar1", 16, 48, 161, 13, "", true, true},
    };
    for (const ControlState& c : controls) {
        // Looked up by object name, so renaming a widget breaks the lookup; the assertion then
        // stops the test before the null pointer is used.
        auto* w = form.findChild<QWidget*>(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->pos(), QPoint(c.left, c.top)) << c.name;
        // Text-sized labels vary with the font, so for them just the position is checked.
        if (c.width) {
            EXPECT_EQ(w->size(), QSize(c.width, c.height)) << c.name;
        }
        EXPECT_EQ(CaptionOf(w), c.caption) << c.name;
        EXPECT_EQ(!w->isHidden(), c.visible) << c.name;
        EXPECT_EQ(w->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(form.ComboBox1()->count(), 15);
    // The texts run one ahead of the index: index 0 shows "0x01" and index 14 shows "0x0F".
    EXPECT_EQ(form.ComboBox1()->itemText(14), "0x0F");
    EXPECT_EQ(form.ComboBox1()->ItemIndex(), 0);
    // Works on a copy, because replaceInStrings changes the list it is called on. The order
    // matters too: the sort tests click these choices by index, and 2 is the unsorted order.
    EXPECT_EQ(QStringList(form.RadioGroup1()->Items()).replaceInStrings("&", ""),
              (QStringList{"Operator name", "NCC-MNC", "Unsorted"}));
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 2);
    EXPECT_EQ(form.ProgressBar1()->minimum(), 0);
    EXPECT_EQ(form.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(form.StringGrid1()->RowCount(), 1);  // the header row, no entries
    EXPECT_EQ(form.StringGrid1()->DefaultRowHeight(), 14);

    // Here the "&" is part of the comparison, so a moved or lost mnemonic fails the test. The two
    // save items stay disabled until there is a table to write.
    const std::pair<const char*, bool> file[] = {{"&Open...", true}, {"&Save", false}, {"Save &as...", false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.FileItem(i)->text(), file[i].first);
        EXPECT_EQ(form.FileItem(i)->isEnabled(), file[i].second);
    }
    // The menu bar shows "File", "Edit", "View", "?"; mnemonics only underline a letter.
    QStringList shown;
    for (QAction* menu : form.MainMenu1()->actions()) shown << QString(menu->text()).remove(u'&');
    EXPECT_EQ(shown, (QStringList{"File", "Edit", "View", "?"}));
    EXPECT_EQ(form.File1()->title(), "&File");
    EXPECT_EQ(form.editMenu->title(), "&Edit");
    EXPECT_EQ(form.About2()->text(), "&About");
    EXPECT_EQ(form.Open1()->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(form.Save1()->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(form.Saveas1()->shortcut(), QKeySequence("Ctrl+Shift+S"));
    ExpectEmptyState();
}

// The band chooser keeps the form's 49 pixels and shows every band whole
// ("0x0C" too), with room for the line edit's margins and the cursor.
TEST_F(WindowTest, TheBandChooserShowsEveryBandWhole) {
    EXPECT_EQ(form.ComboBox1()->size(), QSize(49, 21));
    // lineEdit() is null for a combo box that isn't editable, so this test relies on the chooser
    // being an editable one.
    const QLineEdit* edit = form.ComboBox1()->lineEdit();
    // Takes off a margin of 2 pixels on each side and 1 pixel for the cursor: a contents width of
    // 40 would leave 35 for the text.
    const int room = edit->contentsRect().width() - 2 * 2 - 1;
    for (int i = 0; i < form.ComboBox1()->count(); ++i)
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(form.ComboBox1()->itemText(i)), room)
            << form.ComboBox1()->itemText(i).toStdString();
}

TEST_F(WindowTest, OpenSwitchesFromEmptyToLoaded) {
    const QString path = WriteTemp(dir, "plmn_text_table.bin", Encode(GeneratedTable(12)));
    OpenAnswered(path);

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& asked = dialogs.fileRequests[0];
    // The table's own name first; then every table name, so that copies and
    // the backup show ("plmn_text_table.orig.bin", "plmn_text_table.bin~").
    EXPECT_EQ(asked.filterLabels, (QStringList{"plmn_text_table.bin", "Tables, copies and backups", "All files"}));
    EXPECT_EQ(asked.filterPatterns, (QStringList{"plmn_text_table.bin", "plmn_text_table*.bin*", "*.*"}));
    // The converted pattern is anchored at both ends, so a match covers the whole name. For
    // "plmn_text_table.bin~" the first "*" matches nothing and the second takes the "~".
    const QRegularExpression tables(QRegularExpression::wildcardToRegularExpression(asked.filterPatterns[1]));
    for (const char* name : {"plmn_text_table.bin", "plmn_text_table.orig.bin", "plmn_text_table.bin~"})
        EXPECT_TRUE(tables.match(QLatin1String(name)).hasMatch()) << name;
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, "*.*");
    EXPECT_EQ(asked.defaultExt, "bin");

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.StringGrid1()->isVisibleTo(&form));
    EXPECT_TRUE(form.RadioGroup1()->isVisibleTo(&form));
    // 12 entries and the header row.
    EXPECT_EQ(form.StringGrid1()->RowCount(), 13);
    EXPECT_TRUE(form.FileItem(0)->isEnabled());
    EXPECT_TRUE(form.FileItem(1)->isEnabled());
    EXPECT_TRUE(form.FileItem(2)->isEnabled());
    EXPECT_TRUE(form.Button1()->isEnabled());
    EXPECT_TRUE(form.Button2()->isEnabled());
    EXPECT_EQ(form.StatusBar1()->Panels(0).Text, "Ready");
    EXPECT_EQ(form.StatusBar1()->Panels(0).Width, 60);
    EXPECT_EQ(form.StatusBar1()->Panels(1).Text, path);
}

TEST_F(WindowTest, CancelledOrFailedOpenChangesNothing) {
    // An empty optional stands for a dialog that the user cancelled.
    dialogs.fileAnswers.push_back(std::nullopt);
    form.Open1()->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectEmptyState();

    // The first record takes 8 bytes: the four numbers, the three letters of "ABC" and one more.
    // That is why the message below puts the start of record 2 at offset 8. Dropping the last byte
    // of the data cuts into that second record.
    const std::string good = Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}, {0x13, 0x00, 0x62, 0x0C, "XY"}});
    OpenAnswered(WriteTemp(dir, "cut.bin", good.substr(0, good.size() - 1)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Refers into dialogs.messages, so it is read before the next open adds another message.
    const MessageRequest& box = dialogs.messages[0];
    EXPECT_EQ(box.type, TMsgDlgType::mtError);
    EXPECT_EQ(box.buttons, mbOK);
    EXPECT_EQ(box.title, "Quennel");
    EXPECT_EQ(box.text, "Read beyond end of file: " + Shown(dir.filePath("cut.bin")) +
                            ". Record 2, which starts at byte offset 8, is cut off.");
    ExpectEmptyState();

    OpenAnswered(dir.filePath("missing.bin"));
    EXPECT_EQ(dialogs.LastMessage(), "File not found: " + Shown(dir.filePath("missing.bin")) + ".");
    ExpectEmptyState();

    // A later Open still works.
    OpenAnswered(WriteTemp(dir, "good.bin", good));
    EXPECT_EQ(form.StringGrid1()->RowCount(), 3);
    EXPECT_TRUE(form.StringGrid1()->isVisibleTo(&form));
}

#ifndef _WIN32
// Plain opening and reading would hang on both files: a FIFO blocks its reader until a writer
// comes, and /dev/zero has no end. The refusal therefore has to come before any read.
TEST_F(WindowTest, OpenRefusesWhatIsNotARegularFileAtOnce) {
    const QString fifo = dir.filePath("fifo.bin");
    // Mode 0600 lets the owner read and write the FIFO, so missing permission can't be the reason
    // for the refusal.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.bin");
    // A symbolic link, so the check has to follow it to the device, while the message still names
    // the link.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& path : {fifo, zero}) {
        {
            // The inner block limits the watchdog's life to the open; the checks after it don't
            // count towards the 20 seconds.
            const Watchdog watchdog(std::chrono::seconds(20), "opening " + path.toStdString());
            OpenAnswered(path);
        }
        EXPECT_EQ(dialogs.LastMessage(), QFileInfo(path).fileName() + " is not a regular file.");
        EXPECT_EQ(dialogs.messages.back().type, TMsgDlgType::mtError);
        ExpectEmptyState();
    }
    OpenAnswered(WriteTemp(dir, "good.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}})));
    EXPECT_EQ(form.StringGrid1()->RowCount(), 2);
}
#endif

TEST_F(WindowTest, AnExceptionInAHandlerIsShownAndTheWindowGoesOn) {
    // Thrown from inside the handler of Open, before a file is chosen. The hook stays set, which
    // doesn't disturb the About box further down.
    dialogs.beforeFileDialog = [] { throw std::runtime_error("Something broke"); };
    form.Open1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtError);
    // The thrown text had no full stop; it gets one on the way to the box.
    EXPECT_EQ(dialogs.messages[0].text, "Something broke.");
    EXPECT_EQ(dialogs.messages[0].title, "Quennel");

    form.About2()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(dialogs.messages[1].title, "Information");
    EXPECT_EQ(dialogs.messages[1].buttons, mbOK);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith("Quennel v1.2 for Motorola phones by Dorvask. Big thanks"));
    // Where the code list comes from, and its licences.
    for (const char* credit : {"mcc-mnc-list", "MIT", "Wikipedia", "CC BY-SA"})
        EXPECT_TRUE(dialogs.messages[1].text.contains(QLatin1StringView(credit))) << credit;
    // The program's own licence in words on a line of its own, and where faults go.
    EXPECT_TRUE(dialogs.messages[1].text.contains("\nLicence: GNU GPL 3 or later. "));
    EXPECT_FALSE(dialogs.messages[1].text.contains("SPDX"));
    EXPECT_TRUE(dialogs.messages[1].text.contains("Report a fault: https://github.com/dorvask/quennel/issues"));
}

TEST_F(WindowTest, ErrorTextGetsAFullStopOnlyAfterCharactersAboveIt) {
    // The last character decides, by its code compared with that of "." (0x2E). "l" (0x6C) and "2"
    // (0x32) lie above it and get a full stop; "." itself and "-" (0x2D) don't, and empty text
    // stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Disk full", "Disk full."},
        {"I/O error 32", "I/O error 32."},
        {"Done.", "Done."},
        {"Odd -", "Odd -"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Application::ExceptionText(in), out);
}

TEST_F(WindowTest, ResizingStretchesOnlyTheGridAndTheStatusBar) {
    OpenAnswered(WriteTemp(dir, "t.bin", Encode(GeneratedTable(5))));
    // Keyed by object name, so the direct children need distinct names; two with the same name
    // would share one entry and be compared with the wrong rectangle.
    std::map<QString, QRect> before;
    for (QWidget* w : form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before[w->objectName()] = w->geometry();
    form.resize(form.width() + 100, form.height() + 80);
    // Lets pending resize and layout events run, so that the geometry read below is the final one.
    QCoreApplication::processEvents();
    for (QWidget* w : form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect was = before[w->objectName()];
        if (w == form.StringGrid1()) {
            // From the designed size, the height goes from 487 to 567 while the width stays 409.
            EXPECT_EQ(w->geometry(), QRect(0, 0, 409, was.height() + 80));
        } else if (w == form.StatusBar1()) {
            // The bar moves down with the bottom edge, 487 to 567, and widens from 623 to 723; its
            // height stays 19.
            EXPECT_EQ(w->geometry(), QRect(0, was.top() + 80, was.width() + 100, 19));
        } else {
            EXPECT_EQ(w->geometry(), was) << w->objectName().toStdString();
        }
    }
}

namespace {

// Fixture for tests that need a table. The base SetUp has to run first, so that the form is shown
// before Open is triggered.
class LoadedWindowTest : public WindowTest {
protected:
    // The exact bytes of the opened file. Saves are compared with these, alone or with the added
    // record behind them.
    std::string original;
    QString path;

    void SetUp() override {
        WindowTest::SetUp();
        original = Encode(GeneratedTable(30));
        path = WriteTemp(dir, "plmn_text_table.bin", original);
        OpenAnswered(path);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // table that didn't load.
        ASSERT_TRUE(dialogs.messages.empty());
    }

    void AddDefaultEntry() {
        form.Button1()->click();
        ASSERT_EQ(form.StringGrid1()->Cells(colName, form.StringGrid1()->RowCount() - 1), "???");
    }
};

}  // namespace

TEST_F(LoadedWindowTest, SortThenSaveWritesTheOriginalOrder) {
    // Each save puts the choice back to 2, so the second round starts from the unsorted order as
    // well.
    for (int choice : {0, 1}) {
        form.RadioGroup1()->Button(choice)->click();
        EXPECT_EQ(form.RadioGroup1()->ItemIndex(), choice);
        // In file order the first two rows are numbered "1" and "2", which join to "12". Any other
        // result shows that the sort moved entries.
        EXPECT_NE(form.StringGrid1()->Cells(colNumber, 1) + form.StringGrid1()->Cells(colNumber, 2), "12");
        EXPECT_EQ(form.ProgressBar1()->Position(), 100);
        EXPECT_FALSE(form.Panel1()->isVisible());
        EXPECT_EQ(form.StatusBar1()->Panels(0).Text, "Ready");
        EXPECT_FALSE(form.Modified());  // a new order alone is no change to the table

        // Empties the file first, so that finding the original bytes afterwards proves that the
        // save wrote them, and not that it was skipped.
        WriteTemp(dir, "plmn_text_table.bin", "");
        form.Save1()->trigger();
        EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 2);
        EXPECT_EQ(ReadAll(path), original);
    }
    dialogs.ForgetDiskChangeQuestions();  // the file was emptied behind the window's back
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadedWindowTest, SaveAsAsksBeforeReplacingAndLeavesTheCurrentFileAlone) {
    AddDefaultEntry();
    // Sorted by name before saving, so the comparisons below also show that a copy is written in
    // the table's order and not in the displayed one.
    form.RadioGroup1()->Button(0)->click();
    const QString other = dir.filePath("copy.bin");

    dialogs.fileAnswers.push_back(std::nullopt);  // cancelled: nothing happens, the order stays
    form.Saveas1()->trigger();
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 0);
    EXPECT_FALSE(QFile::exists(other));

    dialogs.fileAnswers.push_back(other);
    form.Saveas1()->trigger();
    EXPECT_TRUE(dialogs.messages.empty());  // a new file needs no question
    const std::string withAdded = ReadAll(other);
    // The new entry follows the original records. 999 and 01 become 0x99, 0xF9, 0x10: digits are
    // stored in swapped pairs, and the F fills the place of a third MNC digit.
    EXPECT_EQ(withAdded, original + Encode({{0x99, 0xF9, 0x10, 0x01, "???"}}));
    EXPECT_EQ(dialogs.fileRequests.back().kind, FileDialogRequest::Kind::Save);
    EXPECT_TRUE(dialogs.fileRequests.back().filterPatterns.isEmpty());
    EXPECT_TRUE(dialogs.fileRequests.back().defaultExt.isEmpty());
    EXPECT_EQ(form.StatusBar1()->Panels(1).Text, path);
    EXPECT_TRUE(form.Modified());  // the opened file has not got the changes
    EXPECT_EQ(ReadAll(path), original);

    // Replacing an existing file: "No" (what Enter gives) writes nothing and
    // goes back to the dialog, with that name in it; cancelling it ends there.
    WriteTemp(dir, "copy.bin", "keep");
    // Earlier requests remain in the list, so the new ones are counted from here: the first choice
    // of a name and the dialog that "No" brings back make two.
    const std::size_t asked = dialogs.fileRequests.size();
    dialogs.fileAnswers.push_back(other);
    dialogs.fileAnswers.push_back(std::nullopt);
    dialogs.messageAnswers.push_back(mrNo);
    form.Saveas1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(dialogs.messages[0].buttons, mbYes | mbNo);
    EXPECT_EQ(dialogs.messages[0].defaultButton, mbNo);
    EXPECT_TRUE(dialogs.messages[0].text.contains("copy.bin"));
    ASSERT_EQ(dialogs.fileRequests.size(), asked + 2);
    EXPECT_EQ(dialogs.fileRequests.back().fileName, other);
    EXPECT_EQ(ReadAll(other), "keep");

    // ... and another name chosen there is written.
    const QString third = dir.filePath("third.bin");
    // Three answers for one trigger: the existing name, "No" to replacing it, then the new name.
    // File and message answers sit in separate queues, each in the order it is used.
    dialogs.fileAnswers.push_back(other);
    dialogs.fileAnswers.push_back(third);
    dialogs.messageAnswers.push_back(mrNo);
    form.Saveas1()->trigger();
    EXPECT_EQ(ReadAll(other), "keep");
    EXPECT_EQ(ReadAll(third), withAdded);
    dialogs.messages.clear();

    dialogs.fileAnswers.push_back(other);
    dialogs.messageAnswers.push_back(mrYes);
    form.Saveas1()->trigger();
    EXPECT_EQ(ReadAll(other), withAdded);

    // Save still writes to the file that was opened.
    form.Save1()->trigger();
    EXPECT_EQ(ReadAll(path), withAdded);
    EXPECT_FALSE(form.Modified());

    // Save as onto the opened file itself brings it up to date too.
    form.Edit3()->setText("02");
    form.Button1()->click();
    ASSERT_TRUE(form.Modified());
    dialogs.fileAnswers.push_back(path);
    dialogs.messageAnswers.push_back(mrYes);
    form.Saveas1()->trigger();
    EXPECT_FALSE(form.Modified());
}

TEST_F(LoadedWindowTest, AFailedSaveKeepsTheFileAndSaysWhy) {
    AddDefaultEntry();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        QString expected;
    };
    // Order matters, because the cases share one form: the overlong name from the first is still
    // in row 3 until the second sets it to "Fine". Otherwise the second save would fail on the
    // name and not on the file.
    const Case cases[] = {
        {"a name longer than a record holds", [&] { form.StringGrid1()->SetCells(colName, 3, std::string(256, 'x')); },
         "Entry 3 (row 3) can't be saved"},
        {"read-only file",
         [&] {
             form.StringGrid1()->SetCells(colName, 3, "Fine");
             QFile::setPermissions(path, QFileDevice::ReadOwner);
         },
         "File access denied while saving "},
    };
    for (const Case& c : cases) {
        c.breakIt();
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mrNo);  // a read-only file: no Save as
        form.Save1()->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(c.expected)) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(ReadAll(path), original) << c.what;
        // The changes still count as unsaved after a failure, so the user can try again and
        // closing still asks.
        EXPECT_TRUE(form.Modified()) << c.what;
    }
}

TEST_F(LoadedWindowTest, ChangesMarkTheWindowAndClosingAsksAboutThem) {
    EXPECT_EQ(form.windowHandle()->title(), "plmn_text_table.bin - Quennel by Dorvask");
    EXPECT_TRUE(form.close());  // nothing changed: closes at once
    EXPECT_TRUE(dialogs.messages.empty());
    // close() merely hides the form; the object and its table live on in the fixture, so it can be
    // shown again and used further.
    form.show();

    AddDefaultEntry();
    EXPECT_TRUE(form.Modified());
    EXPECT_EQ(form.windowHandle()->title(), "plmn_text_table.bin - Quennel by Dorvask*");

    dialogs.messageAnswers.push_back(mrCancel);
    // close() returns false when the form refuses, here because of Cancel.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].buttons, mbSave | mbDiscard | mbCancel);
    EXPECT_EQ(ReadAll(path), original);

    // Save that fails keeps the window open.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Two answers for one close: Save for the question about changes, then No when the failed save
    // offers another name.
    dialogs.messageAnswers.push_back(mrSave);
    dialogs.messageAnswers.push_back(mrNo);  // no Save as
    EXPECT_FALSE(form.close());
    EXPECT_EQ(dialogs.LastMessage().toStdString(),
              ("File access denied while saving " + Shown(path) +
               ".\nThe file is read-only.\n\nSave the table under another name with Save as?")
                  .toStdString());
    // Makes the file writable again, so that the same Save answer succeeds this time.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    dialogs.messageAnswers.push_back(mrSave);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(ReadAll(path), original + Encode({{0x99, 0xF9, 0x10, 0x01, "???"}}));

    form.show();
    // Selects the first entry for the delete, so that there is a change to discard; the file must
    // still hold the bytes of the last save.
    form.StringGrid1()->SetCurrent(colName, 1);
    form.Button2()->click();
    EXPECT_TRUE(form.Modified());
    dialogs.messageAnswers.push_back(mrDiscard);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(ReadAll(path), original + Encode({{0x99, 0xF9, 0x10, 0x01, "???"}}));
}

TEST_F(LoadedWindowTest, AddRefusalsAreShownAsInformation) {
    // Two digits where three are needed: the entry is refused, the row count stays at 31 and the
    // table counts as unchanged.
    form.Edit2()->setText("25");
    form.Button1()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(dialogs.messages[0].title, "Information");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("MCC error"));
    EXPECT_EQ(form.StringGrid1()->RowCount(), 31);
    EXPECT_FALSE(form.Modified());

    form.Edit2()->setText("999");
    form.Button1()->click();
    // The first click adds entry 31, and this one finds the same code there. One new row makes 32
    // with the header.
    form.Button1()->click();
    EXPECT_EQ(dialogs.LastMessage(), "MCC-MNC code error: Found double at strign 31 ???");
    EXPECT_EQ(form.StringGrid1()->RowCount(), 32);
}

TEST_F(LoadedWindowTest, AfterOpenTheFirstEntryIsTheSelectedRowThatDeleteActsOn) {
    EntryGrid& grid = *form.StringGrid1();
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), colName);
    EXPECT_EQ(grid.Selection().Top, 1);
    // Taken before the delete, to show that the second entry moves up into row 1 and is renumbered
    // from 2 to 1.
    const std::string second = grid.Cells(colName, 2);
    form.Button2()->click();
    EXPECT_EQ(grid.RowCount(), 30);
    EXPECT_EQ(grid.Cells(colName, 1), second);
    EXPECT_EQ(grid.Cells(colNumber, 1), "1");
}

// Needs no form, as FitIntoArea works on plain rectangles.
TEST(FitIntoArea, KeepsWhatFitsMovesAndShrinksOnlyAsNeeded) {
    const QRect area(0, 0, 640, 512);  // a 1280 x 1024 screen at a scale factor of 2
    struct Case {
        const char* what;
        QRect frame, expected;
    };
    // In the second case 204 + 631 = 835 passes the right edge at 640, so the frame moves left to
    // 640 - 631 = 9. Its height of 552 exceeds 512, so it shrinks to 512 and starts at 0.
    const Case cases[] = {
        {"fits", {204, 126, 400, 300}, {204, 126, 400, 300}},
        {"off the right and bottom", {204, 126, 631, 552}, {9, 0, 631, 512}},
        {"off the left and top", {-50, -20, 300, 200}, {0, 0, 300, 200}},
        {"larger than the area", {100, 100, 900, 700}, {0, 0, 640, 512}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.frame, area), c.expected) << c.what;
    // An area that doesn't start at the origin: the corner (10, 20) moves to (100, 50), and the
    // size stays because it fits.
    EXPECT_EQ(FitIntoArea({10, 20, 300, 200}, QRect(100, 50, 400, 400)), QRect(100, 50, 300, 200));
}

TEST_F(WindowTest, TheWindowLiesOnTheScreen) {
    // The available area leaves out space the desktop reserves, such as a task bar, and
    // frameGeometry() includes the title bar and borders.
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form.frameGeometry()));
    EXPECT_EQ(form.centralWidget()->size(), QSize(623, 506));  // small enough to keep its designed size
}

TEST_F(LoadedWindowTest, ColumnsWiderThanTheGridCanBeScrolledTo) {
    EntryGrid& grid = *form.StringGrid1();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    // 400 for one column, together with the others, is more than the grid's width of 409.
    grid.SetColWidths(colName, 400);
    // The scroll bar may appear only after further events, so this runs the event loop until it
    // does, for at most 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&grid] { return grid.horizontalScrollBar()->isVisible(); }, 2000));
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
}

TEST_F(LoadedWindowTest, TheRefusalTipCoversNoInputAndTakesNoClick) {
    form.Edit1()->setFocus();
    // Puts the cursor at the end without selecting, so the typed letter would be appended and not
    // replace the text.
    form.Edit1()->end(false);
    TypeText(form.Edit1(), QString::fromUtf8("é"));
    ASSERT_NE(form.RefusalTip(), nullptr);
    ASSERT_TRUE(form.RefusalTip()->isVisible());
    EXPECT_TRUE(form.RefusalTip()->text().contains("U+00E9"));
    // Tip and inputs can have different parents, so both are mapped to the form's coordinates
    // before they are compared.
    const QRect tip(form.RefusalTip()->mapTo(&form, QPoint(0, 0)), form.RefusalTip()->size());
    for (QWidget* input :
         std::initializer_list<QWidget*>{form.Edit1(), form.Edit2(), form.Edit3(), form.ComboBox1(), form.Button1(),
                                         form.Button2(), form.StringGrid1(), form.RadioGroup1()}) {
        const QRect at(input->mapTo(&form, QPoint(0, 0)), input->size());
        EXPECT_FALSE(tip.intersects(at)) << input->objectName().toStdString();
    }
    EXPECT_TRUE(form.rect().contains(tip));
    // A click where the tip stands goes through to what lies under it.
    EXPECT_NE(form.childAt(tip.center()), form.RefusalTip());
}
