// The main window: the form class whose event handlers are every command
// of the editor. Its controls come from the form description Unit1.ui.
#pragma once

#include "format/CodePage.h"
#include "platform/Dialogs.h"
#include "providers/ProviderDatabase.h"
#include "table/CsvTable.h"
#include "table/Editing.h"
#include "ui/CompareDialog.h"
#include "table/DiskGuard.h"
#include "table/EntrySteps.h"
#include "table/Marks.h"
#include "ui/FindBar.h"
#include "ui/InputTip.h"
#include "ui_Unit1.h"

#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>


class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog2;
    TOpenDialog csvOpenDialog;
    TSaveDialog csvSaveDialog;
    TOpenDialog compareOpenDialog;

    // Every change to the table is a step here; its clean state is the
    // table as the opened file holds it.
    QUndoStack* undoStack;
    QMenu* editMenu;
    QAction* undoAction;
    QAction* redoAction;
    QAction* deleteEntryAction;
    QAction* closeAction;
    QMenu* recentMenu;
    QAction* exportCsvAction;
    QAction* importCsvAction;
    QAction* compareAction;
    // File > Keep a backup: the first save over an opened table keeps its
    // earlier bytes as NAME~ (on unless turned off; remembered).
    QAction* backupAction;
    QMenu* viewMenu;
    QMenu* codePageMenu;
    QMenu* languageMenu = nullptr;  // View > Language
    QAction* findAction;
    QAction* findNextAction;
    QAction* findPreviousAction;
    QAction* editEntryAction;
    QAction* nextProblemAction;
    QAction* quitAction;
    QAction* shortcutsAction;
    FindBar* findBar;
    // Under the MCC-MNC fields of the "New string" group: what the providers
    // database says about the code being typed.
    QLabel* codeHint;

    void ExportCsvClick();
    void ImportCsvClick();
    // Shows names through another code page (remembered); no byte changes.
    void ChooseCodePage(CodePageId page);

    // Edit > Edit entry...: the selected row's entry in a dialog.
    void EditEntry();
    // Checks `in` for grid row `row` as Add checks a new entry (the message
    // box says what is wrong) and changes the row in place as one step.
    bool ApplyEntryEdit(int row, const NewEntry& in);
    // The find bar's text: shows the matching rows only (every row when empty).
    void ApplyFind(const QString& text);
    // Selects the next (+1) or previous (-1) shown row.
    void FindStep(int direction);
    // Selects the next row with a mark.
    void NextProblem();
    const RowProblems& Problems() const { return problems_; }
    // The lighter marks: entries whose code the providers database does not know.
    const UnknownCodes& CodeMarks() const { return unknownCodes_; }

    // The providers database: read on a worker thread once the window is
    // first shown, from the code list SetCodeListPath names (the built-in one
    // unless set; none when set empty) and the file SetProvidersPath names
    // (--providers) or else ChooseProvidersPath's choice. SetProviders takes
    // a database as that read does (marks, hints and the find follow; a
    // source that could not be read is said once in the status bar) and emits
    // providersReady; once called, a read still running is ignored. Closing
    // the window cancels a read still running and waits for it to stop.
    void SetProvidersPath(const QString& path) { providersPath_ = path; }
    void SetCodeListPath(const QString& path) { codeListPath_ = path; }
    void SetProviders(ProviderDatabase providers);
    const ProviderDatabase& Providers() const { return providers_; }

    // File > Compare with...: picks another table, reads it as Open reads a
    // table (a file that can't be read gives Open's error box) and shows the
    // comparison; its double-click selects the entry here, its copy is one step.
    void CompareWithClick();
    void ShowComparison(std::vector<TableRecord> other, const QString& otherPath);
    // The comparison dialog while it is open, else null.
    CompareDialog* Comparison() const { return compareDialog_; }

    // Opens a table as Open does, after closing the loaded one (with the
    // unsaved-changes question; Cancel keeps it). A table that can't be
    // loaded gives the error box and changes nothing.
    void OpenTable(const QString& path);
    // Back to the start state; false when the user kept the table.
    bool CloseTable();
    // The tables opened last, newest first.
    QStringList RecentFiles() const;
    static constexpr int kMaxRecentFiles = 8;
    // Longer entries of the list (the system's longest path is 4,096 bytes) are left out.
    static constexpr int kMaxRecentPathLength = 4096;

    // Event handlers.
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void About2Click();
    void RadioGroup1Click();
    void Button1Click();
    void Button2Click();
    void endd();
    void Cloc();
    void Onset(int col, int row, const std::string& value);
    void ComboBox1Change();
    void OnDrawCell(QPainter& canvas, int col, int row, const QRect& rect);

    // The "File" menu items by position: 0 "Open...", 1 "Save", 2 "Save as...".
    QAction* FileItem(int position) const;
    TImage* BandImage(int bandClass) const;
    TLabel* BandLabel(int bandClass) const;

    // The table has changes that the opened file has not got.
    bool Modified() const { return isWindowModified(); }

    // What a command did, in the status bar for a few seconds; then the
    // panels (or the current row's mark) come back.
    void ShowFeedback(const QString& text);
    static constexpr int kFeedbackMs = 4000;
    // The menus' items with their shortcuts, as "? > Keyboard shortcuts" lists them.
    QList<QAction*> MenuActions() const;
    // The context menu of the grid's current row, at that row (Menu key, Shift+F10).
    void ShowGridMenuForCurrentRow();

