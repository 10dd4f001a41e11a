#include "ui/Unit1.h"

#include "ui/PhoneMenu.h"

#include "platform/Application.h"
#include "platform/RtlFile.h"
#include "platform/Settings.h"
#include "table/CodePageChoice.h"
#include "table/Compare.h"
#include "table/EntryLocating.h"
#include "table/FileErrorText.h"
#include "table/Sorting.h"
#include "table/TableFile.h"
#include "ui/CodeHintLabel.h"
#include "ui/CodeHints.h"
#include "ui/CompareDialog.h"
#include "ui/CsvCommands.h"
#include "ui/EntryCommands.h"
#include "ui/EntryGrid.h"
#include "ui/FileChecks.h"
#include "ui/FindControl.h"
#include "ui/GoToDialog.h"
#include "ui/GridSelection.h"
#include "ui/HeaderSort.h"
#include "ui/KeyRouting.h"
#include "ui/NameInput.h"
#include "ui/OperatorNameCompleter.h"
#include "ui/RecentTables.h"
#include "ui/ReplaceControl.h"
#include "ui/RowClipboard.h"
#include "ui/SettingsNotice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

const char* const kAboutText =
    QT_TRANSLATE_NOOP("TForm1",
                      "Quennel v1.2 for Motorola phones by Dorvask. Big thanks to Mirela Voss, Tomas Kerrigan and "
                      "Anya Fedorchuk for testing it on their phones and for the band tables.");

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), OpenDialog1(this), SaveDialog2(this), compareOpenDialog(this) {
    SetUpForm();
    // After the form: the grid, a view of the document's model, goes first
    // when the window is destroyed, while the model and the steps are still there.
    document_ = new TableDocument(this);
    document_->SetCodePage(ChosenCodePage());
    ui_.StringGrid1->ShowModel(document_->Model());
    QLineEdit* name = ui_.GroupBox1->NameField();
    connect(LimitNameInput(*name, TablePage()), &NameValidator::Refused, name,
            [this, name](const QString& why) { TellRefusedName(name, why); });

    hints_ = new CodeHints(this, ui_.StringGrid1, ui_.StatusBar1, ui_.GroupBox1);
    codeHint = hints_->Label();

    // The caption shows a mark while the table has unsaved changes, and the
    // open table's file name, so that two windows can be told apart.
    caption_ = windowTitle();
    setWindowTitle(caption_ + QStringLiteral("[*]"));
    undoStack = &document_->Steps();
    connect(undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    CreateMenus(this,
                {ui_.MainMenu1, ui_.File1, ui_.Open1, ui_.Save1, ui_.Saveas1, ui_.About1, ui_.About2, ui_.StringGrid1,
                 ui_.StatusBar1},
                undoStack, [this](CodePageId page) { ChooseCodePage(page); });
    // Import CSV makes a new table in a window with none.
    importCsvAction->setEnabled(true);
    recent_ = std::make_unique<RecentTables>(recentMenu, this, [this](const QString& path) { OpenTable(path); });
    phone_ = new PhoneMenu(this);
    setAcceptDrops(true);
    findBar = new FindBar(ui_.StringGrid1);
    find_ = new FindControl(this, ui_.StringGrid1, findBar, hints_);
    const auto feedback = [this](const QString& text) { ShowFeedback(text); };
    commands_ = std::make_unique<EntryCommands>(this, ui_.StringGrid1, ui_.GroupBox1, undoStack, find_, feedback);
    csv_ = std::make_unique<CsvCommands>(
        this, document_, [this] { NewTable(); }, feedback);
    replace_ = new ReplaceControl(
        this, ui_.StringGrid1, findBar, find_, [this](EntryStep* step, bool follow) { Push(step, follow); }, feedback);
    WireEvents();
    new RowClipboard(this, this, ui_.StringGrid1, commands_.get(), find_, findBar->field, feedback);
    // After the group's handler is wired: the indicator follows the sort that ran.
    new HeaderSort(this, ui_.StringGrid1, ui_.RadioGroup1);
    connect(changesAction, &QAction::triggered, this, Application::Guarded(this, [this] { ShowChanges(); }));
}

TForm1::~TForm1() {
    hints_->StopProvidersLoad();
    // The focus moves as the controls go: the hints must not hear it then.
    disconnect(qApp, nullptr, hints_, nullptr);
    // The children outlive the members their signals reach (they go in the
    // base class's destructor), and some signal on the way out: the undo
    // stack clears itself, the grid loses its current row.
    for (QObject* child : findChildren<QObject*>())
        for (QObject* receiver :
             {static_cast<QObject*>(this), static_cast<QObject*>(hints_), static_cast<QObject*>(find_)})
            disconnect(child, nullptr, receiver, nullptr);
    // The grid goes before the key routing that watches it, and it still
    // hears events on the way out: the routing must not take them.
    for (KeyRouting* keys : findChildren<KeyRouting*>()) ui_.StringGrid1->removeEventFilter(keys);
}

TImage* TForm1::BandImage(int bandClass) const {
    TImage* const images[] = {ui_.Image1, ui_.Image2, ui_.Image3, ui_.Image4, ui_.Image5};
    return bandClass >= 1 && bandClass <= 5 ? images[bandClass - 1] : nullptr;
}

TLabel* TForm1::BandLabel(int bandClass) const {
    TLabel* const labels[] = {ui_.Label4, ui_.Label5, ui_.Label6, ui_.Label7, ui_.Label8};
    return bandClass >= 1 && bandClass <= 5 ? labels[bandClass - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// The form made ready: its controls, their look and the file dialogs, its
// events wired to the handlers, its place on the screen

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
    ui_.setupUi(this);
    // The "New string" group takes the fields made in it: Enter in one adds the entry, as Add does.
    ui_.GroupBox1->TakeFields(ui_.Edit1, ui_.Edit2, ui_.Edit3, ui_.ComboBox1, ui_.Button1);
    // The sort choices in the user's language, each with its Alt key, the form's choice kept.
    const int sortChoice = ui_.RadioGroup1->ItemIndex();
    ui_.RadioGroup1->setItems({tr("Ope&rator name"), tr("N&CC-MNC"), tr("&Unsorted")});
    ui_.RadioGroup1->SetItemIndex(sortChoice);
    for (TLabel* label : findChildren<TLabel*>()) label->adjustSize();

    // The client area is 623 x 506 below the menu; the frame sits at 204, 126.
    resize(623, 506 + ui_.MainMenu1->sizeHint().height());
    move(204, 126);
    // No smaller than the controls need: the right-hand controls keep their
    // places (with the designed 6-pixel margin), and the status bar stays
    // below the "Sort as..." group instead of running over it.
    QRect used;
    for (QWidget* control : {static_cast<QWidget*>(ui_.GroupBox1), static_cast<QWidget*>(ui_.RadioGroup1),
                             static_cast<QWidget*>(ui_.Button2), static_cast<QWidget*>(ui_.Label9)})
        used |= control->geometry();
    ui_.ClientArea->setMinimumSize(used.right() + 1 + 6, used.bottom() + 1 + 4 + ui_.StatusBar1->height());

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
    onTriggered(ui_.Open1, &TForm1::Open1Click);
    onTriggered(ui_.Save1, &TForm1::Save1Click);
    onTriggered(ui_.Saveas1, &TForm1::Saveas1Click);
    onTriggered(ui_.About2, &TForm1::About2Click);
    connect(ui_.RadioGroup1, &TRadioGroup::Click, this, guard([this] { RadioGroup1Click(); }));
    connect(ui_.Button1, &QPushButton::clicked, this, guard([this] { Button1Click(); }));
    connect(ui_.Button2, &QPushButton::clicked, this, guard([this] { Button2Click(); }));
    connect(ui_.ComboBox1, &TComboBox::Change, this, guard([this] { ComboBox1Change(); }));
    connect(ui_.StringGrid1, &TStringGrid::Click, this, guard([this] { endd(); }));
    connect(ui_.StringGrid1, &TStringGrid::DblClick, this, guard([this] { Cloc(); }));
    connect(ui_.StringGrid1, &TStringGrid::SetEditText, this, [this](int col, int row, const std::string& value) {
        Application::Guarded(this, [&] { Onset(col, row, value); })();
    });
    connect(ui_.StringGrid1, &TStringGrid::DrawCell, this,
            [this](QPainter& canvas, int col, int row, const QRect& rect) { OnDrawCell(canvas, col, row, rect); });
    // In-place editing reaches the operator name only.
    ui_.StringGrid1->SetEditableColumns({colName});
    // A dragged row and a name edited in place show in the grid already.
    connect(ui_.StringGrid1, &TStringGrid::RowMoved, this,
            [this](int from, int to) { Push(new MoveEntryStep(ui_.StringGrid1->Model(), from, to), false); });
    connect(ui_.StringGrid1, &TStringGrid::EditFinished, this, [this](int, int row, const std::string& before) {
        // The edit showed as it was typed; the step makes it again from the name before.
        EntryModel& model = ui_.StringGrid1->Model();
        std::string after = model.Cells(colName, row);
        model.SetName(row, before);
        Push(new RenameEntryStep(model, row, std::move(after)), false);
    });
    connect(ui_.StringGrid1, &TStringGrid::EditorCreated, this, [this](QLineEdit* input, int, int) {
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
    ui_.StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowGridMenu(at); });

    connect(ui_.StringGrid1, &TStringGrid::CurrentRowChanged, this, [this] {
        find_->UpdateCount();
        hints_->ShowCurrentMark();
    });
    // Once a message goes, the current row's mark shows again.
    connect(ui_.StatusBar1, &TStatusBar::MessageChanged, this, [this](const QString& text) {
        if (text.isEmpty()) hints_->ShowCurrentMark();
    });
    FollowSteps(*undoStack, *ui_.StringGrid1, [this] { return !commands_->Following(); });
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
    ui_.StringGrid1->Model().CellToolTip = [this](int col, int row) {
        return WithRecordBytes(hints_->CodeToolTip(col, row), ui_.StringGrid1->Model(), row);
    };
    connect(ui_.GroupBox1, &NewStringGroup::codeChanged, this, [this] { hints_->UpdateCodeHint(); });

    // F10 opens the first menu, as in other desktop programs; Ctrl+N goes to
    // the first field of the "New string" group.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { ui_.MainMenu1->setActiveAction(ui_.MainMenu1->actions().value(0)); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this), &QShortcut::activated, this,
            [this] { ui_.GroupBox1->FocusName(); });

    auto* keys = new KeyRouting(this, ui_.StringGrid1, undoAction, redoAction);
    connect(keys, &KeyRouting::gridMenuRequested, this, [this] { ShowGridMenuForCurrentRow(); });
    connect(keys, &KeyRouting::nameEditRequested, this, guard([this] { EditCurrentName(); }));
    keys->WatchField(ui_.GroupBox1->BandField());  // the combo box has the focus, not its line edit
    // Ctrl+Z in a "New string" field with nothing of its own to undo undoes a table step.
    for (QLineEdit* field : ui_.GroupBox1->TextFields()) keys->WatchField(field);

    // The name fields offer the names the database knows for the code typed beside them.
    // Through a guarded pointer, as the name inputs ask for the code page: a field may ask on its way out.
    const auto operatorNames = [hints = QPointer<CodeHints>(hints_)](const QString& code) {
        return hints ? hints->Providers().OperatorsOf(code.toStdString()) : QStringList();
    };
    new OperatorNameCompleter(ui_.GroupBox1, operatorNames, TablePage());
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

// ---------------------------------------------------------------------------
// Opening, closing and saving a table

void TForm1::Open1Click() {
    // While a table is open, Open replaces it as Open Recent and a drop do:
    // the file is chosen first, then the open table is closed (asking about
    // unsaved changes), so a cancelled dialog keeps the table.
    if (!OpenDialog1.Execute()) return;
    OpenTable(OpenDialog1.FileName);
}

void TForm1::LoadFile(const QString& path) {
    const QString oldState = ui_.StatusBar1->Panels(0).Text;
    const int oldWidth = ui_.StatusBar1->Panels(0).Width;
    ui_.StatusBar1->SetPanelWidth(0, 60);
    ui_.StatusBar1->SetPanelText(0, tr("Loading..."));
    ui_.StatusBar1->repaint();
    // Clearing a stack that holds steps reports its new index, which finds
    // the marks; an empty stack reports nothing.
    const bool hadSteps = undoStack->count() > 0;
    try {
        // Changes nothing when the file can't be loaded. Once it is read and
        // checked, and before the rows come: the grid's header and row height
        // (a new row height over a long table would lay every row out again),
        // and the comparison and the find of the table that goes.
        document_->Open(path, [this] {
            PrepareEntryGrid(*ui_.StringGrid1);
            CloseComparison();
            findBar->Close();
        });
    } catch (const EInOutError& e) {
        ui_.StatusBar1->SetPanelText(0, oldState);
        ui_.StatusBar1->SetPanelWidth(0, oldWidth);
        const QString text = Application::ExceptionText(FileErrorText(e, path, FileUse::ReadTable));
        if (!LooksLikeCsv(path)) throw EInOutError(e.ErrorCode, text.toStdString());
        // Most likely the user meant to import it: the note offers that.
        if (MessageDlg(this,
                       text + QStringLiteral("\n\n") +
                           tr("This looks like a CSV file. Import it as a table, as File > Import CSV does?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo, Application::Title()) == mrYes)
            csv_->ImportFile(path);
        return;
    } catch (...) {
        ui_.StatusBar1->SetPanelText(0, oldState);
        ui_.StatusBar1->SetPanelWidth(0, oldWidth);
        throw;
    }
    if (!hadSteps) hints_->UpdateMarks();
    ShowOpenedTable();
    recent_->Add(path);
}

void TForm1::NewTable() {
    document_->New();
    PrepareEntryGrid(*ui_.StringGrid1);
    ShowOpenedTable();
}

void TForm1::ShowTableFile() {
    const QString path = document_->Path();
    ui_.StatusBar1->SetPanelText(1, path.isEmpty() ? tr("New table, not saved yet") : path);
    setWindowTitle(tr("%1 - %2").arg(path.isEmpty() ? tr("New table") : QFileInfo(path).fileName(), caption_) +
                   QStringLiteral("[*]"));
}

void TForm1::ShowOpenedTable() {
    // The first entry is the current, selected row, ready for Delete or F2.
    ui_.StringGrid1->SetCurrent(colName, 1);
    ui_.RadioGroup1->show();
    ui_.Button1->setEnabled(true);
    ui_.Button2->setEnabled(true);
    ShowTableFile();
    ui_.StringGrid1->show();
    ui_.StatusBar1->SetPanelText(0, tr("Ready"));
    FileItem(1)->setEnabled(true);
    FileItem(2)->setEnabled(true);
    SetTableActionsEnabled(true);
    // The keys go to the table: Down, F2, Del and typing work on it at once.
    ui_.StringGrid1->setFocus();
}

bool TForm1::Loaded() const { return document_->IsOpen(); }

void TForm1::OpenTable(const QString& path) {
    Application::Guarded(this, [this, &path] {
        if (Loaded() && !CloseTable()) return;
        LoadFile(path);
    })();
}

bool TForm1::CloseTable() {
    if (!MaybeSave()) return false;
    document_->Close();
    ui_.StringGrid1->hide();
    ui_.StringGrid1->Reset();
    ui_.RadioGroup1->SetItemIndex(sortUnsorted);  // sorts nothing: the grid is empty
    ui_.RadioGroup1->hide();
    ui_.Button1->setEnabled(false);
    ui_.Button2->setEnabled(false);
    findBar->Close();
    SetTableActionsEnabled(false);
    importCsvAction->setEnabled(true);
    hints_->ClearMarks();
    CloseComparison();
    FileItem(1)->setEnabled(false);
    FileItem(2)->setEnabled(false);
    ui_.StatusBar1->SetPanelText(0, QString());
    ui_.StatusBar1->SetPanelWidth(0, 50);
    ui_.StatusBar1->SetPanelText(1, QString());
    setWindowTitle(caption_ + QStringLiteral("[*]"));
    if (refusalTip_) refusalTip_->hide();
    return true;
}

QStringList TForm1::RecentFiles() const { return recent_->Files(); }

bool TForm1::MaybeSave() {
    if (!Modified()) return true;
    switch (MessageDlg(this, tr("The table has changes that are not saved.\nDo you want to save them?"),
                       TMsgDlgType::mtConfirmation, mbSave | mbDiscard | mbCancel)) {
    case mrSave: {
        // Saved only when the opened file now holds the table: a save that
        // failed, or that the user stopped, keeps the window.
        Application::Guarded(this, [this] { Save1Click(); })();
        return !Modified();
    }
    case mrDiscard: return true;
    default: return false;
    }
}

void TForm1::Save1Click() {
    // A new table has no file yet: Save asks where, as Save as does.
    if (document_->Path().isEmpty()) {
        Saveas1Click();
        return;
    }
    ui_.RadioGroup1->SetItemIndex(sortUnsorted);
    WriteTable(document_->Path());
}

void TForm1::Saveas1Click() {
    // "No" to replacing a file goes back to the dialog, with that name in it.
    QString path;
    do {
        if (!SaveDialog2.Execute()) return;
        path = SaveDialog2.FileName;
    } while (!MayReplace(this, path));
    ui_.RadioGroup1->SetItemIndex(sortUnsorted);
    WriteTable(path);
}

void TForm1::WriteTable(const QString& path) {
    const bool first = document_->Path().isEmpty();  // a new table gets its file
    const bool overOpened = first || document_->IsOpenedFile(path);
    if (overOpened) {
        if (document_->ChangedOnDisk() &&
            MessageDlg(this,
                       tr("%1 was changed on disk by another program since it was opened. Save over it?")
                           .arg(QDir::toNativeSeparators(path)),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        if (!document_->BackupKept() && backupAction->isChecked() && !KeepBackup()) return;
    }
    try {
        document_->SaveTo(path);
    } catch (const EInOutError& e) {
        QString text = Application::ExceptionText(
            tr("%1 while saving %2").arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(path)));
        if (const QString cause = FileErrorCause(e.ErrorCode, path, FileUse::Write); !cause.isEmpty())
            text += u'\n' + cause;
        if (e.ErrorCode != kFileAccessDenied || !ReadOnlyTarget(path))
            throw EInOutError(e.ErrorCode, text.toStdString());
        // The table may still be saved elsewhere: the box offers that.
        if (MessageDlg(this, text + QStringLiteral("\n\n") + tr("Save the table under another name with Save as?"),
                       TMsgDlgType::mtError, mbYes | mbNo, Application::Title()) == mrYes)
            Saveas1Click();
        return;
    }
    if (first) {
        ShowTableFile();
        recent_->Add(path);
    }
    // The mark says whether the opened file holds the changes; a copy saved
    // elsewhere leaves it as it is.
    if (overOpened) {
        ShowFeedback(
            tr("Saved %1 to %2").arg(EntriesText(ui_.StringGrid1->RowCount() - 1), QFileInfo(path).fileName()));
    } else {
        ShowFeedback(tr("Saved a copy as %1. Save writes to %2.")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(document_->Path())));
    }
}

bool TForm1::KeepBackup() {
    try {
        document_->KeepBackup();
        return true;
    } catch (const EBackupRefused& e) {
        // The table itself may still be saved: the user says whether.
        const QString path = document_->Path();
        return MessageDlg(this,
                          QString::fromUtf8(e.what()) + QStringLiteral("\n\n") +
                              tr("Save %1 without a backup this time? To have backups again, remove %2 or "
                                 "turn off File > Keep a backup.")
                                  .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(BackupPath(path))),
                          TMsgDlgType::mtWarning, mbYes | mbNo, mbNo) == mrYes;
    }
}

// Dropping a table file on the window

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    if (const QString refusal = DropRefusal(urls); !refusal.isEmpty()) {
        MessageDlg(this, refusal, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    OpenTable(urls[0].toLocalFile());
}

// ---------------------------------------------------------------------------
// Entries

void TForm1::Push(EntryStep* step, bool follow) { commands_->Push(step, follow); }

void TForm1::ShowFeedback(const QString& text) { ui_.StatusBar1->ShowMessage(text, kFeedbackMs); }

void TForm1::Button1Click() { commands_->Add(); }

void TForm1::Button2Click() { commands_->DeleteSelected(); }

bool TForm1::ApplyEntryEdit(int row, const NewEntry& in) { return commands_->ApplyEdit(row, in); }

void TForm1::RadioGroup1Click() {
    ui_.StatusBar1->SetPanelText(0, tr("Sorting..."));
    ui_.ProgressBar1->SetPosition(0);
    ui_.Panel1->show();
    ui_.Panel1->repaint();
    struct Done {
        TForm1* form;
        ~Done() {
            form->ui_.Panel1->hide();
            form->ui_.StatusBar1->SetPanelText(0, tr("Ready"));
        }
    } done{this};
    SortEntries(ui_.StringGrid1->Model(), ui_.RadioGroup1->ItemIndex(), [this](int position) {
        ui_.ProgressBar1->SetPosition(position);
        ui_.ProgressBar1->repaint();
    });
    // Rows are dragged in file order only: a drag is an edit of that order.
    const TGridOptions options = ui_.StringGrid1->Options();
    ui_.StringGrid1->SetOptions(ui_.RadioGroup1->ItemIndex() == sortUnsorted ? options | goRowMoving
                                                                             : options & ~goRowMoving);
}

void TForm1::NextProblem() {
    const int row = NextMarkedRow(ui_.StringGrid1->Model(), hints_->Problems(), ui_.StringGrid1->Row());
    if (!row) {
        // F8 goes to red marks only; say what it passed over, or the grid's
        // lighter marks would look like marks F8 fails to find.
        const int lighter = static_cast<int>(hints_->CodeMarks().size());
        const QString text = lighter == 0   ? tr("No entry is marked as suspicious.")
                             : lighter == 1 ? tr("No red marks; 1 row has an unknown-code note.")
                                            : tr("No red marks; %n rows have unknown-code notes.", nullptr, lighter);
        MessageDlg(this, text, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!ui_.StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*ui_.StringGrid1, {row});
}

void TForm1::endd() { SelectWholeRows(*ui_.StringGrid1); }

void TForm1::Cloc() { SelectNameCell(*ui_.StringGrid1); }

// The name's length group follows the name by itself: an entry's hex code
// text is made from its name.
void TForm1::Onset(int, int, const std::string&) {}

void TForm1::EditCurrentName() {
    EntryGrid& grid = *ui_.StringGrid1;
    if (grid.Row() < 1 || grid.Editing()) return;
    Cloc();
    grid.edit(grid.ViewIndex(colName, grid.Row()));
}

void TForm1::TellRefusedName(QWidget* input, const QString& why) {
    // A box would take the focus from the editor in the middle of a keystroke;
    // a tip beside the input tells the same without closing anything.
    if (!refusalTip_) refusalTip_ = new InputTip(this);
    refusalTip_->ShowFor(input, why);
}

void TForm1::ComboBox1Change() {
    const int v = ui_.ComboBox1->ItemIndex() + 1;
    const int lit = BandClass(v);
    for (int c = 1; c <= 5; ++c) BandLabel(c)->setEnabled(c == lit);
}

void TForm1::OnDrawCell(QPainter& canvas, int col, int row, const QRect& rect) {
    if (col == colNumber) {
        hints_->PaintMark(canvas, row, rect);
        return;
    }
    if (col != colBand || row < 1) return;
    const int bandClass = BandClassOfText(ui_.StringGrid1->Cells(col, row));
    if (TImage* image = BandImage(bandClass)) canvas.drawPixmap(rect.left() + 30, rect.top() + 3, image->Picture());
}

std::function<CodePageId()> TForm1::TablePage() const {
    return
        [document = QPointer<TableDocument>(document_)] { return document ? document->CodePage() : kDefaultCodePage; };
}

void TForm1::ChooseCodePage(CodePageId page) {
    ShowCodePage(page);
    if (!KeepChosenCodePage(page)) TellIfSettingsNotKept(this);
}

void TForm1::ShowCodePage(CodePageId page) {
    document_->SetCodePage(page);
    for (QAction* item : codePageMenu->actions())
        item->setChecked(item->text() == QString::fromUtf8(CodePageName(page).data(), CodePageName(page).size()));
    // The bytes stay; only how they show changes.
    emit ui_.StringGrid1->Model().headerDataChanged(Qt::Horizontal, 0, ui_.StringGrid1->ColCount() - 1);
    ui_.StringGrid1->viewport()->update();
    if (compareDialog_) compareDialog_->RefreshNames();
}

// ---------------------------------------------------------------------------
// File > Compare with...: the other table read as Open reads one, the
// comparison dialog, its jump to an entry here and its copy step

void TForm1::CompareWithClick() {
    if (!Loaded() || !compareOpenDialog.Execute()) return;
    const QString path = compareOpenDialog.FileName;
    // A table that can't be read: the error box Open gives.
    ShowComparison(NamingFile(path, FileUse::ReadTable, [&] { return ReadTable(path); }), path);
}

void TForm1::ShowComparison(std::vector<TableRecord> other, const QString& otherPath) {
    CloseComparison();
    OpenComparison(new CompareDialog(this, ui_.StringGrid1->Model(), std::move(other), otherPath),
                   [this, otherName = QFileInfo(otherPath).fileName()](int applied) {
                       return tr("Copied %1 from %2").arg(EntriesText(applied), otherName);
                   });
}

void TForm1::ShowChanges() {
    if (!Loaded()) return;
    CloseComparison();
    OpenComparison(
        CompareDialog::ChangesSinceOpen(this, ui_.StringGrid1->Model(), document_->OpenedRecords(), document_->Path()),
        [this](int applied) { return tr("Gave back as opened: %1").arg(EntriesText(applied)); });
}

void TForm1::OpenComparison(CompareDialog* dialog, std::function<QString(int applied)> copied) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CompareDialog::jumpRequested, this,
            [this](int number) { Application::Guarded(this, [this, number] { JumpToEntry(number); })(); });
    connect(dialog, &CompareDialog::copyRequested, this,
            [this, dialog, copied = std::move(copied)](const std::vector<CompareLine>& lines) {
                Application::Guarded(dialog, [this, dialog, &lines, &copied] {
                    auto* step = new CopyFromOtherStep(ui_.StringGrid1->Model(), lines);
                    // The stack deletes a step with nothing to do: what it says is read first.
                    const int skipped = step->Skipped();
                    const int applied = step->Applied();
                    const int overLimit = step->OverLimit();
                    Push(step);
                    if (applied) ShowFeedback(copied(applied));
                    if (overLimit) {
                        MessageDlg(
                            dialog,
                            tr("%n selected lines were not copied: the table would hold more than %1 entries, the "
                               "most an operator table may have.",
                               nullptr, overLimit)
                                .arg(kMaxTableEntries),
                            TMsgDlgType::mtInformation, mbOK);
                    }
                    if (!skipped) return;
                    // Say why a selected line gave nothing, or it would look like a copy that failed.
                    MessageDlg(dialog,
                               skipped == 1 ? tr("1 selected line was not copied: this table holds its MCC-MNC "
                                                 "already, or its entry here has changed since the comparison.")
                                            : tr("%n selected lines were not copied: this table holds their "
                                                 "MCC-MNC already, or their entries here have changed since the "
                                                 "comparison.",
                                                 nullptr, skipped),
                               TMsgDlgType::mtInformation, mbOK);
                })();
            });
    compareDialog_ = dialog;
    dialog->show();
}

void TForm1::CloseComparison() {
    if (!compareDialog_) return;
    CompareDialog* dialog = compareDialog_;
    compareDialog_ = nullptr;
    dialog->close();
}

void TForm1::JumpToEntry(int number) {
    const int row = ui_.StringGrid1->Model().RowOfNumber(number);
    if (!row) return;
    if (!ui_.StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*ui_.StringGrid1, {row});
}

// ---------------------------------------------------------------------------
// Edit > Go to entry

void TForm1::GoToEntryClick() {
    if (ui_.StringGrid1->isHidden()) return;
    GoToDialog dialog(this);
    dialog.Accepts = [this](const QString& text) {
        const EntryModel& model = ui_.StringGrid1->Model();
        const EntryLocation found = LocateEntry(model, text);
        if (!found.row) return found.problem;
        // The entry asked for is shown: a find that hides it closes, as for F8.
        const int number = model.At(found.row).number;
        const bool hidden = !ui_.StringGrid1->ViewIndex(colName, found.row).isValid();
        JumpToEntry(number);
        if (hidden) ShowFeedback(tr("The find hid entry %1: it was closed to show every row.").arg(number));
        return QString();
    };
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Codes, marks and the providers database: CodeHints'

const RowProblems& TForm1::Problems() const { return hints_->Problems(); }
const UnknownCodes& TForm1::CodeMarks() const { return hints_->CodeMarks(); }
void TForm1::SetProvidersPath(const QString& path) { hints_->SetProvidersPath(path); }
void TForm1::SetCodeListPath(const QString& path) { hints_->SetCodeListPath(path); }
void TForm1::SetProviders(ProviderDatabase providers) { hints_->SetProviders(std::move(providers)); }
const ProviderDatabase& TForm1::Providers() const { return hints_->Providers(); }

// ---------------------------------------------------------------------------
// The window

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame's size is known once the window exists on its screen.
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
    painted_ = false;
}

void TForm1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The providers are read once the window is on the screen, so that the
    // reading never takes a core from the first paint.
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        hints_->StartProvidersLoad();
        emit firstPainted();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        event->accept();
        hints_->StopProvidersLoad();  // the process may end now: no reader left behind
    } else {
        event->ignore();
    }
}

static QString LicenceText() {
    return QCoreApplication::translate("TForm1",
                                       "Licence: GNU GPL 3 or later. Quennel is free software and comes with no "
                                       "warranty.\n"
                                       "Report a fault: %1")
        .arg(QStringLiteral("https://github.com/dorvask/quennel/issues"));
}

// The Windows program carries copies of the data Debian's packages give the Linux one.
static QString SourcesOnWindows() {
#ifdef Q_OS_WIN
    return u' ' + QCoreApplication::translate("TForm1",
                                              "This Windows program carries copies of that database (public domain) "
                                              "and of iso-codes' Russian country names (LGPL 2.1 or later) in its "
                                              "data folder.");
#else
    return {};
#endif
}

void TForm1::About2Click() {
    MessageDlg(this,
               tr(kAboutText) + u' ' +
                   tr("Country and operator hints come from the mcc-mnc-list package by Peter Bakondy (MIT "
                      "licence), whose data is Wikipedia's \"Mobile country code\" list (CC BY-SA), and from "
                      "Debian's mobile-broadband-provider-info.") +
                   SourcesOnWindows() + QStringLiteral("\n\n") + LicenceText(),
               TMsgDlgType::mtInformation, mbOK);
}
