#include "ui/CodeHints.h"

#include "platform/Controls.h"
#include "platform/Translations.h"
#include "ui/CodeHintLabel.h"
#include "ui/EntryGrid.h"
#include "ui/NewStringGroup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPainter>

CodeHints::CodeHints(QWidget* window, EntryGrid* grid, TStatusBar* statusBar, NewStringGroup* group)
    : QObject(window), window_(window), StringGrid1(grid), statusBar_(statusBar), group_(group) {
    codeHint_ = group->Hint();
    connect(qApp, &QApplication::focusChanged, this, [this] { ShowWholeHint(); });
}

// ---------------------------------------------------------------------------
// The providers database

void CodeHints::StartProvidersLoad() {
    if (providersSet_ || providersLoading_) return;
    providersLoading_ = true;
    // Read on a worker thread: the first paint never waits for it.
    auto* watcher = new QFutureWatcher<ProviderDatabase>(this);
    connect(watcher, &QFutureWatcher<ProviderDatabase>::finished, this, [this, watcher] {
        watcher->deleteLater();
        providersLoading_ = false;
        if (watcher->isCanceled() || watcher->future().resultCount() == 0) {
            if (window_->isVisible()) StartProvidersLoad();  // stopped by a close, and shown again since
            return;
        }
        if (!providersSet_) SetProviders(watcher->result());
    });
    providersLoad_ = LoadProviderDatabaseInBackground(ChooseProvidersPath(providersPath_), codeListPath_, UiLanguage());
    watcher->setFuture(providersLoad_);
}

void CodeHints::StopProvidersLoad() {
    if (!providersLoad_.isValid() || providersLoad_.isFinished()) return;
    providersLoad_.cancel();
    providersLoad_.waitForFinished();
}

void CodeHints::SetProviders(ProviderDatabase providers) {
    providers_ = std::move(providers);
    providersSet_ = true;
    if (!providers_.LoadError().isEmpty() && !providersMessageShown_) {
        providersMessageShown_ = true;
        statusBar_->ShowMessage(
            providers_.LoadError() + u' ' +
                (providers_.IsEmpty() ? QCoreApplication::translate("TForm1", "Country and operator hints are off.")
                                      : QCoreApplication::translate("TForm1", "Hints come from what could be read.")),
            15000);
    }
    UpdateCodeMarks();  // only these marks depend on the database
    ShowCurrentMark();
    UpdateCodeHint();
    emit ProvidersSet();
}

// ---------------------------------------------------------------------------
// Marks

void CodeHints::UpdateMarks() {
    marks_.Find(StringGrid1->Model(), &providers_, problems_, unknownCodes_);
    StringGrid1->viewport()->update();
}

void CodeHints::UpdateMarksAfter(const EntryStep* step) {
    // Most steps reach a few entries only: their marks are found again, not the table's.
    if (step && step->Reach() == MarkReach::None) return;
    if (step && step->Reach() == MarkReach::OwnEntries &&
        marks_.UpdateEntries(StringGrid1->Model(), &providers_, step->Focus().numbers, problems_, unknownCodes_)) {
        StringGrid1->viewport()->update();
        return;
    }
    UpdateMarks();
}

void CodeHints::UpdateCodeMarks() {
    unknownCodes_ = marks_.Unknown(StringGrid1->Model(), providers_);
    StringGrid1->viewport()->update();
}

void CodeHints::ClearMarks() {
    problems_.clear();
    unknownCodes_.clear();
}

void CodeHints::ShowCurrentMark() {
    // Another message (a command's feedback, a note) keeps the bar until it goes.
    const QString& shown = statusBar_->Message();
    if (!shown.isEmpty() && shown != markMessage_) return;
    const int row = !StringGrid1->isHidden() ? StringGrid1->Row() : 0;
    QString tip = row >= 1 ? CodeToolTip(colNumber, row) : QString();
    tip.replace(u'\n', QStringLiteral("; "));
    if (tip.isEmpty()) {
        if (!shown.isEmpty()) {
            markMessage_.clear();
            statusBar_->ClearMessage();
        }
        return;
    }
    markMessage_ = tip;
    if (shown != tip) statusBar_->ShowMessage(tip);
}

void CodeHints::PaintMark(QPainter& canvas, int row, const QRect& rect) const {
    if (row < 1 || (problems_.empty() && unknownCodes_.empty())) return;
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
}

// ---------------------------------------------------------------------------
// Hints and tool tips

void CodeHints::UpdateCodeHint() {
    const QString hint = providers_.HintText(group_->Code());
    codeHint_->SetHint(hint);
    ShowWholeHint();
}

void CodeHints::ShowWholeHint() {
    // A shortened hint shows whole in the status bar while a code field has the focus.
    const QString hint = codeHint_->Hint();
    const bool typing = group_->TypingCode();
    const QString& shown = statusBar_->Message();
    if (typing && codeHint_->Shortened()) {
        if (!shown.isEmpty() && shown != hintMessage_ && shown != markMessage_)
            return;  // another message keeps the bar
        hintMessage_ = hint;
        if (shown != hint) statusBar_->ShowMessage(hint);
    } else if (!hintMessage_.isEmpty()) {
        const bool ours = shown == hintMessage_;
        hintMessage_.clear();
        if (ours) statusBar_->ClearMessage();  // the current row's mark comes back
    }
}

QString CodeHints::CodeToolTip(int col, int row) const {
    // A name or hex code cut off at the column's edge shows whole in its tool tip.
    if (col == colName || col == colHexCode) {
        const QString text = StringGrid1->Model().Shown(StringGrid1->Cells(col, row));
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
