// Edit > Replace (Ctrl+H) and Edit > Go to entry (Ctrl+G) through the window,
// with keys and clicks as a user gives them.
#include "OpenWindow.h"
#include "ui/GoToDialog.h"
#include "ui/ProblemsDialog.h"
#include "ui/ShortcutsDialog.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const std::string kLong = std::string(250, 'W') + "MTS";  // 253 bytes

// MTS 250-01, MegaFon 250-02, mts mobile 250-99, T-Mobile 310-260, WW...MTS 255-03.
const std::vector<Rec> kOperators = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},      {0x52, 0xF0, 0x20, 0x03, "MegaFon"}, {0x52, 0xF0, 0x99, 0x0C, "mts mobile"},
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"}, {0x52, 0xF5, 0x30, 0x13, kLong},
};

class ReplaceWindowTest : public OpenWindowTest {
public:
    FindBar& bar = *form.findBar;

    void SetUp() override { OpenWindow(kOperators); }

    // A key with modifiers to the widget with the focus, as the keyboard sends it.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static void Type(const QString& text) { TypeText(QApplication::focusWidget(), text); }

    std::string Saved() {
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(path);
    }
    QString StepName() const { return form.undoAction->text(); }
};

}  // namespace

TEST_F(ReplaceWindowTest, ReplaceAllIsOneStepAndLeavesANameTooLong) {
    grid.setFocus();
    Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(bar.Replacing());
    EXPECT_EQ(QApplication::focusWidget(), bar.field);
    Type("MTS");
    EXPECT_EQ(grid.ShownRows(), (std::vector<int>{1, 3, 5}));  // any case
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar.replaceField);
    Type("MTS Russia");
    Key(Qt::Key_Return, Qt::ControlModifier);

    std::vector<Rec> replaced = kOperators;
    replaced[0].name = "MTS Russia";
    replaced[2].name = "MTS Russia mobile";
    EXPECT_EQ(GridToBytes(grid), Encode(replaced));
    EXPECT_EQ(form.StatusBar1()->Message(), "Replaced in 2 names; 1 left: too long");
    EXPECT_EQ(form.undoStack->count(), 1);
    EXPECT_EQ(StepName(), "&Undo Replace in 2 names");
    // The name left alone is listed with the reason.
    auto* problems = form.findChild<ProblemsDialog*>();
    ASSERT_NE(problems, nullptr);
    ASSERT_EQ(problems->list->count(), 1);
    EXPECT_EQ(problems->list->item(0)->text(),
              QString::fromStdString("255-03 " + kLong) +
                  ": Operator name error: the name is 260 bytes long; a name holds at most 255.");
    problems->closeButton->click();

    // One undo gives back every name; redo replaces them again; Save writes them.
    grid.setFocus();  // in the replacement Ctrl+Z undoes its typing
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GridToBytes(grid), Encode(kOperators));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(GridToBytes(grid), Encode(replaced));
    EXPECT_EQ(Saved(), Encode(replaced));

    // Ctrl+F opens the find alone; Escape closes it and every row shows.
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.Replacing());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(grid.ShownRowCount(), 5);
}

TEST_F(ReplaceWindowTest, ReplaceStepsThroughTheMatchesWithCapturesAndSaysWhatItCannotDo) {
    grid.setFocus();
    Key(Qt::Key_H, Qt::ControlModifier);
    QTest::mouseClick(bar.regexOption, Qt::LeftButton, {}, bar.regexOption->rect().center());
    ASSERT_TRUE(bar.regexOption->isChecked());
    bar.field->setFocus();
    Type("^(m\\w+)");
    EXPECT_EQ(grid.ShownRows(), (std::vector<int>{1, 2, 3}));  // names only, any case
    ASSERT_EQ(grid.Row(), 1);
    bar.replaceField->setFocus();
    Type("\\1 RU");

    // The button replaces in the current row's name and moves on to the next match.
    QTest::mouseClick(bar.replaceButton, Qt::LeftButton);
    EXPECT_EQ(grid.Cells(colName, 1), "MTS RU");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(form.StatusBar1()->Message(), "Replaced in 1 name: 250-01 MTS");
    bar.replaceField->setFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    std::vector<Rec> replaced = kOperators;
    replaced[0].name = "MTS RU";
    replaced[1].name = "MegaFon RU";
    replaced[2].name = "mts RU mobile";
    EXPECT_EQ(GridToBytes(grid), Encode(replaced));
    EXPECT_EQ(grid.Row(), 1);  // round to the first match again
    EXPECT_EQ(form.undoStack->count(), 3);
    EXPECT_EQ(StepName(), "&Undo Replace in 1 name");

    // A character the code page lacks: the name stays, and the status line says why.
    bar.replaceField->selectAll();
    Type(QString::fromUtf8("\\1 \xe6\xbc\xa2"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith(
        "250-01 MTS RU left as it is: Operator name error: \"\xe6\xbc\xa2\" (U+6F22) is not in the table's code page"))
        << form.StatusBar1()->Message().toStdString();
    EXPECT_EQ(GridToBytes(grid), Encode(replaced));
    EXPECT_EQ(form.undoStack->count(), 3);

    // An expression that is not valid finds nothing and replaces nothing.
    bar.field->setFocus();
    bar.field->selectAll();
    Type("(m");
    EXPECT_EQ(bar.count->text(), "Not valid");
    bar.replaceField->setFocus();
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith("The regular expression is not valid:"))
        << form.StatusBar1()->Message().toStdString();
    EXPECT_EQ(form.undoStack->count(), 3);

    // With Match case, "mts" is the small letters' only.
    QTest::mouseClick(bar.caseOption, Qt::LeftButton, {}, bar.caseOption->rect().center());
    bar.field->setFocus();
    bar.field->selectAll();
    Type("mts");
    EXPECT_EQ(grid.ShownRows(), std::vector<int>{3});

    grid.setFocus();
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GridToBytes(grid), Encode(kOperators));
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Saved(), Encode(replaced));
}

