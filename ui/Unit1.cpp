#include "ui/Unit1.h"

#include "format/PlmnFormat.h"
#include "platform/Application.h"
#include "platform/RtlFile.h"
#include "platform/Settings.h"
#include "platform/Translations.h"
#include "table/Editing.h"
#include "table/EntrySteps.h"
#include "ui/EntryGrid.h"
#include "ui/GridSelection.h"
#include "ui/NameInput.h"
#include "table/TableFile.h"
#include "table/Finding.h"
#include "table/CsvTable.h"
#include "ui/EntryDialog.h"
#include "table/Sorting.h"
#include "table/Compare.h"
#include "ui/CompareDialog.h"
#include "ui/InputTip.h"
#include "ui/ProblemsDialog.h"
#include "ui/ShortcutsDialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPainter>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <filesystem>

TForm1* Form1 = nullptr;

namespace {

const char* const kAboutText = QT_TRANSLATE_NOOP(
    "TForm1",
    "Quennel v1.2 for Motorola phones by Dorvask. Big thanks to Mirela Voss, Tomas Kerrigan and "
    "Anya Fedorchuk for testing it on their phones and for the band tables.");

const char* const kLanguageNextStartText =
    QT_TRANSLATE_NOOP("TForm1", "The language changes when Quennel starts the next time.");

}  // namespace

namespace {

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
    csvSaveDialog.Title = tr("Export CSV");

    // Below the band field, above the band legend; no control moves for it.
    codeHint = new QLabel(GroupBox1);
    codeHint->setObjectName(QStringLiteral("codeHint"));
    codeHint->setGeometry(8, 106, 185, 13);
    // In the text colour and in italics: the band legend's greyed captions beside it are disabled ones.
    QFont hintFont = codeHint->font();
    hintFont.setItalic(true);
    codeHint->setFont(hintFont);

