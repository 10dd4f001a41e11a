// The main window: the form class whose event handlers are every command
// of the editor. Its controls come from the form description Unit1.ui (the
// form is its own; each control the tests reach has an accessor of its
// name), the "New string" group being a NewStringGroup; its further menu
// items come from MainMenus; what it says about codes and marks is
// CodeHints', the find is FindControl's, the recent tables RecentTables'.
#pragma once

#include "platform/Dialogs.h"
#include "providers/ProviderDatabase.h"
#include "table/CsvTable.h"
#include "table/DiskGuard.h"
#include "table/Editing.h"
#include "table/EntrySteps.h"
#include "table/Marks.h"
#include "table/TableDocument.h"
#include "ui/CompareDialog.h"
#include "ui/FindBar.h"
#include "ui/InputTip.h"
#include "ui/MainMenus.h"
#include "ui_Unit1.h"

#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

class CodeHints;
class CsvCommands;
class EntryCommands;
class FindControl;
class PhoneMenu;
class RecentTables;
class ReplaceControl;

class TForm1 : public QMainWindow, public MainMenus {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The table: its entries, its path and the file on the disk.
    TableDocument* document() const { return document_; }
    // Every change to the table is a step here (the document's); its clean
    // state is the table as the opened file holds it.
    QUndoStack* undoStack;
    FindBar* findBar;
    // Under the MCC-MNC fields of the "New string" group: what the providers
    // database says about the code being typed.
    QLabel* codeHint;

    // Opens a table as Open does, after closing the loaded one (with the
    // unsaved-changes question; Cancel keeps it). A table that can't be
    // loaded gives the error box and changes nothing.
    void OpenTable(const QString& path);
    // Back to the start state; false when the user kept the table.
    bool CloseTable();
    // The table has changes that the opened file has not got.
    bool Modified() const { return isWindowModified(); }
    // The tables opened last, newest first.
    QStringList RecentFiles() const;
    // Shows names through `page` as View > Code page does, for this run only:
    // the choice kept for the next start stays as it is (--codepage).
    void ShowCodePage(CodePageId page);

    // Checks `in` for grid row `row` as Add checks a new entry (the message
    // box says what is wrong) and changes the row in place as one step.
    bool ApplyEntryEdit(int row, const NewEntry& in);

    // The marks on suspicious rows, and the lighter ones on entries whose
    // code the providers database does not know.
    const RowProblems& Problems() const;
    const UnknownCodes& CodeMarks() const;

    // The providers database: read on a worker thread once the window is
    // first shown (CodeHints says from where). SetProviders takes a database
    // as that read does (marks, hints and the find follow) and emits
    // providersReady. Closing the window cancels a read still running and
    // waits for it to stop.
    void SetProvidersPath(const QString& path);
    void SetCodeListPath(const QString& path);
    void SetProviders(ProviderDatabase providers);
    const ProviderDatabase& Providers() const;

    // File > Open from phone..., Save to phone, Restore phone original.
    PhoneMenu* Phone() const { return phone_; }

    // The comparison dialog while it is open, else null.
    CompareDialog* Comparison() const { return compareDialog_; }

    // The form's controls by their names, for the tests and for PhoneMenu
    // (its items in "File", its notes in the status bar); the form itself is
    // the window's own. The band legend's pictures and captions are
    // BandImage's and BandLabel's.
    TAlignHost* ClientArea() const { return ui_.ClientArea; }
    QMenuBar* MainMenu1() const { return ui_.MainMenu1; }
    QMenu* File1() const { return ui_.File1; }
    QAction* Open1() const { return ui_.Open1; }
    QAction* Save1() const { return ui_.Save1; }
    QAction* Saveas1() const { return ui_.Saveas1; }
    QMenu* About1() const { return ui_.About1; }
    QAction* About2() const { return ui_.About2; }
    EntryGrid* StringGrid1() const { return ui_.StringGrid1; }
    TStatusBar* StatusBar1() const { return ui_.StatusBar1; }
    TButton* Button2() const { return ui_.Button2; }
    TLabel* Label9() const { return ui_.Label9; }
    NewStringGroup* GroupBox1() const { return ui_.GroupBox1; }
    TLabel* Label1() const { return ui_.Label1; }
    TLabel* Label2() const { return ui_.Label2; }
    TLabel* Label3() const { return ui_.Label3; }
    TEdit* Edit1() const { return ui_.Edit1; }
    TEdit* Edit2() const { return ui_.Edit2; }
    TEdit* Edit3() const { return ui_.Edit3; }
    TComboBox* ComboBox1() const { return ui_.ComboBox1; }
    TButton* Button1() const { return ui_.Button1; }
    TRadioGroup* RadioGroup1() const { return ui_.RadioGroup1; }
    TPanel* Panel1() const { return ui_.Panel1; }
    TProgressBar* ProgressBar1() const { return ui_.ProgressBar1; }

