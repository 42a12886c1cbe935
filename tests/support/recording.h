#pragma once

#include "decoder/checker/table_checker.h"
#include "decoder/reader/table_reader.h"
#include "decoder/vin_check/check_result.h"
#include "decoder/vin_check/vin_check.h"
#include "tests/support/guarded_bytes.h"
#include "tests/support/ini_document.h"
#include "tests/support/recording_receiver.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrom::test {

// The table checker's findings, kept in the order given.
class CollectedFindings final : public FindingReceiver {
public:
    void take(const TableFinding& finding) override { findings.push_back(finding); }

    std::vector<TableFinding> findings;
};

// The findings of the table given as the bytes of its file, held before a page that cannot be
// read: a read one byte past them faults.
inline std::vector<TableFinding> table_findings(std::string_view file_bytes) {
    const GuardedBytes guarded(file_bytes);
    CollectedFindings collected;
    check_table_bytes(guarded.view(), collected);
    return collected.findings;
}

inline std::vector<TableFinding> table_file_findings(const std::string& path) {
    CollectedFindings collected;
    check_table_file(path, collected);
    return collected.findings;
}

// A receiver that keeps the structured result of the last check, and how often it began.
class RecordingResultReceiver final : public ResultReceiver {
public:
    void begin(const CheckHeader& header) override {
        ++begin_count;
        this->header = header;
        sections.clear();
    }
    void section(const SectionResult& section) override { sections.push_back(section); }

    int begin_count = 0;
    CheckHeader header{};
    std::vector<SectionResult> sections;
};

// A reader over a table held in memory that logs every lookup as "section/key".
class LoggingReader final : public TableReader {
public:
    explicit LoggingReader(std::string table)
        : document_(std::move(table)) {}

    std::vector<std::string> lookups;

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override {
        lookups.push_back(std::string(section) + "/" + std::string(key));
        return document_.find_value(section, key);
    }

private:
    IniDocument document_;
};

} // namespace kestrom::test
