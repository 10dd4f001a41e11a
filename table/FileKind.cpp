/*
 * Tells a file's kind from its head by trying signatures first, then plain text, then whole table
 * records; the first test that fits wins. KindOfFile reads the head and passes it to SniffFileKind
 * with word of whether it is the whole file, and FileKindText puts the result in words. A file
 * that can't be opened counts as Unknown, the same as one that fits no test.
 */
#include "table/FileKind.h"

#include "format/PlmnFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Bytes from 0x80 up pass, so text in UTF-8 or a single-byte code page counts as text; the
// unsigned type keeps them from comparing as negative.
bool IsTextByte(unsigned char b) { return b >= 0x20 || b == '\t' || b == '\n' || b == '\r'; }

bool LooksLikeText(std::string_view head) {
    if (head.empty()) return false;
    for (char c : head)
        if (!IsTextByte(static_cast<unsigned char>(c)) || c == 0x7F) return false;
    return true;
}

}  // namespace

FileKind SniffFileKind(std::string_view bytes, bool whole) {
    const std::string_view head = bytes.substr(0, static_cast<std::size_t>(kFileKindHeadBytes));
    // The signatures must come before the text test: "%PDF-" and "GIF89a" are printable, and a
    // head without control bytes would pass as text.
    if (head.starts_with("\x89PNG\r\n\x1A\n")) return FileKind::Png;
    if (head.starts_with("\xFF\xD8\xFF")) return FileKind::Jpeg;
    if (head.starts_with("GIF87a") || head.starts_with("GIF89a")) return FileKind::Gif;
    if (head.starts_with("%PDF-")) return FileKind::Pdf;
    if (head.starts_with(std::string_view("PK\x03\x04", 4))) {
        // An OpenDocument file names its type first; an Office Open XML
        // workbook keeps its sheets under xl/.
        if (head.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos ||
            head.find("xl/") != std::string_view::npos)
            return FileKind::Spreadsheet;
        return FileKind::Zip;
    }
    if (LooksLikeText(head)) return FileKind::Text;
    // A head cut at the limit may end inside a record even in a sound table, so the records are
    // checked only when the bytes are the whole file.
    if (whole && !bytes.empty() && !FindCutOffRecord(bytes)) return FileKind::Table;
    return FileKind::Unknown;
}

FileKind KindOfFile(const QString& path) {
    // Only a regular file is looked into: a FIFO or device would block the read.
    const QFileInfo info(path);
    if (!info.isFile()) return FileKind::Unknown;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileKind::Unknown;
    const QByteArray head = file.read(kFileKindHeadBytes);
    // A file of exactly kFileKindHeadBytes is at its end after this read and counts as whole; one
    // byte more and it does not.
    return SniffFileKind(std::string_view(head.constData(), static_cast<std::size_t>(head.size())), file.atEnd());
}

QString FileKindText(FileKind kind) {
    switch (kind) {
    case FileKind::Png: return QCoreApplication::translate("FileKind", "a PNG picture");
    case FileKind::Jpeg: return QCoreApplication::translate("FileKind", "a JPEG picture");
    case FileKind::Gif: return QCoreApplication::translate("FileKind", "a GIF picture");
    case FileKind::Pdf: return QCoreApplication::translate("FileKind", "a PDF document");
    case FileKind::Spreadsheet: return QCoreApplication::translate("FileKind", "a spreadsheet workbook (xlsx or ods)");
    case FileKind::Zip: return QCoreApplication::translate("FileKind", "a ZIP archive");
    case FileKind::Text: return QCoreApplication::translate("FileKind", "a text file");
    case FileKind::Table: return QCoreApplication::translate("FileKind", "an operator table file");
    case FileKind::Unknown: break;
    }
    return {};
}
