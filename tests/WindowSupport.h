// What the window tests share beyond TestSupport.h: the entry grid as a
// whole, and input as a user gives it.
#pragma once

#include "TestSupport.h"
#include "ui/EntryGrid.h"
#include "ui/GridSelection.h"
#include "ui/NameInput.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// Every cell of a model's rows as shown, one string a row, the cells joined by "|".
inline std::vector<std::string> CellLines(const QAbstractItemModel& model) {
    std::vector<std::string> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
        rows.push_back(cells.join(u'|').toStdString());
    }
    return rows;
}

inline std::string GridToBytes(const EntryGrid& g) { return ModelBytes(g.Model()); }
inline std::vector<CellRow> Snapshot(const EntryGrid& g) { return Snapshot(g.Model()); }

// Types text of any script, one character per key event.
inline void TypeText(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What a real double-click delivers: press, release, press, double-click, release.
inline void DoubleClick(QWidget* w, QPoint at) {
    const QPointF local(at), global(w->mapToGlobal(at));
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (QEvent::Type type : sequence) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
}

// A grid tool tip without the line every entry's tips end in, the record's
// bytes ("Bytes: 52 F0 ..."): what the tip says of the cell itself.
inline QString TipAboveBytes(const QString& tip) {
    const qsizetype last = tip.lastIndexOf(u'\n');
    EXPECT_TRUE(tip.mid(last + 1).startsWith(QStringLiteral("Bytes: "))) << tip.toStdString();
    return last < 0 ? QString() : tip.left(last);
}

}  // namespace testsupport
