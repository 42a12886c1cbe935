#include "window_rules/memo_text.h"

#include "decoder/file/shipped_table.h"
#include "decoder/text/codepage.h"
#include "decoder/text/utf16.h"
#include "decoder/vin_check/vin_check.h"
#include "window_rules/window_texts.h"

#include <exception>

namespace kestrom {

namespace {

// Gathers the lines into pieces: one insertion per line made a check of 100,000 sections spend
// more time in the memo than in the check. The last piece goes out when the receiver ends, on
// every path out of the check.
class MemoLines final : public LineReceiver {
public:
    MemoLines(std::u16string_view line_break, MemoWriter& memo)
        : line_break_(line_break)
        , memo_(memo) {}
    MemoLines(const MemoLines&) = delete;
    MemoLines& operator=(const MemoLines&) = delete;
    ~MemoLines() override {
        if (!pending_.empty()) {
            memo_.append(pending_);
        }
    }

    void clear() override {
        pending_.clear();
        memo_.clear();
    }

    void append_line(std::string_view line) override {
        pending_ += utf16_from_utf8(utf8_from_cp1250(line).bytes);
        pending_ += line_break_;
        if (pending_.size() >= piece_size) {
            memo_.append(pending_);
            pending_.clear();
        }
    }

private:
    static constexpr std::size_t piece_size = 64 * 1024;

    std::u16string_view line_break_;
    MemoWriter& memo_;
    std::u16string pending_;
};

// The check's lines into the memo, with the table in the working folder or with `table`; the
// last piece is in the memo before this returns.
template <typename... Table>
auto check_lines_into_memo(std::u16string_view field_text, std::u16string_view line_break,
                           MemoWriter& memo, Table&... table) {
    MemoLines lines(line_break, memo);
    return check_vin(cp1250_from_utf8(utf8_from_utf16(field_text)).bytes, table..., lines);
}

} // namespace

std::u16string check_into_memo(std::u16string_view field_text, std::u16string_view line_break,
                               MemoWriter& memo) {
    try {
        const TableFileStatus table = check_lines_into_memo(field_text, line_break, memo);
        std::string problem = describe_table_problem(table);
        const std::string hint = shipped_table_hint(table, shipped_table_folder(), "program");
        if (!hint.empty()) {
            problem += "\n\n" + hint;
        }
        return utf16_from_utf8(problem);
    } catch (const std::exception& failure) {
        return utf16_from_utf8(failure_message(failure));
    }
}

std::u16string check_into_memo(std::u16string_view field_text, TableReader& table,
                               std::u16string_view line_break, MemoWriter& memo) {
    try {
        check_lines_into_memo(field_text, line_break, memo, table);
        return {};
    } catch (const std::exception& failure) {
        return utf16_from_utf8(failure_message(failure));
    }
}

} // namespace kestrom
