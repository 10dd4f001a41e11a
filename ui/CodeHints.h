// What the window says about entry codes: the providers database (read on a
// worker thread), the hint under the MCC-MNC fields of the "New string"
// group, the grid's tool tips, and the marks on suspicious rows with the
// corners that show them and the status-bar text of the current row's mark.
#pragma once

#include "providers/ProviderDatabase.h"
#include "table/EntrySteps.h"
#include "table/Marks.h"

#include <QFuture>
#include <QObject>
#include <QString>

class CodeHintLabel;
class EntryGrid;
class NewStringGroup;
class QFontMetrics;
class QPainter;
class QRect;
class TStatusBar;

class CodeHints : public QObject {
    Q_OBJECT
public:
    // The hint is the "New string" group `group`'s line below its MCC and
    // MNC fields; the marks are those of `grid`'s entries; `statusBar` shows
    // the current row's mark and a note about a database that could not be
    // read. While `window` is shown, a read stopped by a close starts again.
    CodeHints(QWidget* window, EntryGrid* grid, TStatusBar* statusBar, NewStringGroup* group);

    CodeHintLabel* Label() const { return codeHint_; }

    // The database is read from the code list SetCodeListPath names (the
    // built-in one unless set; none when set empty) and the file
    // SetProvidersPath names (--providers) or else ChooseProvidersPath's
    // choice. SetProviders takes a database as that read does (the marks and
    // the hint follow; a source that could not be read is said once in the
    // status bar) and emits ProvidersSet; once called, a read still running
    // is ignored.
    void SetProvidersPath(const QString& path) { providersPath_ = path; }
    void SetCodeListPath(const QString& path) { codeListPath_ = path; }
    void StartProvidersLoad();
    // Cancels the read of the providers database, if one runs, and waits for it.
    void StopProvidersLoad();
    void SetProviders(ProviderDatabase providers);
    const ProviderDatabase& Providers() const { return providers_; }

    const RowProblems& Problems() const { return problems_; }
    // The lighter marks: entries whose code the providers database does not know.
    const UnknownCodes& CodeMarks() const { return unknownCodes_; }
    void UpdateMarks();
    // The marks after `step` ran (every mark when it is null).
    void UpdateMarksAfter(const EntryStep* step);
    // The unknown-code marks alone.
    void UpdateCodeMarks();
    // No marks: no table is loaded.
    void ClearMarks();

    // The hint of the code in the fields, shortened after a whole word where
    // it is too long for its line; the status bar then shows it whole while
    // a code field has the focus.
    void UpdateCodeHint();
    QString CodeToolTip(int col, int row) const;
    // The status bar shows the current row's mark tool tip while no other message is up.
    void ShowCurrentMark();
    // The corner of the number cell of grid row `row` when the row has a mark.
    void PaintMark(QPainter& canvas, int row, const QRect& rect) const;

signals:
    void ProvidersSet();

private:
    QWidget* window_;
    EntryGrid* StringGrid1;  // the window's grid, by its form name
    TStatusBar* statusBar_;
    NewStringGroup* group_;
    CodeHintLabel* codeHint_;  // the "New string" group's

    ProviderDatabase providers_;
    QString providersPath_;
    QString codeListPath_ = QString::fromUtf8(kBuiltInCodeListPath);
    QFuture<ProviderDatabase> providersLoad_;
    bool providersSet_ = false;
    bool providersLoading_ = false;
    bool providersMessageShown_ = false;

    RowProblems problems_;
    UnknownCodes unknownCodes_;
    MarkFinder marks_;
    QString markMessage_;
    QString hintMessage_;  // the whole hint, while the status bar shows it

    void ShowWholeHint();
};
