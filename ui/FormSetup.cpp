// The form made ready: its controls, their look and the file dialogs, its
// events wired to the handlers, its place on the screen.
#include "ui/Unit1.h"

#include "platform/Application.h"
#include "ui/CodeHints.h"
#include "ui/CsvCommands.h"
#include "ui/EntryCommands.h"
#include "ui/EntryGrid.h"
#include "ui/FindControl.h"
#include "ui/GridSelection.h"
#include "ui/KeyRouting.h"
#include "ui/NameInput.h"
#include "ui/OperatorNameCompleter.h"
#include "ui/ReplaceControl.h"

#include <QPointer>
#include <QScreen>
#include <QShortcut>

static void InitFormResources() { Q_INIT_RESOURCE(Unit1); }

void TForm1::SetUpForm() {
    InitFormResources();  // the form's pictures live in the static core library
    // MS Sans Serif at 8 points where the system has it, else a face of the
    // same widths, so that every caption fits where the form puts it.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setPixelSize(11);
    setFont(font);
    setupUi(this);
    // The sort choices in the user's language, each with its Alt key, the form's choice kept.
    const int sortChoice = RadioGroup1->ItemIndex();
    RadioGroup1->setItems({tr("Ope&rator name"), tr("N&CC-MNC"), tr("&Unsorted")});
    RadioGroup1->SetItemIndex(sortChoice);
    for (TLabel* label : findChildren<TLabel*>()) label->adjustSize();

    // The client area is 623 x 506 below the menu; the frame sits at 204, 126.
    resize(623, 506 + MainMenu1->sizeHint().height());
    move(204, 126);
    // No smaller than the controls need: the right-hand controls keep their
    // places (with the designed 6-pixel margin), and the status bar stays
    // below the "Sort as..." group instead of running over it.
    QRect used;
    for (QWidget* control : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(RadioGroup1),
                             static_cast<QWidget*>(Button2), static_cast<QWidget*>(Label9)})
        used |= control->geometry();
    ClientArea->setMinimumSize(used.right() + 1 + 6, used.bottom() + 1 + 4 + StatusBar1->height());

    // The table's own name first; then every name a table goes by, so that a
    // copy (plmn_text_table.orig.bin) and the backup (plmn_text_table.bin~) show.
    const QString tableFilter = QStringLiteral("plmn_text_table.bin|plmn_text_table.bin|") +
                                tr("Tables, copies and backups") + QStringLiteral("|plmn_text_table*.bin*|") +
                                tr("All files") + QStringLiteral("|*.*");
    OpenDialog1.SetFilter(tableFilter);
    OpenDialog1.FilterIndex = 1;
    OpenDialog1.FileName = QStringLiteral("*.*");
    OpenDialog1.DefaultExt = QStringLiteral("bin");
    compareOpenDialog.SetFilter(tableFilter);
    compareOpenDialog.FilterIndex = 3;  // the other table is often a copy under a name of its own
    compareOpenDialog.DefaultExt = QStringLiteral("bin");
    compareOpenDialog.Title = tr("Compare with another table");
}