signals:
    void providersReady();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void WireEvents();
    void CreateEditMenu();
    void CreateLanguageMenu();
    void CreateFileItems();
    void LoadFile(const QString& path);
    bool Loaded() const;
    void AddRecentFile(const QString& path);
    void UpdateRecentMenu();
    void OpenRecentFile(const QString& path);
    void SetTableActionsEnabled(bool enabled);
    // Asks before a file that exists is replaced; true when it may be written.
    bool MayReplace(const QString& path);
    void UpdateMarks();
    // The unknown-code marks alone.
    void UpdateCodeMarks();
    void UpdateFindCount();
    void ShowGridMenu(const QPoint& at);
    // The status bar shows the current row's mark tool tip while no other message is up.
    void ShowCurrentMark();
    QString markMessage_;
    void ShowShortcuts();
    void ShowImportProblems(const QString& fileName, const CsvImport& imported);
    void UpdateFindMargin();
    RowProblems problems_;
    UnknownCodes unknownCodes_;
    void StartProvidersLoad();
    // Cancels the read of the providers database, if one runs, and waits for it.
    void StopProvidersLoad();
    void UpdateCodeHint();
    QString CodeToolTip(int col, int row) const;
    // Selects the entry numbered `number`, showing every row first when the find hides it.
    void JumpToEntry(int number);
    void CloseComparison();
    ProviderDatabase providers_;
    QString providersPath_;
    QString codeListPath_ = QString::fromUtf8(kBuiltInCodeListPath);
    QFuture<ProviderDatabase> providersLoad_;
    bool providersSet_ = false;
    bool providersLoading_ = false;
    bool providersMessageShown_ = false;
    QPointer<CompareDialog> compareDialog_;
    // The codes of entries added while the find bar is open.
    std::shared_ptr<std::unordered_set<std::string>> findAdded_ = std::make_shared<std::unordered_set<std::string>>();
    // Opens the name editor on the current row from whole-row selection.
    void EditCurrentName();
    // Asks what to do with unsaved changes; false when the window must stay.
    bool MaybeSave();
    void WriteTable(const QString& path);
    // Pushes a step, which makes its change; then the grid selects what it
    // touched, unless `follow` is false (the grid shows the change already,
    // or the caller places the view itself).
    void Push(EntryStep* step, bool follow = true);
    bool followSteps_ = true;
    void TellRefusedName(QWidget* input, const QString& why);
    // Keeps the designed place and size where they fit the screen.
    void PlaceOnScreen();
    static bool SameFile(const QString& a, const QString& b);

    InputTip* refusalTip_ = nullptr;
    bool placed_ = false;
    // The opened file as it was last read or written here, and whether its
    // backup has been kept since it was opened.
    DiskStamp openedStamp_;
    bool backupKept_ = false;

public:
    // The note that says why a name character was refused (null until one was).
    InputTip* RefusalTip() const { return refusalTip_; }
};

extern TForm1* Form1;
