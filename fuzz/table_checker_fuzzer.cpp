// The table checker (kestrom-decode --check-table) on arbitrary file bytes: whatever the file
// holds, the findings name lines of the file, come in the order of their lines, and say
// something in valid UTF-8, the same each time.
#include "decoder/checker/table_checker.h"
#include "decoder/text/codepage.h"
#include "decoder/text/table_text.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/recording.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using kestrom::fuzz::require;

// Lines end at CRLF, LF or a lone CR; a last line without a line break counts too.
std::size_t line_count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        if (text[i] == '\r' || text[i] == '\n') {
            ++count;
        }
    }
    const bool unterminated = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return count + (unterminated ? 1 : 0);
}

bool same_findings(const std::vector<kestrom::TableFinding>& a,
                   const std::vector<kestrom::TableFinding>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.line == y.line && x.severity == y.severity && x.message == y.message;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file_bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<kestrom::TableFinding> findings = kestrom::test::table_findings(file_bytes);

    const std::size_t lines = line_count(kestrom::table_text_from_file_bytes(file_bytes).bytes);
    std::size_t previous_line = 0;
    for (const kestrom::TableFinding& finding : findings) {
        require(finding.line <= lines, "a finding names a line of the file");
        require(finding.line >= previous_line, "findings come in the order of their lines");
        previous_line = finding.line;
        require(!finding.message.empty(), "a finding says something");
        require(kestrom::is_valid_utf8(finding.message), "a finding's message is valid UTF-8");
    }
    require(same_findings(kestrom::test::table_findings(file_bytes), findings),
            "the same table gives the same findings");
    return 0;
}
