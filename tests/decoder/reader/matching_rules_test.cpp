// How a lookup matches the lines of a decode table: the rules of the Windows profile reader
// that tables written for it rely on.
#include "tests/support/ini_document.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    const char* rule;
    std::string table;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.rule;
}

class MatchingRules : public testing::TestWithParam<Case> {};

TEST_P(MatchingRules, FindsTheValueTheProfileReaderWould) {
    const Case& c = GetParam();
    const kestrom::IniDocument document(c.table);
    const auto value = document.find_value(c.section, c.key);
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.expected);
}

const auto none = std::optional<std::string>();

INSTANTIATE_TEST_SUITE_P(LineBreaks, MatchingRules,
                         testing::Values(Case{"CRLF", "[s]\r\nk=v\r\nl=w\r\n", "s", "l", "w"},
                                         Case{"LF", "[s]\nk=v\nl=w\n", "s", "l", "w"},
                                         Case{"lone CR", "[s]\rk=v\rl=w\r", "s", "l", "w"},
                                         Case{"last line without break", "[s]\r\nk=v", "s", "k",
                                              "v"},
                                         Case{"mixed breaks", "[s]\rk=v\r\n\nl=w", "s", "l", "w"},
                                         Case{"CR does not end a value early in CRLF",
                                              "[s]\r\nk=v\r\n", "s", "k", "v"}));

INSTANTIATE_TEST_SUITE_P(
    Headers, MatchingRules,
    testing::Values(Case{"blanks around the brackets", " \t[ s\t]  \nk=v", "s", "k", "v"},
                    Case{"text after the bracket is ignored", "[s] ; uwaga\nk=v", "s", "k", "v"},
                    Case{"name runs to the last bracket", "[a]b]\nk=v", "a]b", "k", "v"},
                    Case{"bracket without close is no header", "[s]\n[t\nk=v", "s", "k", "v"},
                    Case{"no section called like an unclosed header", "[t\nk=v", "t", "k", none},
                    Case{"key before any header is in no section", "k=v\n[s]\n", "s", "k", none},
                    Case{"empty section name", "[]\nk=v", "", "k", "v"},
                    Case{"missing section", "[s]\nk=v", "t", "k", none}));

INSTANTIATE_TEST_SUITE_P(
    KeyLines, MatchingRules,
    testing::Values(
        Case{"blanks around key and value", "[s]\n \tk \t= \tv w\t \n", "s", "k", "v w"},
        Case{"splits at the first equals sign", "[s]\nk=a=b", "s", "k", "a=b"},
        Case{"a slice with an equals sign cannot match", "[s]\nA=B=C", "s", "A=B", none},
        Case{"empty value", "[s]\nk=\n", "s", "k", ""},
        Case{"line without equals sign has no value", "[s]\nk\n", "s", "k", none},
        Case{"line without equals sign hides a later line", "[s]\nk\nk=v", "s", "k", none},
        Case{"comment line", "[s]\n;k=v\n", "s", "k", none},
        Case{"comment after blanks", "[s]\n \t;k=v\nk=w", "s", "k", "w"},
        Case{"semicolon inside a value stays", "[s]\nk=v ; w", "s", "k", "v ; w"},
        Case{"blank lines between keys", "[s]\n\n  \nk=v", "s", "k", "v"}));

INSTANTIATE_TEST_SUITE_P(
    AskedNames, MatchingRules,
    testing::Values(
        Case{"asked names are trimmed", "[s]\nk=v", " s\t", "\tk ", "v"},
        Case{"section names ignore ASCII case", "[SeKcJa_1]\nk=v", "sekcja_1", "k", "v"},
        Case{"key names ignore ASCII case", "[s]\nNaZwA=v", "s", "nazwa", "v"},
        Case{"lower-case slice finds upper-case key", "[s]\nAB=v", "s", "ab", "v"},
        Case{"Polish letters match only themselves", "[s]\n\xA5=v", "s", "\xB9", none},
        Case{"Polish letters match themselves", "[s]\n\xA5=v", "s", "\xA5", "v"},
        Case{"a slice spelling nazwa finds the name", "[s]\nnazwa=v", "s", "NAZWA", "v"},
        Case{"blanks inside a slice stay", "[s]\nA B=v\nAB=w", "s", "A B", "v"}));

