#include "ui/FindControl.h"

#include "platform/Application.h"
#include "table/Finding.h"
#include "table/NameReplacing.h"
#include "ui/CodeHints.h"
#include "ui/EntryGrid.h"
#include "ui/FindBar.h"
#include "ui/GridSelection.h"

FindControl::FindControl(QWidget* window, EntryGrid* grid, FindBar* bar, const CodeHints* hints)
    : QObject(window), window_(window), grid_(grid), bar_(bar), hints_(hints) {
    connect(bar_, &FindBar::TextChanged, this,
            [this](const QString& text) { Application::Guarded(window_, [this, &text] { Apply(text); })(); });
    connect(bar_, &FindBar::Next, this, Application::Guarded(window_, [this] { Step(+1); }));
    connect(bar_, &FindBar::OptionsChanged, this,
            Application::Guarded(window_, [this] { Apply(bar_->field->text()); }));
    connect(bar_, &FindBar::Closed, this, [this] {
        added_->clear();
        grid_->SetRowFilter({});
        UpdateMargin();
        if (grid_->isVisible()) grid_->setFocus();
    });
}

void FindControl::Open(bool replace) {
    const bool wasOpen = bar_->isVisible();
    if (replace) bar_->OpenReplace();
    else bar_->Open();
    // Opened again on the text it had: the rows it finds show again, as the
    // text in the field says.
    if (!wasOpen && !bar_->field->text().isEmpty()) Apply(bar_->field->text());
    UpdateMargin();
    UpdateCount();
}

void FindControl::Apply(const QString& text) {
    EntryGrid& grid = *grid_;
    problem_.clear();
    const ReplaceOptions options = Options();
    if (text.isEmpty()) {
        grid.SetRowFilter({});
    } else if (options.regularExpression || options.matchCase) {
        // Read as an expression or with case, the text is looked for in names only.
        auto finder = std::make_shared<NameReplacer>(text, QString(), options, grid.Model().CodePage());
        problem_ = finder->Problem();
        const EntryModel& cells = grid.Model();
        grid.SetRowFilter([finder, added = added_, &cells](int row) {
            return finder->Matches(cells.At(row).record.name) ||
                   (!added->empty() && added->count(cells.Cells(colMccMnc, row)) > 0);
        });
    } else {
        // A country's name finds every entry under its MCCs ("Russia": 250-xx);
        // from three characters on, so that a letter or two does not bring in
        // every country that holds them.
        std::function<bool(const std::string&)> inCountry;
        if (text.trimmed().size() >= 3) {
            const QStringList mccs = hints_->Providers().MccsOfCountryName(text);
            if (!mccs.isEmpty()) {
                auto wanted = std::make_shared<std::unordered_set<std::string>>();
                for (const QString& mcc : mccs) wanted->insert(mcc.toStdString());
                inCountry = [wanted](const std::string& code) { return wanted->count(code.substr(0, 3)) > 0; };
            }
        }
        // Entries added while the find is open show too, whatever they hold.
        auto finder = std::make_shared<EntryFinder>(text, grid.Model().CodePage(), std::move(inCountry));
        const EntryModel& cells = grid.Model();
        grid.SetRowFilter([finder, added = added_, &cells](int row) {
            return finder->Matches(cells, row) || (!added->empty() && added->count(cells.Cells(colMccMnc, row)) > 0);
        });
    }
    UpdateCount();
}

void FindControl::Reapply() {
    if (bar_->isVisible() && !bar_->field->text().isEmpty()) Apply(bar_->field->text());
}

void FindControl::Step(int direction) {
    EntryGrid& grid = *grid_;
    const int shown = grid.ShownRowCount();
    // With no shown row the remainder below would divide by zero.
    if (grid.isHidden() || shown == 0) return;
    const QModelIndex cur = grid.currentIndex();
    // Wraps at both ends: with 5 rows shown, -1 from row 0 gives (0 - 1 + 5) % 5 = 4, and +1 from
    // row 4 gives 0. Adding `shown` keeps the left side from going negative. With no current row,
    // next starts at the first and previous at the last.
    const int at = cur.isValid() ? (cur.row() + direction + shown) % shown : (direction > 0 ? 0 : shown - 1);
    // `at` counts shown rows; GridRowOf turns it into the grid row that the selection takes.
    SelectEntryRows(grid, {grid.GridRowOf(grid.model()->index(at, colName))});
    UpdateCount();
}

void FindControl::UpdateCount() {
    if (bar_->isHidden()) return;
    const QModelIndex cur = grid_->currentIndex();
    bar_->SetCount(cur.isValid() ? cur.row() + 1 : 0, grid_->ShownRowCount());
    // A regular expression that is not valid finds nothing, and the count says why.
    if (!problem_.isEmpty()) bar_->count->setText(tr("Not valid"));
    bar_->count->setToolTip(problem_);
}

ReplaceOptions FindControl::Options() const { return {bar_->regexOption->isChecked(), bar_->caseOption->isChecked()}; }

// Add calls this before it pushes its step, so the filter knows the code by the time the row
// arrives.
void FindControl::NoteAdded(const std::string& code) { added_->insert(code); }

void FindControl::UpdateMargin() {
    // The last shown row scrolls into view above the find bar, not under it.
    grid_->SetBottomMargin(bar_->isHidden() ? 0 : bar_->height());
}
