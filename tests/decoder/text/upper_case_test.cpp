#include "decoder/text/codepage.h"
#include "decoder/text/upper_case.h"
#include "decoder/text/utf8.h"

#include <gtest/gtest.h>
#include <string>

#ifndef _WIN32
#include <locale.h>
#include <wctype.h>
#endif

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UpperCase : public testing::TestWithParam<Case> {};

TEST_P(UpperCase, GivesTheFieldText) {
    EXPECT_EQ(kestrom::upper_case_field_text(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UpperCase,
    testing::Values(
        Case{"a VIN", "kl1sf48dj9b399347", "KL1SF48DJ9B399347"},
        Case{"Polish letters", "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ", "ĄĆĘŁŃÓŚŹŻ ĄĆĘŁŃÓŚŹŻ"},
        Case{"other letters of code page 1250", "áäčďéěíĺľňôőŕřšťůúűüýž", "ÁÄČĎÉĚÍĹĽŇÔŐŔŘŠŤŮÚŰÜÝŽ"},
        // Long s and dotless i have ASCII upper-case forms; sharp s and the micro sign have none
        // in code page 1250, so they stay.
        Case{"long s, dotless i, micro sign", "kſıµ", "KSIµ"}, Case{"sharp s stays", "ßa", "ßA"},
        Case{"upper case stays", "KL1 ĄŻ", "KL1 ĄŻ"},
        // Cyrillic and Deseret have upper-case forms, but not in code page 1250.
        Case{"letters outside code page 1250 stay", "жa\U00010428", "жA\U00010428"},
        Case{"control characters stay", "\x1B[31m\t\x7F\xC2\x85", "\x1B[31M\t\x7F\xC2\x85"},
        Case{"a NUL stays", std::string("a\0b", 3), std::string("A\0B", 3)},
        Case{"invalid UTF-8 stays byte for byte", "a\xFF\xC5x\xE2\x82", "A\xFF\xC5X\xE2\x82"},
        Case{"empty", "", ""}));

// The table behind the upper-casing is written by a script from Unicode data; the C library's
// towupper in a UTF-8 locale gives the simple upper-case mapping, so the two must agree on every
// character whose form code page 1250 holds.
TEST(UpperCaseTable, AgreesWithTheCLibrary) {
#ifdef _WIN32
    GTEST_SKIP() << "no POSIX locale to compare with";
#else
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode == static_cast<locale_t>(nullptr)) {
        GTEST_SKIP() << "the C.UTF-8 locale is missing";
    }
    const auto utf8 = [](char32_t c) {
        std::string text;
        kestrom::append_utf8(text, c);
        return text;
    };
    const auto in_code_page = [&](char32_t c) {
        return kestrom::cp1250_from_utf8(utf8(c)).replacements.empty();
    };
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF && differences < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const auto library = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicode));
        const char32_t expected = library != c && in_code_page(library) ? library : c;
        if (kestrom::upper_case_field_text(utf8(c)) != utf8(expected)) {
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c)
                          << ": the C library gives U+" << static_cast<unsigned>(expected);
            ++differences;
        }
    }
    freelocale(unicode);
#endif
}

} // namespace