    // The caption shows a mark while the table has unsaved changes.
    setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    undoStack = new QUndoStack(this);
    connect(undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    CreateFileItems();
    CreateEditMenu();
    WireEvents();
}

TForm1::~TForm1() {
    StopProvidersLoad();
    // The children outlive the members their signals reach (they go in the
    // base class's destructor), and some signal on the way out: the undo
    // stack clears itself, the grid loses its current row.
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

void TForm1::CreateFileItems() {
    // After "Open...", "Save" and "Save as...": Close and the recent tables.
    // Mnemonics on every item; the texts shown stay as they are.
    Open1->setText(tr("&Open..."));
    Save1->setText(tr("&Save"));
    Saveas1->setText(tr("Save &as..."));
    closeAction = new QAction(tr("&Close"), this);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    closeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    closeAction->setEnabled(false);
    File1->addAction(closeAction);
    recentMenu = File1->addMenu(tr("Open &Recent"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    UpdateRecentMenu();
    File1->addSeparator();
    exportCsvAction = File1->addAction(tr("&Export CSV..."));
    importCsvAction = File1->addAction(tr("&Import CSV..."));
    exportCsvAction->setEnabled(false);
    importCsvAction->setEnabled(false);
    compareAction = File1->addAction(tr("Co&mpare with..."));
    compareAction->setObjectName(QStringLiteral("compareAction"));
    compareAction->setEnabled(false);
    File1->addSeparator();
    backupAction = File1->addAction(tr("Keep a bac&kup (~) on first save"));
    backupAction->setCheckable(true);
    backupAction->setChecked(ProgramSettings().value(kBackupOnSaveKey, true).toBool());
    connect(backupAction, &QAction::toggled, this,
            [](bool on) { ProgramSettings().setValue(kBackupOnSaveKey, on); });
    csvOpenDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv|") + tr("All files") + QStringLiteral("|*.*"));
    csvSaveDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv"));
    csvSaveDialog.DefaultExt = QStringLiteral("csv");
    File1->addSeparator();
    quitAction = File1->addAction(tr("&Quit"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    quitAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    quitAction->setMenuRole(QAction::QuitRole);
    setAcceptDrops(true);
}

void TForm1::CreateEditMenu() {
    // Mnemonics: Alt+F, Alt+E; the shown texts stay as they are.
    File1->setTitle(tr("&File"));
    editMenu = new QMenu(tr("&Edit"), MainMenu1);
    editMenu->setObjectName(QStringLiteral("editMenu"));
    MainMenu1->insertMenu(About1->menuAction(), editMenu);

    undoAction = undoStack->createUndoAction(this, tr("&Undo"));
    undoAction->setProperty("commandName", tr("Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = undoStack->createRedoAction(this, tr("&Redo"));
    redoAction->setProperty("commandName", tr("Redo"));
    redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    deleteEntryAction = new QAction(tr("&Delete entry"), this);
    deleteEntryAction->setShortcut(QKeySequence::Delete);
    // Del deletes entries only while the grid has the focus; in a text field it deletes a character.
    deleteEntryAction->setShortcutContext(Qt::WidgetShortcut);
    deleteEntryAction->setEnabled(false);
    StringGrid1->addAction(deleteEntryAction);
    editMenu->addAction(undoAction);
    editMenu->addAction(redoAction);
    editMenu->addSeparator();
    editMenu->addAction(deleteEntryAction);

    const auto tableAction = [this](const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setEnabled(false);
        return action;
    };
    findAction = tableAction(tr("&Find..."), QKeySequence(QStringLiteral("Ctrl+F")));
    findNextAction = tableAction(tr("Find &next"), QKeySequence(Qt::Key_F3));
    findPreviousAction = tableAction(tr("Find pre&vious"), QKeySequence(QStringLiteral("Shift+F3")));
    editEntryAction = tableAction(tr("&Edit entry..."), QKeySequence(QStringLiteral("Ctrl+E")));
    nextProblemAction = tableAction(tr("Next &problem"), QKeySequence(Qt::Key_F8));
    editMenu->addSeparator();
    editMenu->addAction(findAction);
    editMenu->addAction(findNextAction);
    editMenu->addAction(findPreviousAction);
    editMenu->addSeparator();
    editMenu->addAction(editEntryAction);
    editMenu->addAction(nextProblemAction);

    findBar = new FindBar(StringGrid1);

    // View > Code page: how name bytes show; the choice is remembered.
    viewMenu = new QMenu(tr("&View"), MainMenu1);
    MainMenu1->insertMenu(About1->menuAction(), viewMenu);
    codePageMenu = viewMenu->addMenu(tr("&Code page"));
    auto* pages = new QActionGroup(this);
    const QString saved = ProgramSettings().value("codePage").toString();
    const CodePageId start = CodePageFromName(saved.toStdString()).value_or(kDefaultCodePage);
    for (CodePageId page : kCodePages) {
        QAction* item = codePageMenu->addAction(QString::fromUtf8(CodePageName(page).data(), CodePageName(page).size()));
        item->setCheckable(true);
        item->setChecked(page == start);
        pages->addAction(item);
        connect(item, &QAction::triggered, this, [this, page] { ChooseCodePage(page); });
    }
    SetActiveCodePage(start);
    CreateLanguageMenu();
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    // "?": About stays first.
    About2->setText(tr("&About"));
    shortcutsAction = About1->addAction(tr("&Keyboard shortcuts"));
    shortcutsAction->setObjectName(QStringLiteral("shortcutsAction"));
}

void TForm1::CreateLanguageMenu() {
    // View > Language: the system's, English or Russian, remembered; the
    // window's texts are made once, so the choice shows from the next start.
    languageMenu = viewMenu->addMenu(tr("&Language"));
    languageMenu->setObjectName(QStringLiteral("languageMenu"));
    auto* languages = new QActionGroup(this);
    const QString chosen = ChosenLanguage();
    const std::pair<QString, QString> items[] = {{QString(), tr("System")},
                                                 {QStringLiteral("en"), QStringLiteral("English")},
                                                 {QStringLiteral("ru"), QStringLiteral("Русский")}};
    for (const auto& [language, text] : items) {
        QAction* item = languageMenu->addAction(text);
        item->setObjectName(QStringLiteral("language_") + (language.isEmpty() ? QStringLiteral("system") : language));
        item->setCheckable(true);
        item->setChecked(language == chosen);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, [this, language] {
            if (language == ChosenLanguage()) return;
            SetChosenLanguage(language);
            // Said in the language chosen, when the program has it.
            QTranslator next;
            const QString shown = ResolveLanguage(language, QLocale::system().uiLanguages());
            if (shown != QLatin1String("en")) (void)next.load(QStringLiteral(":/i18n/quennel_%1.qm").arg(shown));
            QString text = next.translate("TForm1", kLanguageNextStartText);
            if (text.isEmpty()) text = QString::fromUtf8(kLanguageNextStartText);
            StatusBar1->ShowMessage(text, 10000);
        });
    }
}

void TForm1::SetTableActionsEnabled(bool enabled) {
    for (QAction* action : {deleteEntryAction, closeAction, findAction, findNextAction, findPreviousAction,
                            editEntryAction, nextProblemAction, exportCsvAction, importCsvAction, compareAction})
        action->setEnabled(enabled);
}

void TForm1::WireEvents() {
    auto guard = [this](std::function<void()> handler) { return Application::Guarded(this, std::move(handler)); };
    auto guard2 = [this](std::function<void(const QString&)> handler) {
        return [this, handler](const QString& text) { Application::Guarded(this, [&] { handler(text); })(); };
    };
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
    StringGrid1->OnClick = guard([this] { endd(); });
    StringGrid1->OnDblClick = guard([this] { Cloc(); });
    StringGrid1->OnSetEditText = [this](int col, int row, const std::string& value) {
        Application::Guarded(this, [&] { Onset(col, row, value); })();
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
    connect(deleteEntryAction, &QAction::triggered, this, guard([this] { Button2Click(); }));
    connect(closeAction, &QAction::triggered, this, guard([this] { CloseTable(); }));
    connect(exportCsvAction, &QAction::triggered, this, guard([this] { ExportCsvClick(); }));
    connect(importCsvAction, &QAction::triggered, this, guard([this] { ImportCsvClick(); }));
    connect(compareAction, &QAction::triggered, this, guard([this] { CompareWithClick(); }));
    connect(findAction, &QAction::triggered, this, [this] {
        findBar->Open();
        UpdateFindMargin();
        UpdateFindCount();
    });
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(shortcutsAction, &QAction::triggered, this, guard([this] { ShowShortcuts(); }));
    connect(findNextAction, &QAction::triggered, this, guard([this] { FindStep(+1); }));
    connect(findPreviousAction, &QAction::triggered, this, guard([this] { FindStep(-1); }));
    connect(findBar, &FindBar::TextChanged, this, guard2([this](const QString& text) { ApplyFind(text); }));
    connect(findBar, &FindBar::Next, this, guard([this] { FindStep(+1); }));
    connect(findBar, &FindBar::Closed, this, [this] {
        findAdded_->clear();
        StringGrid1->SetRowFilter({});
        UpdateFindMargin();
        if (StringGrid1->isVisible()) StringGrid1->setFocus();
    });
    connect(StringGrid1, &TStringGrid::CurrentRowChanged, this, [this] {
        UpdateFindCount();
        ShowCurrentMark();
    });
    // Once a message goes, the current row's mark shows again.
    connect(StatusBar1, &TStatusBar::MessageChanged, this, [this](const QString& text) {
        if (text.isEmpty()) ShowCurrentMark();
    });
    connect(editEntryAction, &QAction::triggered, this, guard([this] { EditEntry(); }));
    connect(nextProblemAction, &QAction::triggered, this, guard([this] { NextProblem(); }));
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, &TForm1::ShowGridMenu);
    FollowSteps(*undoStack, *StringGrid1, [this] { return !followSteps_; });
    connect(undoStack, &QUndoStack::indexChanged, this, [this] {
        UpdateMarks();
        UpdateFindCount();
        ShowCurrentMark();
        if (compareDialog_) compareDialog_->Refresh();
    });
    StringGrid1->Model().CellToolTip = [this](int col, int row) { return CodeToolTip(col, row); };
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(Edit3)})
        connect(field, &QLineEdit::textChanged, this, [this] { UpdateCodeHint(); });
    StringGrid1->installEventFilter(this);
    // Ctrl+Z in a "New string" field with nothing of its own to undo undoes a table step.
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2),
                             static_cast<QLineEdit*>(Edit3), ComboBox1->lineEdit()})
        field->installEventFilter(this);
    // Enter in a field of the "New string" group adds the entry, as the button does.
    for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2),
                             static_cast<QLineEdit*>(Edit3), ComboBox1->lineEdit()}) {
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (Button1->isEnabled()) Button1->click();
        });
    }
    StringGrid1->OnCreateEditor = [this](QLineEdit& editor, int, int) {
        QLineEdit* input = &editor;
        connect(LimitNameInput(editor), &NameValidator::Refused, input,
                [this, input](const QString& why) { TellRefusedName(input, why); });
    };
    connect(LimitNameInput(*Edit1), &NameValidator::Refused, Edit1,
            [this](const QString& why) { TellRefusedName(Edit1, why); });
    ComboBox1->OnChange = guard([this] { ComboBox1Change(); });
    StringGrid1->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect) {
        OnDrawCell(canvas, col, row, rect);
    };
}

