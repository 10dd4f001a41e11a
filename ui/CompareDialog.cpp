#include "ui/CompareDialog.h"

#include <QCoreApplication>

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The comparison's lines as table rows; texts are made when a cell shows.
class CompareLinesModel : public QAbstractTableModel {
public:
    // Names show in the code page of `here`, the table compared.
    CompareLinesModel(QObject* parent, const EntryModel& here) : QAbstractTableModel(parent), here_(here) {}

    void SetLines(const std::vector<CompareLine>* lines) {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    // The other side is the table as it was opened.
    void SetChanges(bool changes) {
        changes_ = changes;
        emit headerDataChanged(Qt::Horizontal, 0, CompareDialog::kColumns - 1);
    }
    void NamesChanged() {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, CompareDialog::kColumns - 1));
    }

    // A flat table: a valid parent is a cell, and cells have no children. There are no lines yet
    // when the view first gets the model.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !lines_ ? 0 : static_cast<int>(lines_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : CompareDialog::kColumns;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const titles[] = {
            QT_TRANSLATE_NOOP("CompareDialog", "MCC-MNC"),   QT_TRANSLATE_NOOP("CompareDialog", "# here"),
            QT_TRANSLATE_NOOP("CompareDialog", "Band"),      QT_TRANSLATE_NOOP("CompareDialog", "Name here"),
            QT_TRANSLATE_NOOP("CompareDialog", "# there"),   QT_TRANSLATE_NOOP("CompareDialog", "Band"),
            QT_TRANSLATE_NOOP("CompareDialog", "Name there")};
        if (changes_ && section == CompareDialog::colThereNumber)
            return QCoreApplication::translate("CompareDialog", "# at open");
        if (changes_ && section == CompareDialog::colThereName)
            return QCoreApplication::translate("CompareDialog", "Name at open");
        return QCoreApplication::translate("CompareDialog", titles[section]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !lines_) return {};
        const CompareLine& line = (*lines_)[static_cast<std::size_t>(index.row())];
        const int col = index.column();
        const bool hereSide = col >= CompareDialog::colHereNumber && col <= CompareDialog::colHereName;
        const bool thereSide = col >= CompareDialog::colThereNumber;
        const bool empty =
            (hereSide && line.kind == CompareKind::OnlyThere) || (thereSide && line.kind == CompareKind::OnlyHere);
        switch (role) {
        case Qt::DisplayRole: {
            if (col == CompareDialog::colCode) return here_.Shown(line.mccMnc);
            if (empty) return {};
            const TableRecord& record = hereSide ? line.here : line.there;
            switch (col) {
            case CompareDialog::colHereNumber: return line.number;
            case CompareDialog::colThereNumber: return line.otherNumber;
            case CompareDialog::colHereBand:
            case CompareDialog::colThereBand: return QString::fromStdString(ByteToHex(record.band));
            default: return here_.Shown(record.name);
            }
        }
        case Qt::BackgroundRole: {
            const QColor red(0xF6, 0xD5, 0xD5), green(0xD3, 0xEE, 0xD3);
            // Against the table as opened, what is only here was added: green, and what is gone red.
            switch (line.kind) {
            case CompareKind::OnlyHere: return QBrush(changes_ ? green : red);
            case CompareKind::OnlyThere: return QBrush(changes_ ? red : green);
            case CompareKind::Differs: return QBrush(QColor(0xFF, 0xF1, 0xC2));  // yellow
            }
            return {};
        }
        case Qt::ForegroundRole: return QBrush(QColor(Qt::black));
        case Qt::FontRole: {
            // The values that differ stand out in bold.
            const bool nameCell = col == CompareDialog::colHereName || col == CompareDialog::colThereName;
            const bool bandCell = col == CompareDialog::colHereBand || col == CompareDialog::colThereBand;
            if ((nameCell && line.NameDiffers()) || (bandCell && line.BandDiffers())) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        }
        case Qt::TextAlignmentRole:
            if (col == CompareDialog::colHereNumber || col == CompareDialog::colThereNumber)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default: return {};
        }
    }

private:
    const EntryModel& here_;
    const std::vector<CompareLine>* lines_ = nullptr;
    bool changes_ = false;
};

