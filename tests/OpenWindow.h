// A test's main window: shown and active (shortcuts reach an active window
// only), its dialogs scripted, and a table opened from a file of its own.
#pragma once

#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "providers/ProviderDatabase.h"
#include "ui/Unit1.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

class OpenWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString path;  // the opened table's
    EntryGrid& grid = *form.StringGrid1();

    // Opens `recs` as plmn_text_table.bin, with `providers` as the window's
    // database (none by default, and so no note about it in the status bar).
    void OpenWindow(const std::vector<Rec>& recs, ProviderDatabase providers = {}) {
        form.SetProviders(std::move(providers));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        path = WriteTemp(dir, "plmn_text_table.bin", Encode(recs));
        form.OpenTable(path);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(recs.size()) + 1);
    }
};

}  // namespace testsupport