TEST_F(ReplaceWindowTest, GoToEntryByNumberOrCodeShowsARowTheFindHid) {
    // Types `text` and Enter into the Go to dialog once it is up; returns what it says.
    const auto goTo = [this](const QStringList& texts) {
        QStringList said;
        bool asked = false;
        QTimer::singleShot(0, &form, [&] {
            auto* dialog = form.findChild<GoToDialog*>();
            ASSERT_NE(dialog, nullptr);
            asked = true;
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
            for (const QString& text : texts) {
                dialog->field->selectAll();
                TypeText(dialog->field, text);
                QTest::keyClick(dialog->field, Qt::Key_Return);
                said << (dialog->isVisible() ? dialog->problem->text() : QString());
            }
            if (dialog->isVisible()) QTest::keyClick(dialog->field, Qt::Key_Escape);
        });
        grid.setFocus();
        Key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(asked);
        // No window manager gives the window back its activation once the dialog is gone.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return said;
    };
    EXPECT_EQ(goTo({"4"}), QStringList{""});
    EXPECT_EQ(grid.Row(), 4);
    // Unknown texts are said and nothing moves; the dialog stays for another try.
    EXPECT_EQ(goTo({"9", "250-77", "M"}),
              (QStringList{"There is no entry 9: the entries are numbered 1 to 5.", "No entry has the code 250-77.",
                           "\"M\" is neither an entry number nor an MCC-MNC code."}));
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(goTo({"x", "25002"}), (QStringList{"\"x\" is neither an entry number nor an MCC-MNC code.", ""}));
    EXPECT_EQ(grid.Row(), 2);

    // A row the find hides: the find closes, and the status line says so.
    Key(Qt::Key_F, Qt::ControlModifier);
    Type("250");
    EXPECT_EQ(grid.ShownRowCount(), 3);
    EXPECT_EQ(goTo({"310-260"}), QStringList{""});
    EXPECT_FALSE(form.findBar->isVisible());
    EXPECT_EQ(grid.ShownRowCount(), 5);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Cells(colName, grid.Row()), "T-Mobile");
    EXPECT_EQ(form.StatusBar1()->Message(), "The find hid entry 4: it was closed to show every row.");
    // Sorted, a number still names its entry.
    form.RadioGroup1()->Button(0)->click();  // by name: MegaFon, MTS, mts mobile, T-Mobile, WW...
    EXPECT_EQ(goTo({"1"}), QStringList{""});
    EXPECT_EQ(grid.Cells(colName, grid.Row()), "MTS");
    EXPECT_EQ(form.undoStack->count(), 0);
}

TEST_F(ReplaceWindowTest, TheShortcutListShowsReplaceAndGoTo) {
    form.shortcutsAction->trigger();
    auto* shortcuts = form.findChild<ShortcutsDialog*>();
    ASSERT_NE(shortcuts, nullptr);
    const auto lines = shortcuts->Lines();
    for (const auto& [item, keys] : {std::pair{"Edit > Replace...", "Ctrl+H"}, {"Edit > Go to entry...", "Ctrl+G"}})
        EXPECT_TRUE(lines.contains({item, QKeySequence(keys).toString(QKeySequence::NativeText)})) << item;
}