CompareDialog::CompareDialog(QWidget* parent, const EntryModel& here, std::vector<TableRecord> other,
                             const QString& otherPath)
    : QDialog(parent), here_(here), other_(std::move(other)), otherName_(QFileInfo(otherPath).fileName()) {
    if (parent) setFont(parent->font());  // the window's face and size, as its own controls have
    setWindowTitle(tr("Compare with %1").arg(otherName_));
    counts = new QLabel(this);
    counts->setObjectName(QStringLiteral("counts"));
    lines = new QTableView(this);
    lines->setObjectName(QStringLiteral("lines"));
    model_ = new CompareLinesModel(this, here_);
    lines->setModel(model_);
    lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the buttons; the arrows move through it.
    lines->setTabKeyNavigation(false);
    lines->installEventFilter(this);
    lines->verticalHeader()->hide();
    lines->verticalHeader()->setDefaultSectionSize(lines->fontMetrics().height() + 4);
    lines->horizontalHeader()->setHighlightSections(false);
    lines->horizontalHeader()->setStretchLastSection(true);
    const int numberWidth = std::max(lines->fontMetrics().horizontalAdvance(tr("# here")),
                                     lines->fontMetrics().horizontalAdvance(tr("# there"))) +
                            12;
    lines->setColumnWidth(colCode, lines->fontMetrics().horizontalAdvance(QStringLiteral("MCC-MNC")) + 20);
    for (int col : {colHereNumber, colThereNumber}) lines->setColumnWidth(col, numberWidth);
    for (int col : {colHereBand, colThereBand})
        lines->setColumnWidth(col, lines->fontMetrics().horizontalAdvance(QStringLiteral("0x00")) + 16);
    lines->setColumnWidth(colHereName, 150);

    // Copying changes the table: it happens only through this button or its
    // mnemonic (Alt+C, underlined), never through Enter on a line.
    copyButton = new QPushButton(tr("&Copy to this table"), this);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setToolTip(
        tr("Gives this table the other table's entry of each selected line: "
           "added when only there, name and band when they differ (Alt+C)."));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(copyButton, QDialogButtonBox::ActionRole);
    closeButton = buttons->addButton(QDialogButtonBox::Close);
    // Enter anywhere but on the copy button itself closes nothing and copies nothing by surprise:
    // the default button is Close.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts);
    layout->addWidget(lines);
    layout->addWidget(buttons);
    resize(640, 420);

    connect(lines, &QTableView::doubleClicked, this, &CompareDialog::JumpTo);
    connect(lines->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CompareDialog::UpdateCopyButton);
    connect(copyButton, &QPushButton::clicked, this, [this] {
        const std::vector<CompareLine> selected = SelectedLines();
        if (!selected.empty()) emit copyRequested(selected);
    });
    Refresh();
}

CompareDialog* CompareDialog::ChangesSinceOpen(QWidget* parent, const EntryModel& here, std::vector<TableRecord> opened,
                                               const QString& path) {
    auto* dialog = new CompareDialog(parent, here, std::move(opened), path);
    dialog->changes_ = true;
    dialog->model_->SetChanges(true);
    dialog->lines->setColumnWidth(colThereNumber,
                                  std::max(dialog->lines->columnWidth(colThereNumber),
                                           dialog->lines->fontMetrics().horizontalAdvance(tr("# at open")) + 12));
    dialog->setWindowTitle(dialog->otherName_.isEmpty() ? tr("Changes since open")
                                                        : tr("Changes since open: %1").arg(dialog->otherName_));
    dialog->copyButton->setText(tr("&Copy back as opened"));
    dialog->copyButton->setToolTip(
        tr("Gives each selected line's entry back what it had when the table was opened: added again when it "
           "was removed, its name and band when they changed (Alt+C). Entries added since are left as they are."));
    dialog->Refresh();
    return dialog;
}

void CompareDialog::Refresh() {
    comparison_ = CompareTables(here_, other_);
    model_->SetLines(&comparison_.lines);
    if (changes_) {
        if (!comparison_.Equal()) {
            counts->setText(tr("Added since open: %1   Removed: %2   Changed: %3")
                                .arg(comparison_.onlyHere)
                                .arg(comparison_.onlyThere)
                                .arg(comparison_.differs));
        } else if (comparison_.moved) {
            counts->setText(tr("No entry was added, removed or changed since the table was opened; %n moved.", nullptr,
                               comparison_.moved));
        } else {
            counts->setText(tr("No changes since the table was opened."));
        }
        counts->setToolTip(tr("This table: %n entries", nullptr, comparison_.hereCount) + QStringLiteral("; ") +
                           tr("as opened: %n entries", nullptr, comparison_.thereCount));
        UpdateCopyButton();
        return;
    }
    counts->setText(tr("Only here: %1   Only in other: %2   Different: %3")
                        .arg(comparison_.onlyHere)
                        .arg(comparison_.onlyThere)
                        .arg(comparison_.differs));
    counts->setToolTip(tr("This table: %n entries", nullptr, comparison_.hereCount) + QStringLiteral("; ") +
                       tr("%1: %n entries", nullptr, comparison_.thereCount).arg(otherName_));
    UpdateCopyButton();
}

void CompareDialog::RefreshNames() { model_->NamesChanged(); }

void CompareDialog::JumpTo(const QModelIndex& index) {
    if (!index.isValid()) return;
    const CompareLine& line = comparison_.lines[static_cast<std::size_t>(index.row())];
    if (line.number) emit jumpRequested(line.number);
}

bool CompareDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a line does what a double-click does: selects its entry here.
    if (watched == lines && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            JumpTo(lines->currentIndex());
            // Swallowed even when there is no current line: passed on, the key would reach the
            // dialog and press its default button, Close.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<CompareLine> CompareDialog::SelectedLines() const {
    std::vector<int> rows;
    for (const QModelIndex& index : lines->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<CompareLine> selected;
    for (int row : rows) selected.push_back(comparison_.lines[static_cast<std::size_t>(row)]);
    return selected;
}

void CompareDialog::SelectLines(const std::vector<int>& positions) {
    QItemSelection selection;
    // Spans the full width, because selectedRows counts a row only when all its columns are
    // selected.
    for (int row : positions) selection.select(model_->index(row, 0), model_->index(row, kColumns - 1));
    // One call replaces the old selection, so the copy button is updated once, not per row; an
    // empty list clears it.
    lines->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// A line only here has nothing to copy from the other table. One other line in the selection is
// enough to enable the button, and a click still hands over the whole selection.
void CompareDialog::UpdateCopyButton() {
    const std::vector<CompareLine> selected = SelectedLines();
    copyButton->setEnabled(std::any_of(selected.begin(), selected.end(),
                                       [](const CompareLine& line) { return line.kind != CompareKind::OnlyHere; }));
}
