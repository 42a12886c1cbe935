#include "decoder/checker/table_checker.h"

#include "decoder/checker/check_plan.h"
#include "decoder/checker/finding_sink.h"
#include "decoder/checker/line_rules.h"
#include "decoder/checker/table_encoding_check.h"
#include "decoder/checker/table_facts.h"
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
// the check reads from it, then the rules of the line itself.
void check_lines(std::string_view file_bytes, TableEncoding encoding, std::string_view text,
                 const TableFacts& facts, CheckPlan& plan, FindingSink& sink) {
    EncodingRule encoding_rule(file_bytes, encoding, text);
    LineRules line_rules(text, facts, plan);
    auto pending = plan.findings.begin();
    const auto hand_on_pending = [&](std::size_t number) {
        for (; pending != plan.findings.end() && pending->line == number; ++pending) {
            sink.add(pending->kind, pending->line, pending->severity, std::move(pending->message));
        }
    };
    hand_on_pending(0);
    LineCursor cursor(text);
    std::string_view line;
    std::uint32_t number = 0;
    while (cursor.next(line)) {
        ++number;
        encoding_rule.check_line(number, cursor.line_begin(), cursor.position(), sink);
        hand_on_pending(number);
        line_rules.check(number, line, parse_ini_line(line), sink);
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
    const TableFacts facts = gather_table_facts(text);
    CheckPlan plan = plan_check(facts);
    check_lines(file_bytes, encoding, text, facts, plan, sink);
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