QAction* TForm1::FileItem(int position) const { return File1->actions().value(position); }

TImage* TForm1::BandImage(int bandClass) const {
    TImage* const images[] = {Image1, Image2, Image3, Image4, Image5};
    return bandClass >= 1 && bandClass <= 5 ? images[bandClass - 1] : nullptr;
}

TLabel* TForm1::BandLabel(int bandClass) const {
    TLabel* const labels[] = {Label4, Label5, Label6, Label7, Label8};
    return bandClass >= 1 && bandClass <= 5 ? labels[bandClass - 1] : nullptr;
}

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
    if (!hadSteps) UpdateMarks();
    StatusBar1->SetPanelText(1, path);
    openedStamp_ = DiskStamp::Of(path);
    backupKept_ = false;
    StringGrid1->show();
    StatusBar1->SetPanelText(0, tr("Ready"));
    FileItem(0)->setEnabled(false);
    FileItem(1)->setEnabled(true);
    FileItem(2)->setEnabled(true);
    SetTableActionsEnabled(true);
    AddRecentFile(path);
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
    problems_.clear();
    unknownCodes_.clear();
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

// ---------------------------------------------------------------------------
// Recent tables

namespace {

const char* const kRecentKey = "recentFiles";

void StoreRecentFiles(const QStringList& files) { ProgramSettings().setValue(kRecentKey, files); }

}  // namespace

