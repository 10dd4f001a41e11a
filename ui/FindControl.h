// What the find bar does to the grid: which rows show, the next and the
// previous shown row, the "N of M" count, and the room the bar takes at the
// grid's bottom edge.
#pragma once

#include "table/NameReplacing.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <unordered_set>

class CodeHints;
class EntryGrid;
class FindBar;

class FindControl : public QObject {
    Q_OBJECT
public:
    // A country's name finds by the MCCs `hints`' providers database gives it;
    // what goes wrong in a handler is shown over `window`.
    FindControl(QWidget* window, EntryGrid* grid, FindBar* bar, const CodeHints* hints);

    // Edit > Find...: the bar, with its field focused; Edit > Replace...: with the replace line too.
    void Open(bool replace = false);
    // Shows the rows matching `text` only (every row when empty).
    void Apply(const QString& text);
    // The find again, as the providers database may find more now.
    void Reapply();
    // Selects the next (+1) or previous (-1) shown row.
    void Step(int direction);
    void UpdateCount();
    // An entry added with code `code` while the find is open shows, matching or not.
    void NoteAdded(const std::string& code);
    // How the bar's options say the find text is read.
    ReplaceOptions Options() const;

private:
    void UpdateMargin();

    QWidget* window_;
    EntryGrid* grid_;
    FindBar* bar_;
    const CodeHints* hints_;
    // The codes of entries added while the find bar is open.
    std::shared_ptr<std::unordered_set<std::string>> added_ = std::make_shared<std::unordered_set<std::string>>();
    // Why the find text, read as the options say, finds nothing (a regular expression that is not valid).
    QString problem_;
};