INSTANTIATE_TEST_SUITE_P(
    FirstWins, MatchingRules,
    testing::Values(Case{"only the first section of a name", "[s]\na=1\n[S]\nb=2", "s", "b", none},
                    Case{"first section keeps its keys", "[s]\na=1\n[s]\na=2", "s", "a", "1"},
                    Case{"a repeated section still ends the one before",
                         "[s]\na=1\n[t]\n[s]\nb=2\n[t]\nb=3", "t", "b", none},
                    Case{"first line of a key wins", "[s]\nk=1\nK=2", "s", "k", "1"},
                    Case{"first line wins even when empty", "[s]\nk=\nk=2", "s", "k", ""},
                    Case{"a key of the next section is not found", "[s]\n[t]\nk=v", "s", "k",
                         none}));

INSTANTIATE_TEST_SUITE_P(
    EmptyKey, MatchingRules,
    testing::Values(
        Case{"empty key matches a line with empty key part", "[s]\n=foo", "s", "", "foo"},
        Case{"blanks before the equals sign count as empty", "[s]\n  = foo", "s", "", "foo"},
        Case{"asked blanks count as empty", "[s]\n=foo", "s", "   ", "foo"},
        Case{"empty key finds nothing else", "[s]\nk=v\n\n", "s", "", none},
        Case{"a NUL first makes the key empty", "[s]\nk=v\n \0x=foo"s, "s", "", "foo"},
        Case{"a NUL first without equals hides a later empty key", "[s]\n\0x\n=foo"s, "s", "",
             none},
        Case{"blanks between NUL and equals", "[s]\n\t\0 \t=foo"s, "s", "", "foo"},
        Case{"an empty key after a long line",
             "[s]\n" + std::string(200, 'k') + "\n" + std::string(70, ' ') + "= foo", "s", "",
             "foo"},
        Case{"a NUL first after many short lines", "[s]\n" + std::string(120, '\n') + "\0=foo"s,
             "s", "", "foo"}));

INSTANTIATE_TEST_SUITE_P(
    Quotes, MatchingRules,
    testing::Values(Case{"double quotes", "[s]\nk=\"v w\"", "s", "k", "v w"},
                    Case{"single quotes", "[s]\nk='v'", "s", "k", "v"},
                    Case{"blanks inside quotes stay", "[s]\nk= \" v \" ", "s", "k", " v "},
                    Case{"only one pair goes", "[s]\nk=\"\"v\"\"", "s", "k", "\"v\""},
                    Case{"an empty pair", "[s]\nk=\"\"", "s", "k", ""},
                    Case{"a lone quote stays", "[s]\nk=\"", "s", "k", "\""},
                    Case{"unequal quotes stay", "[s]\nk=\"v'", "s", "k", "\"v'"},
                    Case{"inner quotes stay", "[s]\nk=a \"b\" c", "s", "k", "a \"b\" c"}));

