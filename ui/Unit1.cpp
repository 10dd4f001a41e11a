#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/RtlFile.h"
#include "platform/Settings.h"
#include "table/Compare.h"
#include "table/EntryTable.h"
#include "table/Saving.h"
#include "table/Sorting.h"
#include "ui/CodeHints.h"
#include "ui/EntryDialog.h"
#include "ui/EntryGrid.h"
#include "ui/FindControl.h"
#include "ui/GridSelection.h"
#include "ui/KeyRouting.h"
#include "ui/NameInput.h"
#include "ui/ProblemsDialog.h"
#include "ui/RecentTables.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QScreen>

#include <filesystem>

namespace {

const char* const kAboutText = QT_TRANSLATE_NOOP(
    "TForm1",
    "Quennel v1.2 for Motorola phones by Dorvask. Big thanks to Mirela Voss, Tomas Kerrigan and "
    "Anya Fedorchuk for testing it on their phones and for the band tables.");

// "1 entry", "997 entries".
QString EntriesText(int count) {
    return count == 1 ? QCoreApplication::translate("TForm1", "1 entry")
                      : QCoreApplication::translate("TForm1", "%n entries", nullptr, count);
}

// A file Open refused that a person most likely meant to import: named .csv,
// or its first line names the columns an export writes.
bool LooksLikeCsv(const QString& path) {
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return true;
    // Only a regular file is looked into: a FIFO or device would block the read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdString()), error)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray head = file.read(4096);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    const QByteArray firstLine = head.left(head.indexOf('\n')).toLower();
    return firstLine.contains(',') && firstLine.contains("mcc") && firstLine.contains("mnc");
}

}  // namespace

