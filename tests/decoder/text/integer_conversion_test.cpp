#include "decoder/text/integer_conversion.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using kestrom::convert_to_int32;

struct Case {
    std::string text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IntegerConversion : public testing::TestWithParam<Case> {};

TEST_P(IntegerConversion, ConvertsWholeTextOrNothing) {
    EXPECT_EQ(convert_to_int32(GetParam().text), GetParam().expected);
}

constexpr std::optional<std::int32_t> none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerConversion,
    testing::Values(Case{"12", 12}, Case{"   12", 12}, Case{"12 ", none}, Case{"\t5", none},
                    Case{"+7", 7}, Case{"-0", 0}, Case{"0012", 12}, Case{"0", 0}, Case{"-12", -12},
                    Case{"2147483647", 2147483647}, Case{"2147483648", none},
                    Case{"-2147483648", -2147483647 - 1}, Case{"-2147483649", none},
                    Case{"00000000000000000000042", 42}, Case{"99999999999999999999", none}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerConversion,
    testing::Values(Case{"0x1F", 31}, Case{"0X1f", 31}, Case{"$1f", 31}, Case{"X1f", 31},
                    Case{"x1F", 31}, Case{"  0x1F", 31}, Case{"$FFFFFFFF", -1},
                    Case{"$80000000", -2147483647 - 1}, Case{"$7FFFFFFF", 2147483647},
                    Case{"$000000001", 1}, Case{"0x0000000000FFFFFFFF", -1},
                    Case{"$100000000", none}, Case{"0x1F ", none}, Case{"0xG", none},
                    Case{"$-5", none}, Case{"0x+5", none},
                    // The ends of each range of digits, in both cases.
                    Case{"$A", 10}, Case{"$a", 10}, Case{"0xF", 15}, Case{"0xf", 15}, Case{"$9", 9},
                    Case{"$0", 0}, Case{"$G", none}, Case{"$g", none}, Case{"$@", none},
                    Case{"$`", none}, Case{"$:", none}, Case{"$/", none},
                    // More significant digits than 64 bits hold: an
                    // accumulator that wraps would read these as 1 and -1.
                    Case{"$10000000000000001", none}, Case{"0x1FFFFFFFFFFFFFFFF", none},
                    Case{"0x00000000000000000000000001", 1}));

INSTANTIATE_TEST_SUITE_P(NoNumber, IntegerConversion,
                         testing::Values(Case{"", none}, Case{"   ", none}, Case{"0x", none},
                                         Case{"$", none}, Case{"x", none}, Case{"-", none},
                                         Case{"+", none}, Case{"- 5", none}, Case{"-$5", none},
                                         Case{"-0x10", none}, Case{"+$5", none}, Case{"5a", none},
                                         Case{"1e3", none}, Case{"12\n", none},
                                         Case{std::string("1\0"
                                                          "2",
                                                          3),
                                              none},
                                         Case{"0x0x1", none}, Case{"00x1", none}));

} // namespace
