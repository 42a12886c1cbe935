#include "decoder/checker/finding_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct CountCase {
    std::uint64_t count;
    std::string text;
};

class Counted : public testing::TestWithParam<CountCase> {};

// Groups of three from the right from five digits on, whatever the length's remainder.
TEST_P(Counted, GroupsDigitsByThousands) {
    EXPECT_EQ(kestrom::counted(GetParam().count, kestrom::characters_noun), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Counted,
    testing::Values(CountCase{0, "0 znaków"}, CountCase{1234, "1234 znaki"},
                    CountCase{12345, "12 345 znaków"}, CountCase{123456, "123 456 znaków"},
                    CountCase{1234567, "1 234 567 znaków"},
                    CountCase{18446744073709551615u, "18 446 744 073 709 551 615 znaków"}));

TEST(Bracketed, SectionNameInUtf8) {
    EXPECT_EQ(kestrom::bracketed("sekcja_\xB9"), "[sekcja_ą]");
    EXPECT_EQ(kestrom::bracketed(""), "[]");
}

} // namespace
