#pragma once

// The check as both windows run it: the field's text in, the memo's lines out, and the text of
// the box that tells why a check found no table.

#include <string>
#include <string_view>

namespace kestrom {

class TableReader;

// A window's result memo as the check fills it: emptied once, then text appended at its end in
// pieces of some thousand characters, each line followed by the memo's line break.
class MemoWriter {
public:
    virtual ~MemoWriter() = default;
    virtual void clear() = 0;
    virtual void append(std::u16string_view text) = 0;
};

// Runs the VIN check of `field_text` on the decode table in the working folder into `memo`, with
// `line_break` after each line ("\n" in Qt's memo, "\r\n" in a Windows edit control). Returns
// what the window's error box is to say, empty when there is nothing to say: why the table could
// not be read (after the memo shows the header alone), for a missing one followed by where the
// table that comes with the program is, or the failure that ended the check.
std::u16string check_into_memo(std::u16string_view field_text, std::u16string_view line_break,
                               MemoWriter& memo);

// The same check with `table` (the page's, which it holds in memory), whose file status then
// says whether it could be read. Returns the failure that ended the check, empty when none did.
std::u16string check_into_memo(std::u16string_view field_text, TableReader& table,
                               std::u16string_view line_break, MemoWriter& memo);

} // namespace kestrom
