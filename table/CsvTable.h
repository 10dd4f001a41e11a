// The entry table as CSV, for editing in a spreadsheet and taking back.
//
// Export writes UTF-8 CSV (format/Csv.h), rows ended by CRLF, under the
// header "number,mcc,mnc,band,name,plmn":
//   number  the entry's place in file order, 1..N
//   mcc     the first three characters of the MCC-MNC text ("250")
//   mnc     the rest of it: two characters when the filler nibble F stands
//           for MNC digit 3, else three ("01", "260"). Nibbles 10-15 show as
//           ":;<=>?" there as in the grid, so every PLMN byte triple has a
//           text of its own and comes back from it (PlmnFromText).
//   band    the band byte text, "0x13"
//   name    the name bytes through the table's code page. Every byte value
//           is a character of its own in every page, control bytes too.
//   plmn    the three PLMN bytes as the file holds them, "0x52F010": text
//           to a spreadsheet, which reads "01" in mcc and mnc as the number 1.
// Entries go out in sequence-number order whatever the grid's sort, with the
// bytes Save would write for them.
//
// Import reads such a file back, its fields split by ',', ';' or tab, the one
// that splits its header into the columns' names (a spreadsheet in a locale
// whose decimal mark is the comma writes ';'). A file that is not UTF-8 is
// read through the table's code page where every byte above 0x7F is a letter
// or a text's mark there, and CsvImport::note says so; a file that is an
// operator table or a picture is refused as such. The header is the first line that is not
// empty; it names the columns, in any order and any case: mcc, mnc, band and
// name must be there, number may be (its values are not read: the entries
// are numbered in file order), plmn may be, columns with other names are
// left out. Each row is checked as the "New string" inputs are, except that
// MCC and MNC may hold the digits ":;<=>?" too and that an MCC-MNC code may
// come more than once, as in tables from phones. Every field is checked as
// the characters it holds; a problem shows those that do not show as
// <U+FEFF>. Where mcc and mnc differ from a row's plmn only in leading zeros
// (a spreadsheet wrote them as numbers: "1", "20", "1.0"), the code is the
// plmn column's. A file with such codes, or with an mcc or mnc that is a
// number too short to be one, has lost zeros: then a code that may have lost
// one unseen (an MNC "20" that no plmn confirms) is a problem too, and
// CsvImport::cause names the spreadsheet. Import is all or nothing.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/TableFile.h"

#include <QString>
#include <QStringList>

class QUndoStack;

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The largest CSV file taken for an import.
inline constexpr std::size_t kMaxCsvFileSize = 64 * 1024 * 1024;
// The most problems an import lists; it counts them all.
inline constexpr std::size_t kMaxCsvProblems = 20;
// The longest field taken: a name of 255 characters is at most 765 bytes of
// UTF-8, with room for blanks around it. A longer field refuses the file as
// soon as the reader reaches it.
inline constexpr std::size_t kMaxCsvFieldBytes = 4096;

// The entries as CSV text, in file order (by number).
std::string ExportCsv(const EntryModel& grid);

struct CsvImport {
    std::vector<TableRecord> records;  // in file order; empty when there are problems
    QStringList problems;              // "Line N: ...", the first kMaxCsvProblems
    std::size_t problemCount = 0;      // every problem found
    QString cause;  // one line naming the likely cause of the problems (e.g. a spreadsheet dropped leading zeros);
                    // empty when none is known
    // A sentence on how the file was read where that is not as UTF-8 ("The
    // file is not UTF-8: it was read as Windows-1251 text."); else empty.
    QString note;
    bool Ok() const { return problems.isEmpty(); }
    // The line that ends the list when it holds only the first problems:
    // "... and 5 more problems."; empty when every problem is listed.
    QString MoreProblemsText() const;
};

// How ImportCsv reads rows that come from elsewhere than a CSV file (the
// clipboard): the defaults read a file, all or nothing.
struct CsvImportOptions {
    // A row that is not taken is a problem, and the rows that are taken are
    // records still, in their order; a row of empty fields is no row.
    bool keepGoodRows = false;
    // A first line that names none of the columns is a row: the rows hold
    // the export's columns in its order, the plmn column only where the
    // first row has six fields.
    bool headerOptional = false;
    // The fields' separator; 0 for the one that splits the header.
    char separator = 0;
    // A code one of these entries holds, or one that comes twice in the
    // text, is a problem, as Add refuses it.
    const EntryModel* refuseCodesOf = nullptr;
    // With keepGoodRows, the most records taken: a row beyond is a problem.
    std::size_t room = kMaxTableEntries;
};

// Reads a whole CSV file's bytes into records, or lists what is wrong.
// Refused as a whole, with one problem: more than kMaxCsvFileSize bytes
// (naming the line where the file passes the limit), text that is not UTF-8
// or breaks the quoting rules, no header, a table too large to open again.
// Else every row with a number of fields other than the header's, and every
// bad MCC, MNC, band or name is a problem, each with its line.
// Names are read into the code page `page` (and a file that is not UTF-8 may be read as that page's text).
CsvImport ImportCsv(std::string_view bytes, CodePageId page, const CsvImportOptions& options = {});

// The import command on the model: ImportCsv, and when that gives a table,
// every entry row replaced by it as one step on `steps` (ReplaceTableStep),
// with the first entry current; the records then go to the step and the
// result keeps only the problems. With problems the model and the steps stay
// as they were.
CsvImport ImportCsvTable(EntryModel& grid, QUndoStack& steps, std::string_view bytes);

// Writes ExportCsv(grid) to path as SaveTable writes a table: the target is
// replaced only once every byte is written. Raises EInOutError.
void ExportCsvFile(const EntryModel& grid, const QString& path);

// The bytes of a CSV file for ImportCsv: the whole file, or its first
// kMaxCsvFileSize + 1 bytes when it is longer, so that ImportCsv refuses it
// without the rest being read. Raises EInOutError when it can't be read.
std::string ReadCsvFile(const QString& path);