INSTANTIATE_TEST_SUITE_P(
    NulBytes, MatchingRules,
    testing::Values(
        Case{"NUL cuts a value", "[s]\nk=ab\0cd"s, "s", "k", "ab"},
        Case{"NUL cuts a key", "[s]\nk\0x=v"s, "s", "k", "v"},
        Case{"NUL cuts an asked key", "[s]\nk=v", "s", "k\0zz"s, "v"},
        Case{"NUL cuts a section name", "[s\0x]\nk=v"s, "s", "k", "v"},
        // Blanks are trimmed before the cut at a NUL: those before it stay.
        Case{"blanks before a NUL in a value stay", "[s]\nK=abc \0def"s, "s", "K", "abc "},
        Case{"blanks before a NUL at the end of a value stay", "[s]\nk=ab \t\0"s, "s", "k",
             "ab \t"},
        Case{"quotes before a blank and a NUL stay", "[s]\nQ= 'x y' \0"s, "s", "Q", "'x y' "},
        Case{"blanks after a NUL go", "[s]\nk= ab\0 \t"s, "s", "k", "ab"},
        Case{"a blank before a NUL stays in a key", "[s]\nAB \0x=val\nAB=second"s, "s", "AB",
             "second"},
        Case{"a key line without equals keeps its blank", "[s]\nAB \0\nAB=second"s, "s", "AB",
             "second"},
        // An asked name is cut at its NUL first, then trimmed: a zero-terminated text.
        Case{"a key with a blank before its NUL is asked for by no name", "[s]\nAB \0x=val"s, "s",
             "ab \0"s, none},
        Case{"an asked key is cut at its NUL, then trimmed", "[s]\nAB=val"s, "s", "ab \0x"s, "val"},
        Case{"an asked key of blanks before a NUL is the empty key", "[s]\n=leer"s, "s", " \0x"s,
             "leer"},
        Case{"a blank before a NUL stays in a section name", "[sekcja_1 \0]\nk=v"s, "sekcja_1", "k",
             none},
        Case{"a section name with a blank before its NUL is asked for by no name", "[s \0]\nk=v"s,
             "s \0zz"s, "k", none},
        Case{"an asked section name is cut at its NUL, then trimmed", "[s]\nk=v"s, "\ts \0zz"s, "k",
             "v"}));

// A lookup finds headers by searching for "[" and passes over the lines of other keys without
// parsing them; these lines must not fool either shortcut.
INSTANTIATE_TEST_SUITE_P(
    HeadersFoundBySearch, MatchingRules,
    testing::Values(Case{"header after a lone CR", "[s]\rk=v\r[t]\rk=w", "t", "k", "w"},
                    Case{"blanks between a lone CR and a header", "[s]\rk=v\r \t[t]\rk=w", "t", "k",
                         "w"},
                    Case{"header right after another", "[s]\r\n[t]\r\nk=v", "s", "k", none},
                    Case{"header as the last line", "[s]\nk=v\n[t]", "s", "k", "v"},
                    Case{"bracket inside a value", "[s]\nk=a[t]\nm=1\n[t]\nm=2", "s", "m", "1"},
                    Case{"value that starts with a bracket", "[s]\nk=[t]\nm=1", "t", "m", none},
                    Case{"bracket after a key", "[s]\nk [t]\nm=1", "s", "m", "1"},
                    Case{"bracket after the header", "[s] x [\nm=1", "s", "m", "1"}));

INSTANTIATE_TEST_SUITE_P(
    LinesOfOtherKeys, MatchingRules,
    testing::Values(
        Case{"a longer key that begins like the asked one", "[s]\nAB=1\nA=2", "s", "A", "2"},
        Case{"a shorter key that the asked one begins with", "[s]\nA\nAB=2", "s", "AB", "2"},
        Case{"blanks after the key", "[s]\nA \t=1", "s", "A", "1"},
        Case{"other case and leading blanks", "[s]\n \tab=1", "s", "AB", "1"},
        Case{"the key as a value", "[s]\nX=AB\nAB=1", "s", "AB", "1"}));

// Many named sections, with names that differ only in letter case from earlier ones: the header
// search finds each, and the first of each name answers, asked in any case.
TEST(NamedSections, EveryOneOfManyIsFound) {
    std::string table;
    for (int n = 0; n < 40; ++n) {
        const std::string name = "nazwa" + std::to_string(n);
        table +=
            "[" + name + "]\nk=" + std::to_string(n) + "\n[NAZWA" + std::to_string(n) + "]\nk=x\n";
    }
    const kestrom::IniDocument document(table);
    for (int n = 0; n < 40; ++n) {
        const std::string number = std::to_string(n);
        EXPECT_EQ(document.find_value("Nazwa" + number, "k"), number);
    }
    EXPECT_EQ(document.find_value("nazwa40", "k"), std::nullopt);
}

} // namespace
