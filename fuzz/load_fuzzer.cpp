// Feeds arbitrary bytes to the table loader: splitting into records, the
// text forms of every record, and writing the records back. Whatever the
// input, nothing may crash, and a table that loads must write back as the
// very same bytes.
#include "format/PlmnFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TableParseResult parsed = ParseTable(bytes);
    if (parsed.error) {
        if (!parsed.records.empty() || parsed.error->offset >= size || parsed.error->record == 0) std::abort();
        return 0;
    }
    if (SerializeTable(parsed.records) != bytes) std::abort();
    for (const TableRecord& r : parsed.records) {
        const std::string text = PlmnToText(r.plmn[0], r.plmn[1], r.plmn[2]);
        if (text.size() != 6 && text.size() != 7) std::abort();
        const auto fixed = FixedBytes(r);
        const std::string hex = HexCodeText(fixed);
        if (ParseHexCodeText(hex) != fixed) std::abort();
        if (HexToByte(ByteToHex(r.band)) != r.band) std::abort();
        (void)BandClassOfText(ByteToHex(r.band));
    }
    return 0;
}