QStringList TForm1::RecentFiles() const {
    // What the settings file holds may be anything: only paths of a sane length are offered.
    QStringList files = ProgramSettings().value(kRecentKey).toStringList();
    files.removeIf([](const QString& path) { return path.isEmpty() || path.size() > kMaxRecentPathLength; });
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
    return files;
}

void TForm1::AddRecentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxRecentFiles) files.removeLast();
    StoreRecentFiles(files);
    UpdateRecentMenu();
}

void TForm1::UpdateRecentMenu() {
    recentMenu->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size() && i < kMaxRecentFiles; ++i) {
        const QString path = files[i];
        QString shown = QDir::toNativeSeparators(path);
        if (shown.size() > 80) shown = shown.left(38) + QStringLiteral("...") + shown.right(38);
        shown.replace(u'&', QStringLiteral("&&"));
        QAction* item = recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    recentMenu->addSeparator();
    QAction* clear = recentMenu->addAction(tr("&Clear list"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        StoreRecentFiles({});
        UpdateRecentMenu();
    });
}

void TForm1::OpenRecentFile(const QString& path) {
    // A path that is there but no table (a folder, a device) gets Open's own message.
    if (!QFileInfo::exists(path)) {
        QStringList files = RecentFiles();
        files.removeAll(path);
        StoreRecentFiles(files);
        UpdateRecentMenu();
        MessageDlg(this, tr("%1 no longer exists. It was taken off the list of recent tables.")
                             .arg(QDir::toNativeSeparators(path)),
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    OpenTable(path);
}

// ---------------------------------------------------------------------------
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

void TForm1::Push(EntryStep* step, bool follow) {
    followSteps_ = follow;
    undoStack->push(step);
    followSteps_ = true;
}

void TForm1::ShowFeedback(const QString& text) { StatusBar1->ShowMessage(text, kFeedbackMs); }

void TForm1::ShowCurrentMark() {
    // Another message (a command's feedback, a note) keeps the bar until it goes.
    const QString& shown = StatusBar1->Message();
    if (!shown.isEmpty() && shown != markMessage_) return;
    const int row = Loaded() ? StringGrid1->Row() : 0;
    QString tip = row >= 1 ? CodeToolTip(colNumber, row) : QString();
    tip.replace(u'\n', QStringLiteral("; "));
    if (tip.isEmpty()) {
        if (!shown.isEmpty()) {
            markMessage_.clear();
            StatusBar1->ClearMessage();
        }
        return;
    }
    markMessage_ = tip;
    if (shown != tip) StatusBar1->ShowMessage(tip);
}

bool TForm1::SameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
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

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame's size is known once the window exists on its screen.
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
    StartProvidersLoad();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        event->accept();
        StopProvidersLoad();  // the process may end now: no reader left behind
    } else {
        event->ignore();
    }
}

