// UTF-8 sequences that the text's end cuts short, held before a page that cannot be read: the
// reads stop at the last byte, and a sequence cut short is one malformed piece.
#include "decoder/text/codepage.h"
#include "decoder/text/upper_case.h"
#include "decoder/text/utf8.h"
#include "tests/support/guarded_bytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kestrom::test::GuardedBytes;

struct SequenceCase {
    const char* text;
    std::size_t sequence_length;  // utf8_sequence_length
    std::size_t malformed_length; // utf8_malformed_length
};

TEST(Utf8AtTheEnd, SequencesCutShortOrWhole) {
    const SequenceCase cases[] = {
        {"\xC5", 0, 1},         {"\xC5\x82", 2, 2},
        {"\xE2\x82", 0, 2},     {"\xE2\x82\xAC", 3, 3},
        {"\xF0\x9F\x98", 0, 3}, {"\xF0\x9F\x98\x80", 4, 4},
        {"\xE0", 0, 1},         {"\xED\x9F", 0, 2},
        {"\xF4\x8F\xBF", 0, 3}, {"a", 1, 1},
        {"\xC5\x82\xC5", 2, 2}, {"\xF0\x9F", 0, 2},
    };
    for (const SequenceCase& c : cases) {
        const GuardedBytes text{std::string(c.text)};
        EXPECT_EQ(kestrom::utf8_sequence_length(text.view()), c.sequence_length) << c.text;
        EXPECT_EQ(kestrom::utf8_malformed_length(text.view()), c.malformed_length) << c.text;
    }
}

// The conversions of a text whose last character is cut short: one "?" for it in code page 1250,
// the bytes as they are in the upper case, read no further.
TEST(Utf8AtTheEnd, ConversionsOfATextCutShort) {
    for (const std::string cut : {"\xC5", "\xE2\x82", "\xF0\x9F\x98"}) {
        const GuardedBytes text{"Łódź" + cut};
        EXPECT_EQ(kestrom::cp1250_from_utf8(text.view()).bytes, "\xA3\xF3\x64\x9F?") << cut;
        EXPECT_FALSE(kestrom::is_valid_utf8(text.view())) << cut;
        EXPECT_EQ(kestrom::upper_case_field_text(text.view()), "ŁÓDŹ" + cut) << cut;
    }
}

} // namespace
