#include "decoder/checker/table_checker.h"

#include "decoder/checker/check_plan.h"
#include "decoder/checker/finding_sink.h"
#include "decoder/checker/line_rules.h"
#include "decoder/checker/table_encoding_check.h"
#include "decoder/file/regular_file.h"
#include "decoder/file/table_file_status.h"
#include "decoder/reader/ini_syntax.h"
#include "decoder/text/table_text.h"

#include <optional>

namespace kestrom {
namespace {

void report_unreadable_encoding(std::string_view encoding, FindingSink& sink) {
    sink.add(FindingKind::foreign_encoding, 0, FindingSeverity::error,
             "plik jest zapisany w kodowaniu " + std::string(encoding) +
                 ", którego sprawdzenie VIN nie odczyta (zobaczy w nim bajty NUL): zapisz go "
                 "w stronie kodowej 1250 (Windows-1250) albo w UTF-8");
}

// One pass over the lines, each line's findings in the order of the old lists: its bytes, what
// the check reads from it, then the rules of the line itself. It is the only pass that reads
// every line; what the check reads, the plan found through the index.
void check_lines(std::string_view file_bytes, TableEncoding encoding, const TableIndex& index,
                 CheckPlan& plan, FindingSink& sink) {
    const std::string_view text = index.text();
    EncodingRule encoding_rule(file_bytes, encoding, text);
    LineRules line_rules(index, plan);
    auto pending = plan.findings.begin();
    // The findings about the whole file, then those of each line before the next line begins.
    const auto hand_on_pending = [&](std::size_t number, std::optional<std::size_t> next_line) {
        for (; pending != plan.findings.end() && pending->line_byte < next_line; ++pending) {
            sink.add(pending->kind, number, pending->severity, std::move(pending->message));
        }
    };
    hand_on_pending(0, 0);
    LineCursor cursor(text);
    std::string_view line;
    std::uint32_t number = 0;
    while (cursor.next(line)) {
        ++number;
        encoding_rule.check_line(number, cursor.position(), sink);
        hand_on_pending(number, cursor.position());
        line_rules.check(number, line, cursor.position(), parse_ini_line(line), sink);
    }
    sink.finish(number);
}

} // namespace

void check_table_bytes(std::string_view file_bytes, FindingReceiver& receiver) {
    FindingSink sink(receiver);
    if (const auto encoding = unreadable_encoding_of(file_bytes)) {
        report_unreadable_encoding(*encoding, sink);
        return;
    }
    const TableEncoding encoding = table_encoding_of(file_bytes);
    std::string converted;
    if (encoding != TableEncoding::cp1250) {
        converted = table_text_in_pieces(file_bytes, encoding);
    }
    const std::string_view text = encoding == TableEncoding::cp1250 ? file_bytes : converted;
    const TableIndex index(text);
    CheckPlan plan = plan_check(index);
    check_lines(file_bytes, encoding, index, plan, sink);
}

void check_table_file(const std::string& path, FindingReceiver& receiver) {
    const FileBuffer file = read_regular_file_bytes(path, max_table_file_size);
    if (file.status.outcome != FileReadOutcome::read) {
        receiver.take({0, FindingSeverity::error,
                       "nie można odczytać pliku: " + describe_read_problem(file.status)});
        return;
    }
    check_table_bytes(file.bytes.view(), receiver);
}

} // namespace kestrom
