// Feeds arbitrary bytes to the CSV import (ImportCsv) as the window and
// `quennel import` give it a file's bytes. Whatever the input, nothing may
// crash, and:
//  - a file that imports gives records whose table, shown as the window shows
//    a loaded table and exported again, imports to the same records;
//  - a refused file gives no records and at least one problem, each of them
//    "Line N: " and a reason that is not empty and holds no NUL.
// The first byte of the input also picks the code page names are read in.
#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/CsvTable.h"
#include "table/TableFile.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "csv_import_fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

constexpr CodePageId kPages[] = {CodePageId::Windows1251, CodePageId::Windows1252, CodePageId::Koi8R, CodePageId::Cp866,
                                 CodePageId::Windows1253};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CodePageId page = size ? kPages[data[0] % std::size(kPages)] : kPages[0];

    const CsvImport imported = ImportCsv(bytes, page);
    if (!imported.Ok()) {
        if (!imported.records.empty()) Fail("a refused import kept records");
        if (imported.problemCount < static_cast<std::size_t>(imported.problems.size()) ||
            imported.problems.size() > static_cast<qsizetype>(kMaxCsvProblems))
            Fail("problems miscounted");
        static const QRegularExpression kProblem(QStringLiteral("^Line [1-9][0-9]*: \\S"));
        for (const QString& problem : imported.problems) {
            if (!kProblem.match(problem).hasMatch()) Fail("a problem without a line or a reason:", problem);
            if (problem.contains(QChar(u'\0'))) Fail("a problem holds a NUL:", problem);
        }
        return 0;
    }
    if (imported.problemCount != 0 || !imported.cause.isEmpty()) Fail("an import that went through has problems");

    const std::string table = SerializeTable(imported.records);
    EntryModel model;
    model.SetCodePage(page);
    model.Load(table);
    const std::string csv = ExportCsv(model);
    const CsvImport again = ImportCsv(csv, page);
    if (!again.Ok()) Fail("the export of an imported table is refused:", again.problems.join(u'\n'));
    if (SerializeTable(again.records) != table) Fail("the export of an imported table imports to other records");
    return 0;
}
