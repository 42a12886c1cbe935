// The search for section headers, on texts that are views into larger buffers: the bytes past a
// text's end are never part of it, whatever they are.
#include "decoder/reader/section_headers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct HeadersCase {
    const char* name;
    std::string buffer;
    std::size_t text_size;            // the text is the buffer's first bytes
    std::vector<std::string> headers; // "name@line_begin-body_begin"
};

void PrintTo(const HeadersCase& c, std::ostream* os) {
    *os << c.name;
}

class SectionHeaders : public testing::TestWithParam<HeadersCase> {};

TEST_P(SectionHeaders, AreFoundWithinTheText) {
    const HeadersCase& c = GetParam();
    std::vector<std::string> found;
    kestrom::section_headers::for_each(std::string_view(c.buffer).substr(0, c.text_size),
                                       [&](const kestrom::section_headers::Header& header) {
                                           found.push_back(std::string(header.name) + "@" +
                                                           std::to_string(header.line_begin) + "-" +
                                                           std::to_string(header.body_begin));
                                       });
    EXPECT_EQ(found, c.headers);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SectionHeaders,
    testing::Values(HeadersCase{"a bracket past the text's end closes nothing", "[main]\n", 5, {}},
                    HeadersCase{"a NUL past the text's end is not read", "[a\0]"s, 3, {}},
                    HeadersCase{"a header that ends the text", "[a]x", 3, {"a@0-3"}},
                    HeadersCase{"headers after CRLF", "[a]\r\n[b]", 8, {"a@0-5", "b@5-8"}},
                    HeadersCase{"a header after blanks", "x\n \t[b]\n", 8, {"b@2-8"}},
                    HeadersCase{"a bracket after other text opens nothing", "x[a]\n", 5, {}},
                    HeadersCase{"text after the closing bracket", "[a] ; c\n[b", 10, {"a@0-8"}}));

} // namespace