static void InitFormResources() { Q_INIT_RESOURCE(Unit1); }

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), OpenDialog1(this), SaveDialog2(this), csvOpenDialog(this), csvSaveDialog(this),
      compareOpenDialog(this) {
    InitFormResources();  // the form's pictures live in the static core library
    // MS Sans Serif at 8 points where the system has it, else a face of the
    // same widths, so that every caption fits where the form puts it.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setPixelSize(11);
    setFont(font);
    setupUi(this);
    // The sort choices in the user's language, the form's choice kept.
    const int sortChoice = RadioGroup1->ItemIndex();
    RadioGroup1->setItems({tr("Operator name"), tr("NCC-MNC"), tr("Unsorted")});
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

    OpenDialog1.SetFilter(QStringLiteral("plmn_text_table.bin|plmn_text_table.bin|") + tr("All files") + QStringLiteral("|*.*"));
    OpenDialog1.FilterIndex = 1;
    OpenDialog1.FileName = QStringLiteral("*.*");
    OpenDialog1.DefaultExt = QStringLiteral("bin");
    compareOpenDialog.SetFilter(QStringLiteral("plmn_text_table.bin|plmn_text_table.bin|") + tr("All files") + QStringLiteral("|*.*"));
    compareOpenDialog.FilterIndex = 2;
    compareOpenDialog.DefaultExt = QStringLiteral("bin");
    compareOpenDialog.Title = tr("Compare with another table");
    csvOpenDialog.Title = tr("Import CSV");
    csvOpenDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv|") + tr("All files") + QStringLiteral("|*.*"));
    csvSaveDialog.Title = tr("Export CSV");
    csvSaveDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv"));
    csvSaveDialog.DefaultExt = QStringLiteral("csv");

    hints_ = new CodeHints(this, StringGrid1, StatusBar1, GroupBox1, Edit2, Edit3);
    codeHint = hints_->Label();

    // The caption shows a mark while the table has unsaved changes.
    setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    undoStack = new QUndoStack(this);
    connect(undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    CreateMenus(this, this, undoStack, [this](CodePageId page) { ChooseCodePage(page); });
    recent_ = std::make_unique<RecentTables>(recentMenu, this, [this](const QString& path) { OpenTable(path); });
    setAcceptDrops(true);
    findBar = new FindBar(StringGrid1);
    find_ = new FindControl(this, StringGrid1, findBar, hints_);
    WireEvents();
}

TForm1::~TForm1() {
    hints_->StopProvidersLoad();
    // The children outlive the members their signals reach (they go in the
    // base class's destructor), and some signal on the way out: the undo
    // stack clears itself, the grid loses its current row.
    for (QObject* child : findChildren<QObject*>())
        for (QObject* receiver : {static_cast<QObject*>(this), static_cast<QObject*>(hints_), static_cast<QObject*>(find_)})
            disconnect(child, nullptr, receiver, nullptr);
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
    RadioGroup1->OnClick = guard([this] { RadioGroup1Click(); });
    Button1->OnClick = guard([this] { Button1Click(); });
    Button2->OnClick = guard([this] { Button2Click(); });
    ComboBox1->OnChange = guard([this] { ComboBox1Change(); });
    StringGrid1->OnClick = guard([this] { endd(); });
    StringGrid1->OnDblClick = guard([this] { Cloc(); });
    StringGrid1->OnSetEditText = [this](int col, int row, const std::string& value) {
        Application::Guarded(this, [&] { Onset(col, row, value); })();
    };
    StringGrid1->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect) {
        OnDrawCell(canvas, col, row, rect);
    };
    // In-place editing reaches the operator name only.
    StringGrid1->CanEdit = [](int col, int) { return col == colName; };
    // A dragged row and a name edited in place show in the grid already.
    StringGrid1->OnRowMoved = [this](int from, int to) {
        Push(new MoveEntryStep(StringGrid1->Model(), from, to), false);
    };
    StringGrid1->OnEditFinished = [this](int, int row, const std::string& before) {
        // The edit showed as it was typed; the step makes it again from the name before.
        EntryModel& model = StringGrid1->Model();
        std::string after = model.Cells(colName, row);
        model.SetName(row, before);
        Push(new RenameEntryStep(model, row, std::move(after)), false);
    };
    StringGrid1->OnCreateEditor = [this](QLineEdit& editor, int, int) {
        QLineEdit* input = &editor;
        connect(LimitNameInput(editor), &NameValidator::Refused, input,
                [this, input](const QString& why) { TellRefusedName(input, why); });
    };
    connect(LimitNameInput(*Edit1), &NameValidator::Refused, Edit1,
            [this](const QString& why) { TellRefusedName(Edit1, why); });

    connect(deleteEntryAction, &QAction::triggered, this, guard([this] { Button2Click(); }));
    connect(closeAction, &QAction::triggered, this, guard([this] { CloseTable(); }));
    connect(exportCsvAction, &QAction::triggered, this, guard([this] { ExportCsvClick(); }));
    connect(importCsvAction, &QAction::triggered, this, guard([this] { ImportCsvClick(); }));
    connect(compareAction, &QAction::triggered, this, guard([this] { CompareWithClick(); }));
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(findAction, &QAction::triggered, this, [this] { find_->Open(); });
    connect(findNextAction, &QAction::triggered, this, guard([this] { find_->Step(+1); }));
    connect(findPreviousAction, &QAction::triggered, this, guard([this] { find_->Step(-1); }));
    connect(editEntryAction, &QAction::triggered, this, guard([this] { EditEntry(); }));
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
    FollowSteps(*undoStack, *StringGrid1, [this] { return !followSteps_; });
    connect(undoStack, &QUndoStack::indexChanged, this, [this] {
        hints_->UpdateMarks();
        find_->UpdateCount();
        hints_->ShowCurrentMark();
        if (compareDialog_) compareDialog_->Refresh();
    });
    connect(hints_, &CodeHints::ProvidersSet, this, [this] {
        find_->Reapply();  // a country's name may find more now
        emit providersReady();
    });
    StringGrid1->Model().CellToolTip = [this](int col, int row) { return hints_->CodeToolTip(col, row); };
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(Edit3)})
        connect(field, &QLineEdit::textChanged, this, [this] { hints_->UpdateCodeHint(); });

    auto* keys = new KeyRouting(this, StringGrid1, undoAction, redoAction);
    keys->OnGridMenu = [this] { ShowGridMenuForCurrentRow(); };
    keys->OnEditName = [this] { Application::Guarded(this, [this] { EditCurrentName(); })(); };
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2),
                             static_cast<QLineEdit*>(Edit3), ComboBox1->lineEdit()}) {
        // Ctrl+Z in a "New string" field with nothing of its own to undo undoes a table step.
        keys->WatchField(field);
        // Enter in a field of the "New string" group adds the entry, as the button does.
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (Button1->isEnabled()) Button1->click();
        });
    }
}

