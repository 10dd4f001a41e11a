#include "ui/KeyRouting.h"

#include "ui/EntryGrid.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>

KeyRouting::KeyRouting(QObject* parent, EntryGrid* grid, QAction* undo, QAction* redo)
    : QObject(parent), grid_(grid), undo_(undo), redo_(redo) {
    grid_->installEventFilter(this);
}

void KeyRouting::WatchField(QObject* field) { field->installEventFilter(this); }

bool KeyRouting::eventFilter(QObject* watched, QEvent* event) {
    // A "New string" field takes Ctrl+Z (Ctrl+Shift+Z, Ctrl+Y) only while it has
    // typing of its own to take back; otherwise the keys reach Edit > Undo and Redo.
    if (event->type() == QEvent::ShortcutOverride && watched != grid_) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        // An editable combo box has the focus itself and hands the key to
        // its line edit directly, past any filter on the line edit.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !field) field = combo->lineEdit();
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool undo = key->matches(QKeySequence::Undo) || undo_->shortcuts().contains(pressed);
        const bool redo = key->matches(QKeySequence::Redo) || redo_->shortcuts().contains(pressed);
        if (field && ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable()))) {
            event->ignore();
            return true;
        }
    }
    // The context menu opens at the current row from the keyboard: the Menu key, Shift+F10.
    if (watched == grid_ && !grid_->Editing()) {
        const bool menuKey = event->type() == QEvent::KeyPress &&
                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10 &&
                             static_cast<QKeyEvent*>(event)->modifiers() == Qt::ShiftModifier;
        const bool keyboardMenu = event->type() == QEvent::ContextMenu &&
                                  static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (menuKey || keyboardMenu) {
            emit gridMenuRequested();
            return true;
        }
    }
    // Enter or F2 on a selected row opens its name editor straight away.
    if (watched == grid_ && event->type() == QEvent::KeyPress && !grid_->Editing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (opens && key->modifiers() == Qt::NoModifier && (grid_->Options() & goRowSelect)) {
            emit nameEditRequested();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
