#pragma once

#include "decoder/reader/table_reader.h"
#include "tests/support/guarded_bytes.h"

#include <string_view>

namespace kestrom::test {

// A decode table given as the bytes of its file, converted as the file reader converts it and
// read as the file reader reads it once loaded, with a page that cannot be read right after the
// text's last byte: a read one byte past the table faults.
class GuardedTableReader final : public TableReader {
public:
    explicit GuardedTableReader(std::string_view file_bytes);

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override {
        return reader_.find_value(section, key);
    }
    SectionKeys find_section_key_values(std::int32_t number) override {
        return reader_.find_section_key_values(number);
    }
    std::optional<std::string_view> find_numbered_value(std::int32_t number,
                                                        std::string_view key) override {
        return reader_.find_numbered_value(number, key);
    }

private:
    GuardedBytes text_;
    IndexedTableReader reader_;
};

} // namespace kestrom::test