TImage* TForm1::BandImage(int bandClass) const {
    TImage* const images[] = {Image1, Image2, Image3, Image4, Image5};
    return bandClass >= 1 && bandClass <= 5 ? images[bandClass - 1] : nullptr;
}

TLabel* TForm1::BandLabel(int bandClass) const {
    TLabel* const labels[] = {Label4, Label5, Label6, Label7, Label8};
    return bandClass >= 1 && bandClass <= 5 ? labels[bandClass - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// Opening, closing and saving a table

void TForm1::Open1Click() {
    if (!OpenDialog1.Execute()) return;
    LoadFile(OpenDialog1.FileName);
}

void TForm1::LoadFile(const QString& path) {
    const QString oldState = StatusBar1->Panels(0).Text;
    const int oldWidth = StatusBar1->Panels(0).Width;
    StatusBar1->SetPanelWidth(0, 60);
    StatusBar1->SetPanelText(0, tr("Loading..."));
    StatusBar1->repaint();
    try {
        LoadTable(*StringGrid1, path);  // changes nothing when the file can't be loaded
    } catch (const std::exception& e) {
        StatusBar1->SetPanelText(0, oldState);
        StatusBar1->SetPanelWidth(0, oldWidth);
        if (!LooksLikeCsv(path)) throw;
        throw std::runtime_error((Application::ExceptionText(QString::fromUtf8(e.what())) + QStringLiteral("\n\n") +
                                  tr("This looks like a CSV file: use File > Import CSV."))
                                     .toStdString());
    } catch (...) {
        StatusBar1->SetPanelText(0, oldState);
        StatusBar1->SetPanelWidth(0, oldWidth);
        throw;
    }

    CloseComparison();  // it compared the table that was loaded
    // Clearing a stack that holds steps reports its new index, which finds
    // the marks; an empty stack reports nothing.
    const bool hadSteps = undoStack->count() > 0;
    findBar->Close();
    undoStack->clear();
    RadioGroup1->show();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    if (!hadSteps) hints_->UpdateMarks();
    StatusBar1->SetPanelText(1, path);
    openedStamp_ = DiskStamp::Of(path);
    backupKept_ = false;
    StringGrid1->show();
    StatusBar1->SetPanelText(0, tr("Ready"));
    FileItem(0)->setEnabled(false);
    FileItem(1)->setEnabled(true);
    FileItem(2)->setEnabled(true);
    SetTableActionsEnabled(true);
    recent_->Add(path);
}

bool TForm1::Loaded() const { return !StringGrid1->isHidden(); }

void TForm1::OpenTable(const QString& path) {
    Application::Guarded(this, [this, &path] {
        if (Loaded() && !CloseTable()) return;
        LoadFile(path);
    })();
}

bool TForm1::CloseTable() {
    if (!MaybeSave()) return false;
    undoStack->clear();
    StringGrid1->hide();
    StringGrid1->Reset();
    RadioGroup1->SetItemIndex(sortUnsorted);  // sorts nothing: the grid is empty
    RadioGroup1->hide();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    findBar->Close();
    SetTableActionsEnabled(false);
    hints_->ClearMarks();
    CloseComparison();
    FileItem(0)->setEnabled(true);
    FileItem(1)->setEnabled(false);
    FileItem(2)->setEnabled(false);
    StatusBar1->SetPanelText(0, QString());
    StatusBar1->SetPanelWidth(0, 50);
    StatusBar1->SetPanelText(1, QString());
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

bool TForm1::MayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return MessageDlg(this, tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

void TForm1::Save1Click() {
    RadioGroup1->SetItemIndex(sortUnsorted);
    WriteTable(StatusBar1->Panels(1).Text);
}

void TForm1::Saveas1Click() {
    if (!SaveDialog2.Execute()) return;
    const QString path = SaveDialog2.FileName;
    if (!MayReplace(path)) return;
    RadioGroup1->SetItemIndex(sortUnsorted);
    WriteTable(path);
}

void TForm1::WriteTable(const QString& path) {
    const QString opened = StatusBar1->Panels(1).Text;
    const bool overOpened = path == opened || SameFile(path, opened);
    if (overOpened) {
        if (DiskStamp::Of(path) != openedStamp_ &&
            MessageDlg(this,
                       tr("%1 was changed on disk by another program since it was opened. Save over it?")
                           .arg(QDir::toNativeSeparators(path)),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        if (!backupKept_ && backupAction->isChecked()) {
            WriteBackup(path);
            backupKept_ = true;
        }
    }
    try {
        SaveTable(StringGrid1->Model(), path);
    } catch (const EInOutError& e) {
        throw EInOutError(e.ErrorCode, tr("%1 while saving %2")
                                           .arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(path))
                                           .toStdString());
    }
    // The mark says whether the opened file holds the changes; a copy saved
    // elsewhere leaves it as it is.
    if (overOpened) {
        openedStamp_ = DiskStamp::Of(path);
        undoStack->setClean();
        ShowFeedback(tr("Saved %1 to %2").arg(EntriesText(StringGrid1->RowCount() - 1), QFileInfo(path).fileName()));
    } else {
        ShowFeedback(tr("Saved a copy as %1. Save writes to %2.")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(opened)));
    }
}

bool TForm1::SameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

void TForm1::ExportCsvClick() {
    // Proposes the table's own name with .csv, beside the table.
    const QFileInfo table(StatusBar1->Panels(1).Text);
    csvSaveDialog.FileName = table.dir().filePath(table.completeBaseName() + QStringLiteral(".csv"));
    if (!csvSaveDialog.Execute()) return;
    const QString path = csvSaveDialog.FileName;
    if (!MayReplace(path)) return;
    ExportCsvFile(StringGrid1->Model(), path);
    ShowFeedback(tr("Exported %1 to %2").arg(EntriesText(StringGrid1->RowCount() - 1), QFileInfo(path).fileName()));
}

void TForm1::ImportCsvClick() {
    if (!csvOpenDialog.Execute()) return;
    const QString fileName = QFileInfo(csvOpenDialog.FileName).fileName();
    const CsvImport imported = ImportCsvTable(StringGrid1->Model(), *undoStack, ReadCsvFile(csvOpenDialog.FileName));
    if (imported.Ok()) {
        ShowFeedback(tr("Imported %1 from %2").arg(EntriesText(StringGrid1->RowCount() - 1), fileName));
        return;
    }
    ShowImportProblems(fileName, imported);
}

void TForm1::ShowImportProblems(const QString& fileName, const CsvImport& imported) {
    // A window-modal dialog that does not block: the list can be read, selected and copied.
    auto* dialog = new ProblemsDialog(this, fileName, imported);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Dropping a table file on the window

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    QString refusal;
    if (urls.size() != 1) {
        refusal = tr("%n files were dropped. Drop one table file at a time.", nullptr, static_cast<int>(urls.size()));
    } else if (!urls[0].isLocalFile()) {
        refusal = tr("%1 is not a file on this computer. Drop a table file.").arg(urls[0].toString());
    } else if (QFileInfo(urls[0].toLocalFile()).isDir()) {
        refusal = tr("%1 is a folder. Drop a table file.").arg(QDir::toNativeSeparators(urls[0].toLocalFile()));
    }
    if (!refusal.isEmpty()) {
        MessageDlg(this, refusal, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    OpenTable(urls[0].toLocalFile());
}

// ---------------------------------------------------------------------------
// Entries

void TForm1::Push(EntryStep* step, bool follow) {
    followSteps_ = follow;
    undoStack->push(step);
    followSteps_ = true;
}

void TForm1::ShowFeedback(const QString& text) { StatusBar1->ShowMessage(text, kFeedbackMs); }

void TForm1::Button1Click() {
    // While a find is open the new entry shows, matching or not (its code
    // is its own: Add refuses a code that is there already).
    if (StringGrid1->Filtered()) find_->NoteAdded((Edit2->text() + u'-' + Edit3->text()).toStdString());
    EntryCheck check =
        CheckNewEntry(StringGrid1->Model(), NewEntry{Edit1->text(), Edit2->text(), Edit3->text(), ComboBox1->currentText()});
    if (!check.cells) {
        MessageDlg(this, check.message, TMsgDlgType::mtInformation, mbOK);
        QWidget* const inputs[] = {nullptr, Edit1, Edit2, Edit3, ComboBox1};
        if (QWidget* input = inputs[static_cast<int>(check.field)]) input->setFocus();
        return;
    }
    const bool noCurrentRow = StringGrid1->Row() < 1;
    const int newRow = StringGrid1->RowCount();
    // The selection stays where it is; the view goes to the new row.
    Push(new AddEntryStep(StringGrid1->Model(), std::move(*check.cells)), false);
    ScrollToNewRow(*StringGrid1, newRow);
    // In view above the find bar, filtered or not.
    if (const QModelIndex added = StringGrid1->ViewIndex(colName, newRow); added.isValid())
        StringGrid1->scrollTo(added);
    // Into an empty table (or with nothing current) the new row becomes current, so the next
    // Delete has a row to work on.
    if (noCurrentRow) SelectEntryRows(*StringGrid1, {newRow});
    // What the fields held is now a table step: Ctrl+Z from here undoes the add, not the typing.
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2),
                             static_cast<QLineEdit*>(Edit3), ComboBox1->lineEdit()})
        field->setText(field->text());  // clears the field's own undo history
    ShowFeedback(tr("Added %1 %2").arg(EntryModel::DisplayText(StringGrid1->Cells(colMccMnc, newRow)),
                                       EntryModel::DisplayText(StringGrid1->Cells(colName, newRow))));
}

void TForm1::Button2Click() {
    std::vector<int> rows = StringGrid1->SelectedRows();
    std::erase_if(rows, [this](int row) { return row < 1 || row >= StringGrid1->RowCount(); });
    if (rows.empty()) return;
    const QString what = rows.size() == 1
                             ? EntryModel::DisplayText(StringGrid1->Cells(colMccMnc, rows[0])) + u' ' +
                                   EntryModel::DisplayText(StringGrid1->Cells(colName, rows[0]))
                             : EntriesText(static_cast<int>(rows.size()));
    Push(new DeleteEntriesStep(StringGrid1->Model(), rows));
    ShowFeedback(tr("Deleted %1").arg(what));
}

void TForm1::EditEntry() {
    EntryGrid& grid = *StringGrid1;
    const int row = grid.Row();
    if (!Loaded() || row < 1) return;
    const QString code = EntryModel::DisplayText(grid.Cells(colMccMnc, row));
    const NewEntry initial{EntryModel::EditText(grid.Cells(colName, row)), code.section(u'-', 0, 0),
                           code.section(u'-', 1), EntryModel::DisplayText(grid.Cells(colBand, row))};
    EntryDialog dialog(this, initial);
    const int number = grid.Model().EntryNumber(row).value_or(0);
    dialog.Accepts = [this, number](const NewEntry& in) {
        // The row is found again by its number: nothing moves it while the dialog is open, but be sure.
        const int now = StringGrid1->Model().RowOfNumber(number);
        return now && ApplyEntryEdit(now, in);
    };
    dialog.exec();
}

bool TForm1::ApplyEntryEdit(int row, const NewEntry& in) {
    EntryCheck check = CheckEntry(StringGrid1->Model(), in, row);
    if (!check.cells) {
        MessageDlg(this, check.message, TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    GridRow& cells = *check.cells;
    const GridRow& now = StringGrid1->Model().Row(row);
    if (std::equal(cells.begin() + 1, cells.end(), now.begin() + 1)) return true;  // nothing changed: no step
    Push(new EditEntryStep(StringGrid1->Model(), row, cells));
    return true;
}

void TForm1::RadioGroup1Click() {
    StatusBar1->SetPanelText(0, tr("Sorting..."));
    ProgressBar1->SetPosition(0);
    Panel1->show();
    Panel1->repaint();
    struct Done {
        TForm1* form;
        ~Done() {
            form->Panel1->hide();
            form->StatusBar1->SetPanelText(0, tr("Ready"));
        }
    } done{this};
    SortEntries(StringGrid1->Model(), RadioGroup1->ItemIndex(), [this](int position) {
        ProgressBar1->SetPosition(position);
        ProgressBar1->repaint();
    });
}

void TForm1::NextProblem() {
    const int row = NextMarkedRow(StringGrid1->Model(), hints_->Problems(), StringGrid1->Row());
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
    if (!StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*StringGrid1, {row});
}

void TForm1::endd() { SelectWholeRows(*StringGrid1); }

void TForm1::Cloc() { SelectNameCell(*StringGrid1); }

void TForm1::Onset(int, int row, const std::string&) { StringGrid1->Model().UpdateNameLength(row); }

void TForm1::EditCurrentName() {
    EntryGrid& grid = *StringGrid1;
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
    const int v = ComboBox1->ItemIndex() + 1;
    const int lit = BandClass(v);
    for (int c = 1; c <= 5; ++c) BandLabel(c)->setEnabled(c == lit);
}

void TForm1::OnDrawCell(QPainter& canvas, int col, int row, const QRect& rect) {
    if (col == colNumber) {
        hints_->PaintMark(canvas, row, rect);
        return;
    }
    if (col != colBand || row < 1) return;
    const int bandClass = BandClassOfText(StringGrid1->Cells(col, row));
    if (TImage* image = BandImage(bandClass))
        canvas.drawPixmap(rect.left() + 30, rect.top() + 3, image->Picture());
}

void TForm1::ChooseCodePage(CodePageId page) {
    SetActiveCodePage(page);
    ProgramSettings()
        .setValue("codePage", QString::fromUtf8(CodePageName(page).data(), CodePageName(page).size()));
    for (QAction* item : codePageMenu->actions())
        item->setChecked(item->text() == QString::fromUtf8(CodePageName(page).data(), CodePageName(page).size()));
    // The bytes stay; only how they show changes.
    emit StringGrid1->Model().headerDataChanged(Qt::Horizontal, 0, StringGrid1->ColCount() - 1);
    StringGrid1->viewport()->update();
    if (compareDialog_) compareDialog_->RefreshNames();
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

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame's size is known once the window exists on its screen.
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
    hints_->StartProvidersLoad();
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
                                       "SPDX-License-Identifier: GPL-3.0-or-later\n"
                                       "Quennel is free software under the GNU General Public License, version 3 or "
                                       "later, and comes with no warranty.\n"
                                       "Report a fault: %1")
        .arg(QStringLiteral("https://github.com/dorvask/quennel/issues"));
}

void TForm1::About2Click() {
    MessageDlg(this,
               tr(kAboutText) + u' ' +
                   tr("Country and operator hints come from the mcc-mnc-list package by Peter Bakondy (MIT "
                      "licence), whose data is Wikipedia's \"Mobile country code\" list (CC BY-SA), and from "
                      "Debian's mobile-broadband-provider-info.") +
                   QStringLiteral("\n\n") + LicenceText(),
               TMsgDlgType::mtInformation, mbOK);
}

// ---------------------------------------------------------------------------
// Comparing with another table

void TForm1::CompareWithClick() {
    if (!Loaded() || !compareOpenDialog.Execute()) return;
    const QString path = compareOpenDialog.FileName;
    ShowComparison(ReadTable(path), path);  // a table that can't be read: the error box Open gives
}

void TForm1::ShowComparison(std::vector<TableRecord> other, const QString& otherPath) {
    CloseComparison();
    auto* dialog = new CompareDialog(this, StringGrid1->Model(), std::move(other), otherPath);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->OnJump = [this](int number) { Application::Guarded(this, [this, number] { JumpToEntry(number); })(); };
    dialog->OnCopy = [this, dialog, otherName = QFileInfo(otherPath).fileName()](const std::vector<CompareLine>& lines) {
        Application::Guarded(dialog, [this, dialog, &lines, &otherName] {
            auto* step = new CopyFromOtherStep(StringGrid1->Model(), lines);
            const int skipped = step->Skipped();
            const int applied = step->Applied();
            Push(step);
            if (applied) ShowFeedback(tr("Copied %1 from %2").arg(EntriesText(applied), otherName));
            if (!skipped) return;
            // Say why a selected line gave nothing, or it would look like a copy that failed.
            MessageDlg(dialog,
                       skipped == 1 ? tr("1 selected line was not copied: this table holds its MCC-MNC "
                                         "already, or its entry here has changed since the comparison.")
                                    : tr("%n selected lines were not copied: this table holds their "
                                         "MCC-MNC already, or their entries here have changed since the "
                                         "comparison.", nullptr, skipped),
                       TMsgDlgType::mtInformation, mbOK);
        })();
    };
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
    const int row = StringGrid1->Model().RowOfNumber(number);
    if (!row) return;
    if (!StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*StringGrid1, {row});
}