    TImage* BandImage(int bandClass) const;
    TLabel* BandLabel(int bandClass) const;
    // The note that says why a name character was refused (null until one was).
    InputTip* RefusalTip() const { return refusalTip_; }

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

signals:
    void providersReady();
    // The window has been painted for the first time since it was shown;
    // what it does not need on the screen is started from here.
    void firstPainted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The controls of the form, their look and the file dialogs.
    void SetUpForm();
    // The form's events to their handlers.
    void WireEvents();
    void LoadFile(const QString& path);
    // The controls for the table the document now holds: the grid shown,
    // the editing controls on, the title and status bar naming its file.
    void ShowOpenedTable();
    // The title and status bar panel 1 name the table's file, or say that it has none yet.
    void ShowTableFile();
    // A new table with no file, for an import into a window with no table.
    void NewTable();
    bool Loaded() const;
    // Asks what to do with unsaved changes; false when the window must stay.
    bool MaybeSave();
    void WriteTable(const QString& path);
    // Keeps the opened bytes as the backup of the opened file; where that is
    // refused, asks whether to save without one. False when the save stops.
    bool KeepBackup();
    // Shows names through another code page (remembered); no byte changes.
    void ChooseCodePage(CodePageId page);
    // Opens the name editor on the current row from whole-row selection.
    void EditCurrentName();
    // Selects the next row with a mark.
    void NextProblem();
    // File > Compare with...: picks another table, reads it as Open reads a
    // table (a file that can't be read gives Open's error box) and shows the
    // comparison; its double-click selects the entry here, its copy is one step.
    void CompareWithClick();
    void ShowComparison(std::vector<TableRecord> other, const QString& otherPath);
    void CloseComparison();
    // Selects the entry numbered `number`, showing every row first when the find hides it.
    void JumpToEntry(int number);
    // EntryCommands::Push.
    void Push(EntryStep* step, bool follow = true);
    // What a command did, in the status bar for a few seconds; then the
    // panels (or the current row's mark) come back.
    void ShowFeedback(const QString& text);
    static constexpr int kFeedbackMs = 4000;
    void TellRefusedName(QWidget* input, const QString& why);
    // The table's code page as a name input asks for it; it never reaches
    // into the window, which may be going when a field asks on its way out.
    std::function<CodePageId()> TablePage() const;
    // Keeps the designed place and size where they fit the screen.
    void PlaceOnScreen();
    // View > Changes: the comparison with the table as it was opened, whose
    // copy gives entries back what they had then.
    void ShowChanges();
    // The comparison dialog shown and wired: its jump selects the entry here,
    // its copy is one step that `copied` names in the status bar.
    void OpenComparison(CompareDialog* dialog, std::function<QString(int applied)> copied);

    // The controls of the form description Unit1.ui.
    Ui::TForm1 ui_{};
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog2;
    TOpenDialog compareOpenDialog;

    CodeHints* hints_;
    FindControl* find_;
    std::unique_ptr<RecentTables> recent_;
    std::unique_ptr<EntryCommands> commands_;
    std::unique_ptr<CsvCommands> csv_;
    QPointer<CompareDialog> compareDialog_;
    PhoneMenu* phone_ = nullptr;
    InputTip* refusalTip_ = nullptr;
    bool placed_ = false;
    bool painted_ = false;  // the window has been painted once since it was last shown
    TableDocument* document_;
    QString caption_;  // the window's own caption, without a file name
    // Edit > Replace...: the find bar's Replace and Replace all.
    ReplaceControl* replace_ = nullptr;
    // Edit > Go to entry...: asks for a number or a code and selects that entry.
    void GoToEntryClick();
};
