#include "ui/ReplaceControl.h"

#include "table/ReplaceNamesStep.h"
#include "ui/EntryGrid.h"
#include "ui/FindBar.h"
#include "ui/FindControl.h"
#include "ui/GridSelection.h"
#include "ui/ProblemsDialog.h"

#include <algorithm>

ReplaceControl::ReplaceControl(QWidget* window, EntryGrid* grid, FindBar* bar, FindControl* find,
                               std::function<void(EntryStep*, bool)> push, std::function<void(const QString&)> feedback)
    : QObject(window),
      window_(window),
      grid_(grid),
      bar_(bar),
      find_(find),
      push_(std::move(push)),
      feedback_(std::move(feedback)) {}

std::optional<NameReplacer> ReplaceControl::ReadyReplacer() const {
    if (grid_->isHidden()) return std::nullopt;
    NameReplacer replacer(bar_->field->text(), bar_->replaceField->text(), find_->Options(), grid_->Model().CodePage());
    if (!replacer.Valid()) {
        feedback_(replacer.Problem());
        return std::nullopt;
    }
    return replacer;
}

std::vector<int> ReplaceControl::RowsFromCurrent() const {
    std::vector<int> rows = grid_->ShownRows();
    const auto current = std::find(rows.begin(), rows.end(), grid_->Row());
    if (current != rows.end()) std::rotate(rows.begin(), current, rows.end());
    return rows;
}

QString ReplaceControl::Label(int row) const {
    const EntryModel& model = grid_->Model();
    return model.Shown(model.At(row).Code()) + u' ' + model.Shown(model.At(row).record.name);
}

void ReplaceControl::ReplaceNext() {
    const std::optional<NameReplacer> replacer = ReadyReplacer();
    if (!replacer) return;
    const EntryModel& model = grid_->Model();
    const std::vector<int> rows = RowsFromCurrent();
    std::size_t at = 0;
    NameReplacement replaced;
    for (; at < rows.size(); ++at) {
        replaced = replacer->Replace(model.At(rows[at]).record.name);
        if (replaced.matched) break;
    }
    if (at == rows.size()) {
        feedback_(tr("No name shown holds \"%1\".").arg(bar_->field->text()));
        return;
    }
    const int row = rows[at];
    if (replaced.refusal == ReplaceRefusal::None) {
        const QString before = Label(row);
        if (replaced.name != model.At(row).record.name)
            push_(new ReplaceNamesStep(grid_->Model(), {{row, replaced.name}}), false);
        feedback_(tr("Replaced in 1 name: %1").arg(before));
    } else {
        feedback_(tr("%1 left as it is: %2").arg(Label(row), replaced.reason));
    }
    // On to the next row that holds a match; this one when no other does.
    int next = row;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const int candidate = rows[(at + k) % rows.size()];
        if (replacer->Matches(model.At(candidate).record.name)) {
            next = candidate;
            break;
        }
    }
    SelectEntryRows(*grid_, {next});
    find_->UpdateCount();
}

void ReplaceControl::ReplaceAll() {
    const std::optional<NameReplacer> replacer = ReadyReplacer();
    if (!replacer) return;
    const EntryModel& model = grid_->Model();
    std::vector<std::pair<int, std::string>> names;
    QStringList left;
    int tooLong = 0, notInPage = 0;
    for (int row : grid_->ShownRows()) {
        NameReplacement replaced = replacer->Replace(model.At(row).record.name);
        if (!replaced.matched) continue;
        if (replaced.refusal == ReplaceRefusal::None) {
            if (replaced.name != model.At(row).record.name) names.emplace_back(row, std::move(replaced.name));
            continue;
        }
        (replaced.refusal == ReplaceRefusal::TooLong ? tooLong : notInPage) += 1;
        left << Label(row) + QStringLiteral(": ") + replaced.reason;
    }
    if (names.empty() && left.isEmpty()) {
        feedback_(tr("No name shown holds \"%1\".").arg(bar_->field->text()));
        return;
    }
    const int count = static_cast<int>(names.size());
    if (count) push_(new ReplaceNamesStep(grid_->Model(), names), true);
    QStringList said{count == 1 ? tr("Replaced in 1 name") : tr("Replaced in %n names", nullptr, count)};
    if (tooLong) said << tr("%n left: too long", nullptr, tooLong);
    if (notInPage) said << tr("%n left: a character not in the code page", nullptr, notInPage);
    const QString summary = said.join(QStringLiteral("; "));
    feedback_(summary);
    find_->UpdateCount();
    if (left.isEmpty()) return;
    // A window-modal list that does not block: it can be read, selected and copied.
    auto* dialog = new ProblemsDialog(window_, tr("Names left as they are"),
                                      summary + QStringLiteral(". ") + tr("These names were left as they are:"), left);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
