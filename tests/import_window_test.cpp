// The window and the files a new user gives it: an import into a window with
// no table, the CSV note that offers the import, and error boxes that name
// the file and say what is wrong with it.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/DiskGuard.h"
#include "ui/Unit1.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const std::string kCsv = "number,mcc,mnc,band,name\r\n1,250,01,0x13,MTS\r\n2,250,99,0x01,Beeline\r\n";
const std::string kTable = Encode({{0x52, 0xF0, 0x10, 0x13, "MTS"}, {0x52, 0xF0, 0x99, 0x01, "Beeline"}});

class ImportWindowTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;

    void SetUp() override { form.show(); }

    QString Title() const { return form.windowTitle(); }
};

// Import CSV in an empty window makes a new table with no file: Save asks
// where as Save as does, the close question covers it, and its first save
// keeps no backup (the file held nothing of it before).
TEST_F(ImportWindowTest, ImportIntoAnEmptyWindowMakesANewTableThatSaveAsksWhereToWrite) {
    ASSERT_TRUE(form.importCsvAction->isEnabled());
    dialogs.fileAnswers.push_back(WriteTemp(dir, "operators.csv", kCsv));
    form.importCsvAction->trigger();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(form.document()->IsOpen());
    EXPECT_TRUE(form.document()->Path().isEmpty());
    EXPECT_EQ(form.StringGrid1()->RowCount(), 3);
    EXPECT_TRUE(form.StringGrid1()->isVisibleTo(&form));
    EXPECT_TRUE(form.Button1()->isEnabled());
    EXPECT_TRUE(form.FileItem(1)->isEnabled());
    EXPECT_TRUE(form.Modified());
    EXPECT_EQ(Title(), "New table - Quennel by Dorvask[*]");
    EXPECT_EQ(form.StatusBar1()->Panels(1).Text, "New table, not saved yet");

    // Closing asks; Save there asks where, and a cancelled dialog keeps the window.
    dialogs.messageAnswers.push_back(mrSave);
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(form.close());
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests.back().kind, FileDialogRequest::Kind::Save);
    EXPECT_TRUE(form.Modified());

    // Save: the dialog, then the table has that file.
    const QString path = dir.filePath("plmn_text_table.bin");
    dialogs.fileAnswers.push_back(path);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(ReadAll(path), kTable);
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(form.document()->Path(), path);
    EXPECT_EQ(Title(), "plmn_text_table.bin - Quennel by Dorvask[*]");
    EXPECT_EQ(form.StatusBar1()->Panels(1).Text, path);
    EXPECT_EQ(form.RecentFiles().value(0), path);

    // A second Save writes there without a dialog, and keeps no backup.
    form.StringGrid1()->SetCurrent(colName, 1);
    form.Button2()->click();
    ASSERT_TRUE(form.Modified());
    form.Save1()->trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_TRUE(dialogs.messages.size() == 1u) << dialogs.LastMessage().toStdString();  // the close question only
    EXPECT_EQ(ReadAll(path), Encode({{0x52, 0xF0, 0x99, 0x01, "Beeline"}}));
    EXPECT_FALSE(QFileInfo::exists(BackupPath(path)));
    EXPECT_FALSE(form.Modified());
}