void TForm1::WireEvents() {
    auto guard = [this](std::function<void()> handler) { return Application::Guarded(this, std::move(handler)); };
    auto onTriggered = [this, guard](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, guard([this, handler] { (this->*handler)(); }));
    };
    onTriggered(Open1, &TForm1::Open1Click);
    onTriggered(Save1, &TForm1::Save1Click);
    onTriggered(Saveas1, &TForm1::Saveas1Click);
    onTriggered(About2, &TForm1::About2Click);
    connect(RadioGroup1, &TRadioGroup::Click, this, guard([this] { RadioGroup1Click(); }));
    connect(Button1, &QPushButton::clicked, this, guard([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guard([this] { Button2Click(); }));
    connect(ComboBox1, &TComboBox::Change, this, guard([this] { ComboBox1Change(); }));
    connect(StringGrid1, &TStringGrid::Click, this, guard([this] { endd(); }));
    connect(StringGrid1, &TStringGrid::DblClick, this, guard([this] { Cloc(); }));
    connect(StringGrid1, &TStringGrid::SetEditText, this, [this](int col, int row, const std::string& value) {
        Application::Guarded(this, [&] { Onset(col, row, value); })();
    });
    connect(StringGrid1, &TStringGrid::DrawCell, this,
            [this](QPainter& canvas, int col, int row, const QRect& rect) { OnDrawCell(canvas, col, row, rect); });
    // In-place editing reaches the operator name only.
    StringGrid1->SetEditableColumns({colName});
    // A dragged row and a name edited in place show in the grid already.
    connect(StringGrid1, &TStringGrid::RowMoved, this,
            [this](int from, int to) { Push(new MoveEntryStep(StringGrid1->Model(), from, to), false); });
    connect(StringGrid1, &TStringGrid::EditFinished, this, [this](int, int row, const std::string& before) {
        // The edit showed as it was typed; the step makes it again from the name before.
        EntryModel& model = StringGrid1->Model();
        std::string after = model.Cells(colName, row);
        model.SetName(row, before);
        Push(new RenameEntryStep(model, row, std::move(after)), false);
    });
    connect(StringGrid1, &TStringGrid::EditorCreated, this, [this](QLineEdit* input, int, int) {
        connect(LimitNameInput(*input, TablePage()), &NameValidator::Refused, input,
                [this, input](const QString& why) { TellRefusedName(input, why); });
    });

    connect(deleteEntryAction, &QAction::triggered, this, guard([this] { Button2Click(); }));
    connect(closeAction, &QAction::triggered, this, guard([this] { CloseTable(); }));
    connect(exportCsvAction, &QAction::triggered, this, guard([this] { csv_->Export(document_->Path()); }));
    connect(importCsvAction, &QAction::triggered, this, guard([this] { csv_->Import(); }));
    connect(compareAction, &QAction::triggered, this, guard([this] { CompareWithClick(); }));
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(findAction, &QAction::triggered, this, [this] { find_->Open(); });
    connect(findNextAction, &QAction::triggered, this, guard([this] { find_->Step(+1); }));
    connect(findPreviousAction, &QAction::triggered, this, guard([this] { find_->Step(-1); }));
    connect(editEntryAction, &QAction::triggered, this, guard([this] { commands_->Edit(); }));
    connect(nextProblemAction, &QAction::triggered, this, guard([this] { NextProblem(); }));
    connect(shortcutsAction, &QAction::triggered, this, guard([this] { ShowShortcuts(); }));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowGridMenu(at); });

    connect(StringGrid1, &TStringGrid::CurrentRowChanged, this, [this] {
        find_->UpdateCount();
        hints_->ShowCurrentMark();
    });
    // Once a message goes, the current row's mark shows again.
    connect(StatusBar1, &TStatusBar::MessageChanged, this, [this](const QString& text) {
        if (text.isEmpty()) hints_->ShowCurrentMark();
    });
    FollowSteps(*undoStack, *StringGrid1, [this] { return !commands_->Following(); });
    connect(undoStack, &QUndoStack::indexChanged, this, [this, last = std::make_shared<int>(0)](int index) {
        hints_->UpdateMarksAfter(StepThatRan(*undoStack, std::exchange(*last, index), index));
        find_->UpdateCount();
        hints_->ShowCurrentMark();
        if (compareDialog_) compareDialog_->Refresh();
    });
    connect(hints_, &CodeHints::ProvidersSet, this, [this] {
        find_->Reapply();  // a country's name may find more now
        emit providersReady();
    });
    StringGrid1->Model().CellToolTip = [this](int col, int row) {
        return WithRecordBytes(hints_->CodeToolTip(col, row), StringGrid1->Model(), row);
    };
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(Edit3)})
        connect(field, &QLineEdit::textChanged, this, [this] { hints_->UpdateCodeHint(); });

    // F10 opens the first menu, as in other desktop programs; Ctrl+N goes to
    // the first field of the "New string" group.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(MainMenu1->actions().value(0)); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this), &QShortcut::activated, this, [this] {
        Edit1->setFocus(Qt::ShortcutFocusReason);
        Edit1->selectAll();
    });

    auto* keys = new KeyRouting(this, StringGrid1, undoAction, redoAction);
    connect(keys, &KeyRouting::gridMenuRequested, this, [this] { ShowGridMenuForCurrentRow(); });
    connect(keys, &KeyRouting::nameEditRequested, this, guard([this] { EditCurrentName(); }));
    keys->WatchField(ComboBox1);  // the combo box has the focus, not its line edit
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2),
                             static_cast<QLineEdit*>(Edit3), ComboBox1->lineEdit()}) {
        // Ctrl+Z in a "New string" field with nothing of its own to undo undoes a table step.
        keys->WatchField(field);
        // Enter in a field of the "New string" group adds the entry, as the button does.
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (Button1->isEnabled()) Button1->click();
        });
    }

    // The name fields offer the names the database knows for the code typed beside them.
    // Through a guarded pointer, as the name inputs ask for the code page: a field may ask on its way out.
    const auto operatorNames = [hints = QPointer<CodeHints>(hints_)](const QString& code) {
        return hints ? hints->Providers().OperatorsOf(code.toStdString()) : QStringList();
    };
    new OperatorNameCompleter(Edit1, Edit2, Edit3, operatorNames, TablePage());
    commands_->OperatorNames = operatorNames;
    connect(replaceAction, &QAction::triggered, this, [this] { find_->Open(true); });
    connect(findBar, &FindBar::Replace, this, guard([this] { replace_->ReplaceNext(); }));
    connect(findBar, &FindBar::ReplaceAll, this, guard([this] { replace_->ReplaceAll(); }));
    connect(goToAction, &QAction::triggered, this, guard([this] { GoToEntryClick(); }));
}

void TForm1::PlaceOnScreen() {
    const QScreen* where = screen();
    if (!where) return;
    const QRect frame = frameGeometry();
    const QSize margins = frame.size() - geometry().size();
    const QRect fitted = FitIntoArea(frame, where->availableGeometry());
    if (fitted == frame) return;
    resize(fitted.size() - margins);
    move(fitted.topLeft());
}