void TForm1::Button1Click() {
    // While a find is open the new entry shows, matching or not (its code
    // is its own: Add refuses a code that is there already).
    if (StringGrid1->Filtered()) findAdded_->insert((Edit2->text() + u'-' + Edit3->text()).toStdString());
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

bool TForm1::MayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return MessageDlg(this, tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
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

void TForm1::UpdateMarks() {
    problems_ = FindProblems(StringGrid1->Model());
    UpdateCodeMarks();
}

void TForm1::UpdateCodeMarks() {
    unknownCodes_ = FindUnknownCodes(StringGrid1->Model(), providers_);
    StringGrid1->viewport()->update();
}

void TForm1::NextProblem() {
    const int row = NextMarkedRow(StringGrid1->Model(), problems_, StringGrid1->Row());
    if (!row) {
        // F8 goes to red marks only; say what it passed over, or the grid's
        // lighter marks would look like marks F8 fails to find.
        const int lighter = static_cast<int>(unknownCodes_.size());
        const QString text = lighter == 0   ? tr("No entry is marked as suspicious.")
                             : lighter == 1 ? tr("No red marks; 1 row has an unknown-code note.")
                                            : tr("No red marks; %n rows have unknown-code notes.", nullptr, lighter);
        MessageDlg(this, text, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*StringGrid1, {row});
}

void TForm1::ApplyFind(const QString& text) {
    EntryGrid& grid = *StringGrid1;
    if (text.isEmpty()) {
        grid.SetRowFilter({});
    } else {
        // A country's name finds every entry under its MCCs ("Russia": 250-xx);
        // from three characters on, so that a letter or two does not bring in
        // every country that holds them.
        std::function<bool(const std::string&)> inCountry;
        if (text.trimmed().size() >= 3) {
            const QStringList mccs = providers_.MccsOfCountryName(text);
            if (!mccs.isEmpty()) {
                auto wanted = std::make_shared<std::unordered_set<std::string>>();
                for (const QString& mcc : mccs) wanted->insert(mcc.toStdString());
                inCountry = [wanted](const std::string& code) { return wanted->count(code.substr(0, 3)) > 0; };
            }
        }
        // Entries added while the find is open show too, whatever they hold.
        auto finder = std::make_shared<EntryFinder>(text, std::move(inCountry));
        const EntryModel& cells = grid.Model();
        grid.SetRowFilter([finder, added = findAdded_, &cells](int row) {
            return finder->Matches(cells, row) || (!added->empty() && added->count(cells.Cells(colMccMnc, row)) > 0);
        });
    }
    UpdateFindCount();
}

void TForm1::FindStep(int direction) {
    EntryGrid& grid = *StringGrid1;
    const int shown = grid.ShownRowCount();
    if (!Loaded() || shown == 0) return;
    const QModelIndex cur = grid.currentIndex();
    const int at = cur.isValid() ? (cur.row() + direction + shown) % shown : (direction > 0 ? 0 : shown - 1);
    SelectEntryRows(grid, {grid.GridRowOf(grid.model()->index(at, colName))});
    UpdateFindCount();
}

void TForm1::UpdateFindCount() {
    if (findBar->isHidden()) return;
    const QModelIndex cur = StringGrid1->currentIndex();
    findBar->SetCount(cur.isValid() ? cur.row() + 1 : 0, StringGrid1->ShownRowCount());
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

void TForm1::ShowGridMenuForCurrentRow() {
    EntryGrid& grid = *StringGrid1;
    const int row = grid.Row();
    if (!Loaded() || row < 1) return;
    const QModelIndex index = grid.ViewIndex(colName, row);
    if (!index.isValid()) return;
    grid.scrollTo(index);
    ShowGridMenu(grid.visualRect(index).center());
}

void TForm1::ShowGridMenu(const QPoint& at) {
    EntryGrid& grid = *StringGrid1;
    const int row = grid.GridRowOf(grid.indexAt(at));
    if (row < 1) return;
    const std::vector<int> selected = grid.SelectedRows();
    if (std::find(selected.begin(), selected.end(), row) == selected.end()) SelectEntryRows(grid, {row});
    QMenu menu(this);
    menu.addAction(editEntryAction);
    menu.addAction(deleteEntryAction);
    menu.exec(grid.viewport()->mapToGlobal(at));
}

QList<QAction*> TForm1::MenuActions() const {
    QList<QAction*> found;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            if (action->menu()) walk(action->menu());
            else found << action;
        }
    };
    for (QAction* top : MainMenu1->actions())
        if (top->menu()) walk(top->menu());
    return found;
}

void TForm1::ShowShortcuts() {
    if (auto* open = findChild<ShortcutsDialog*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new ShortcutsDialog(this, MainMenu1);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void TForm1::UpdateFindMargin() {
    // The last shown row scrolls into view above the find bar, not under it.
    StringGrid1->SetBottomMargin(findBar->isHidden() ? 0 : findBar->height());
}

void TForm1::EditCurrentName() {
    EntryGrid& grid = *StringGrid1;
    if (grid.Row() < 1 || grid.Editing()) return;
    Cloc();
    grid.edit(grid.ViewIndex(colName, grid.Row()));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A "New string" field takes Ctrl+Z (Ctrl+Shift+Z, Ctrl+Y) only while it has
    // typing of its own to take back; otherwise the keys reach Edit > Undo and Redo.
    if (event->type() == QEvent::ShortcutOverride && watched != StringGrid1) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool undo = key->matches(QKeySequence::Undo) || undoAction->shortcuts().contains(pressed);
        const bool redo = key->matches(QKeySequence::Redo) || redoAction->shortcuts().contains(pressed);
        if (field && ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable()))) {
            event->ignore();
            return true;
        }
    }
    // The context menu opens at the current row from the keyboard: the Menu key, Shift+F10.
    if (watched == StringGrid1 && !StringGrid1->Editing()) {
        const bool menuKey =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::ShiftModifier;
        const bool keyboardMenu = event->type() == QEvent::ContextMenu &&
                                  static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (menuKey || keyboardMenu) {
            ShowGridMenuForCurrentRow();
            return true;
        }
    }
    // Enter or F2 on a selected row opens its name editor straight away.
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress &&
        !StringGrid1->Editing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (opens && key->modifiers() == Qt::NoModifier && (StringGrid1->Options() & goRowSelect)) {
            Application::Guarded(this, [this] { EditCurrentName(); })();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::endd() { SelectWholeRows(*StringGrid1); }

void TForm1::Cloc() { SelectNameCell(*StringGrid1); }

void TForm1::Onset(int, int row, const std::string&) { StringGrid1->Model().UpdateNameLength(row); }

void TForm1::TellRefusedName(QWidget* input, const QString& why) {
    // A box would take the focus from the editor in the middle of a keystroke;
    // a tip beside the input tells the same without closing anything.
    if (!refusalTip_) refusalTip_ = new InputTip(this);
    refusalTip_->ShowFor(input, why);
}

// The licence line of the About box: its SPDX identifier, and where faults are reported.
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

void TForm1::ComboBox1Change() {
    const int v = ComboBox1->ItemIndex() + 1;
    const int lit = BandClass(v);
    for (int c = 1; c <= 5; ++c) BandLabel(c)->setEnabled(c == lit);
}

void TForm1::OnDrawCell(QPainter& canvas, int col, int row, const QRect& rect) {
    if (col == colNumber && row >= 1 && (!problems_.empty() || !unknownCodes_.empty())) {
        // A small red corner on the number of a suspicious row; its tool tip
        // says why. A lighter corner on a code the providers database does not
        // know: amber for an MCC no country has, grey for an MNC no operator
        // lists. The red one covers it.
        const auto number = StringGrid1->Model().EntryNumber(row);
        if (!number) return;
        QColor color;
        if (problems_.count(*number)) {
            color = QColor(0xD0, 0x20, 0x20);
        } else if (const auto unknown = unknownCodes_.Find(*number)) {
            color = *unknown == CodeKnowledge::UnknownMcc ? QColor(0xF0, 0xA0, 0x20) : QColor(0xA8, 0xA8, 0xA8);
        } else {
            return;
        }
        const QPoint corner = rect.topRight();
        const QPoint triangle[] = {corner + QPoint(-6, 0), corner + QPoint(0, 0), corner + QPoint(0, 6)};
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(color);
        canvas.drawPolygon(triangle, 3);
        return;
    }
    if (col != colBand || row < 1) return;
    const int bandClass = BandClassOfText(StringGrid1->Cells(col, row));
    if (TImage* image = BandImage(bandClass))
        canvas.drawPixmap(rect.left() + 30, rect.top() + 3, image->Picture());
}

// ---------------------------------------------------------------------------
// Country and operator hints

void TForm1::StartProvidersLoad() {
    if (providersSet_ || providersLoading_) return;
    providersLoading_ = true;
    // Read on a worker thread: the first paint never waits for it.
    auto* watcher = new QFutureWatcher<ProviderDatabase>(this);
    connect(watcher, &QFutureWatcher<ProviderDatabase>::finished, this, [this, watcher] {
        watcher->deleteLater();
        providersLoading_ = false;
        if (watcher->isCanceled() || watcher->future().resultCount() == 0) {
            if (isVisible()) StartProvidersLoad();  // stopped by a close, and shown again since
            return;
        }
        if (!providersSet_) SetProviders(watcher->result());
    });
    providersLoad_ = LoadProviderDatabaseInBackground(ChooseProvidersPath(providersPath_), codeListPath_, UiLanguage());
    watcher->setFuture(providersLoad_);
}

void TForm1::StopProvidersLoad() {
    if (!providersLoad_.isValid() || providersLoad_.isFinished()) return;
    providersLoad_.cancel();
    providersLoad_.waitForFinished();
}

void TForm1::SetProviders(ProviderDatabase providers) {
    providers_ = std::move(providers);
    providersSet_ = true;
    if (!providers_.LoadError().isEmpty() && !providersMessageShown_) {
        providersMessageShown_ = true;
        StatusBar1->ShowMessage(providers_.LoadError() + u' ' +
                                    (providers_.IsEmpty() ? tr("Country and operator hints are off.")
                                                          : tr("Hints come from what could be read.")),
                                15000);
    }
    UpdateCodeMarks();  // only these marks depend on the database
    ShowCurrentMark();
    UpdateCodeHint();
    if (findBar->isVisible() && !findBar->field->text().isEmpty()) ApplyFind(findBar->field->text());
    emit providersReady();
}

void TForm1::UpdateCodeHint() {
    const QString hint = providers_.HintText(QString(Edit2->text() + u'-' + Edit3->text()));
    codeHint->setText(codeHint->fontMetrics().elidedText(hint, Qt::ElideRight, codeHint->width()));
    codeHint->setToolTip(hint);
}

QString TForm1::CodeToolTip(int col, int row) const {
    // A name or hex code cut off at the column's edge shows whole in its tool tip.
    if (col == colName || col == colHexCode) {
        const QString text = EntryModel::DisplayText(StringGrid1->Cells(col, row));
        return StringGrid1->TextFits(col, text) ? QString() : text;
    }
    if (col == colMccMnc) {
        const std::string code = StringGrid1->Cells(colMccMnc, row);
        return providers_.HintText(code);
    }
    if (col != colNumber) return {};
    const auto number = StringGrid1->Model().EntryNumber(row);
    if (!number) return {};
    QString tip;
    if (const auto found = problems_.find(*number); found != problems_.end()) tip = found->second;
    if (unknownCodes_.Find(*number)) {
        const std::string code = StringGrid1->Cells(colMccMnc, row);
        if (!tip.isEmpty()) tip += u'\n';
        tip += UnknownCodeText(providers_, code);
    }
    return tip;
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
            const int overLimit = step->OverLimit();
            if (applied) ShowFeedback(tr("Copied %1 from %2").arg(EntriesText(applied), otherName));
            if (overLimit) {
                MessageDlg(dialog,
                           tr("%n selected lines were not copied: the table would hold more than %1 entries, the "
                              "most an operator table may have.", nullptr, overLimit)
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
