#pragma once

#include "decoder/checker/finding_sink.h"
#include "decoder/text/codepage.h"
#include "decoder/text/table_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom {

// A file in an encoding that the table reader does not read (UTF-16BE, UTF-16LE without a
// byte-order mark, UTF-32): its name, found from the byte-order mark or from where the NUL
// bytes stand; nothing for a file that the reader reads.
std::optional<std::string_view> unreadable_encoding_of(std::string_view file_bytes);

// The file's text converted to code page 1250 as the table reader converts it, made piece by
// piece so that a file full of bad bytes never holds a list of all of them.
std::string table_text_in_pieces(std::string_view file_bytes, TableEncoding encoding);

// The findings about bytes that the table's encoding does not allow, line by line: the code page
// 1250 bytes that stand for no character, or what the conversion from UTF-8 or UTF-16LE
// replaced. For a converted file the conversion runs again, one piece at a time, alongside the
// pass over the lines.
class EncodingRule {
public:
    // `file_bytes` and `text` (as table_text_in_pieces gave it) must outlive the rule.
    EncodingRule(std::string_view file_bytes, TableEncoding encoding, std::string_view text);

    // The line `number`, up to `end` (where the next line begins) in the text: the line after the
    // one checked before, or the first.
    void check_line(std::size_t number, std::size_t end, FindingSink& sink) {
        // The lines come in order, each beginning where the one before ended: the search for
        // unassigned bytes goes on from the last one found, and a line of a code page 1250 text
        // without one costs a comparison.
        if (encoding_ != TableEncoding::cp1250 || next_unassigned_ < end) {
            check_line_bytes(number, end, sink);
        }
    }

private:
    // check_line of a line that may hold what the rule finds.
    void check_line_bytes(std::size_t number, std::size_t end, FindingSink& sink);
    // Where the first byte from `from` on stands that has no character in code page 1250; the
    // text's size when there is none.
    std::size_t find_unassigned(std::size_t from) const;
    bool next_piece();

    TableEncoding encoding_;
    std::string_view text_;
    ConvertedPieces pieces_;
    std::size_t piece_output_begin_ = 0;
    std::size_t next_output_begin_ = 0;
    std::vector<Replacement> replacements_; // of the piece at hand
    std::size_t next_replacement_ = 0;
    std::size_t next_unassigned_; // of a text in code page 1250, at or after the line at hand
};

} // namespace kestrom
