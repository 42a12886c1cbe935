#pragma once

#include "decoder/reader/table_reader.h"
#include "decoder/text/table_text.h"
#include "tests/support/ini_document.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kestrom::fuzz {

// Ends the run when a property does not hold; libFuzzer then keeps the input that broke it.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// A decode table given as the bytes of its file, read the way the file reader reads the file
// once it has loaded it, without a file.
class MemoryTableReader : public TableReader {
public:
    explicit MemoryTableReader(std::string file_bytes)
        : document_(table_text_from_file_bytes(std::move(file_bytes)).bytes) {}

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override {
        return document_.find_value(section, key);
    }

private:
    IniDocument document_;
};

struct Lookup {
    std::string section;
    std::string key;
    bool operator==(const Lookup&) const = default;
};

// Remembers every lookup that a read makes, in order.
class RecordingTableReader final : public MemoryTableReader {
public:
    using MemoryTableReader::MemoryTableReader;

    const std::vector<Lookup>& lookups() const { return lookups_; }

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override {
        lookups_.push_back({std::string(section), std::string(key)});
        return MemoryTableReader::find_value(section, key);
    }

private:
    std::vector<Lookup> lookups_;
};

} // namespace kestrom::fuzz