// Open on a CSV names the file, says why it is no table and offers the
// import: Yes imports that file as a new table. A file not named .csv is
// known by its header, commas or semicolons between the names.
TEST_F(ImportWindowTest, TheCsvNoteOffersTheImportOfThatFile) {
    struct Case {
        QString csv;
        std::string table;
        QString feedback;
    };
    const Case cases[] = {
        {WriteTemp(dir, "operators.csv", kCsv), kTable, "Imported 2 entries from operators.csv"},
        // As a spreadsheet in a Russian locale saves it: semicolons, Windows-1251.
        {WriteTemp(dir, "operators.txt", "mcc;mnc;band;name\r\n250;01;0x13;\xCC\xD2\xD1\r\n250;99;0x01;Beeline\r\n"),
         Encode({{0x52, 0xF0, 0x10, 0x13, "\xCC\xD2\xD1"}, {0x52, 0xF0, 0x99, 0x01, "Beeline"}}),
         "Imported 2 entries from operators.txt. The file is not UTF-8: it was read as Windows-1251 text."},
    };
    for (const auto& [csv, table, feedback] : cases) {
        SCOPED_TRACE(csv.toStdString());
        form.CloseTable();
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(csv);
        dialogs.messageAnswers.push_back(mrYes);
        form.Open1()->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const MessageRequest& note = dialogs.messages[0];
        EXPECT_EQ(note.buttons, mbYes | mbNo);
        EXPECT_EQ(note.title, "Quennel");
        EXPECT_TRUE(note.text.startsWith("Read beyond end of file: " + Shown(csv) + ". Record "))
            << note.text.toStdString();
        EXPECT_TRUE(note.text.endsWith("Import it as a table, as File > Import CSV does?")) << note.text.toStdString();
        EXPECT_TRUE(form.document()->IsOpen());
        EXPECT_EQ(GridToBytes(*form.StringGrid1()), table);
        EXPECT_EQ(form.StatusBar1()->Message(), feedback);
        EXPECT_TRUE(form.Modified());
        EXPECT_EQ(Title(), "New table - Quennel by Dorvask[*]");
        dialogs.messageAnswers.push_back(mrDiscard);  // the close question
    }
}

// Error boxes name the file and, where it shows, the cause: a picture is no
// table cut off in a record, a missing folder is said to be missing, a
// read-only file offers Save as.
TEST_F(ImportWindowTest, ErrorBoxesNameTheFileAndTheCause) {
    struct Case {
        const char* what;
        QString path;
        QString text;
    };
    const QString png = WriteTemp(dir, "shot.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + "xxxxxxxx");
    const QString pdf = WriteTemp(dir, "manual.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    const QString missing = dir.filePath("no-folder/t.bin");
    // Windows' own word for a file in a folder that is not there is code 3's.
#ifdef _WIN32
    const QString missingFolderWord = "Invalid filename: ";
#else
    const QString missingFolderWord = "File not found: ";
#endif
    const Case cases[] = {
        {"a PNG", png,
         "Read beyond end of file: " + Shown(png) +
             ". Record 2, which starts at byte offset 18, is cut off.\nshot.png is a PNG picture, not an operator "
             "table."},
        {"a PDF", pdf, "\nmanual.pdf is a PDF document, not an operator table."},
        {"a missing folder", missing,
         missingFolderWord + Shown(missing) + ".\nThe folder " + Shown(dir.filePath("no-folder")) + " does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(c.path);
        form.Open1()->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Quennel");
        EXPECT_TRUE(dialogs.LastMessage().endsWith(c.text)) << dialogs.LastMessage().toStdString();
        EXPECT_FALSE(form.document()->IsOpen());
    }

    // Save as into a folder that is not there.
    const QString table = WriteTemp(dir, "plmn_text_table.bin", kTable);
    form.OpenTable(table);
    dialogs.messages.clear();
    dialogs.fileAnswers.push_back(missing);
    form.Saveas1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.LastMessage(), "Invalid filename while saving " + Shown(missing) + ".\nThe folder " +
                                         Shown(dir.filePath("no-folder")) + " does not exist.");

    // A read-only table: Save offers Save as, which writes the copy.
    form.StringGrid1()->SetCurrent(colName, 1);
    form.Button2()->click();
    QFile::setPermissions(table, QFileDevice::ReadOwner);
    const QString copy = dir.filePath("copy.bin");
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mrYes);
    dialogs.fileAnswers.push_back(copy);
    form.Save1()->trigger();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].buttons, mbYes | mbNo);
    EXPECT_EQ(dialogs.messages[0].text, "File access denied while saving " + Shown(table) +
                                            ".\nThe file is read-only.\n\nSave the table under another name with "
                                            "Save as?");
    EXPECT_EQ(ReadAll(copy), Encode({{0x52, 0xF0, 0x99, 0x01, "Beeline"}}));
    EXPECT_EQ(ReadAll(table), kTable);
    QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
