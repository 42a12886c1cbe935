#include "decoder/checker/table_checker.h"
#include "decoder/checker/table_encoding_check.h"
#include "decoder/text/table_text.h"
#include "tests/support/ini_document.h"
#include "tests/support/recording.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kestrom {
namespace {

using test::table_file_findings;
using test::table_findings;

// Findings as the command-line tool prints them, without the file name.
std::vector<std::string> finding_lines(const std::vector<TableFinding>& findings) {
    std::vector<std::string> lines;
    for (const TableFinding& finding : findings) {
        lines.push_back(
            std::to_string(finding.line) +
            (finding.severity == FindingSeverity::error ? ": błąd: " : ": ostrzeżenie: ") +
            finding.message);
    }
    return lines;
}

// A correct two-section table, for cases that break one thing in it.
constexpr std::string_view good_main = "[main]\nil_sekcji=2\ndlug_vin=3\n";
constexpr std::string_view good_sections = "[sekcja_1]\ndlugosc=1\nnazwa=A\nX=x\n"
                                           "[sekcja_2]\ndlugosc=2\nnazwa=B\nAB=ab\n__=brak\n";

struct CheckerCase {
    const char* name;
    std::string table;
    std::vector<std::string> expected;
};

void PrintTo(const CheckerCase& checker_case, std::ostream* out) {
    *out << checker_case.name;
}

class TableCheckerFindings : public testing::TestWithParam<CheckerCase> {};

TEST_P(TableCheckerFindings, AreExactlyTheseLines) {
    EXPECT_EQ(finding_lines(table_findings(GetParam().table)), GetParam().expected);
}

const CheckerCase checker_cases[] = {
    {"correct_table", std::string(good_main) + std::string(good_sections), {}},
    {"correct_table_with_crlf_comments_and_case",
     "; komentarz\r\n\r\n[MAIN]\r\nIL_SEKCJI = 1\r\ndlug_vin=\"2\"\r\n[ sekcja_1 ]\r\ndlugosc=2\r\n"
     "nazwa=A\r\nab=x\r\n",
     {}},
    {"missing_main",
     std::string(good_sections),
     {"0: błąd: brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie "
      "zostanie odczytana",
      "1: ostrzeżenie: sekcja [sekcja_1] nie jest czytana (czytana jest tylko [main])",
      "5: ostrzeżenie: sekcja [sekcja_2] nie jest czytana (czytana jest tylko [main])"}},
    // What the check reads is found by the reader's lookups, which give where the lines stand, not
    // their numbers: the findings of those lines at the text's ends and after each kind of break.
    {"header_at_the_end_without_a_line_break",
     "[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1] ; uwaga",
     {"4: błąd: brak klucza dlugosc w sekcji [sekcja_1]: sekcja zajmie 1 znak",
      "4: ostrzeżenie: brak klucza nazwa w sekcji [sekcja_1]: wyświetli się „(brak nazwy)”"}},
    {"empty_value_at_the_end_without_a_line_break",
     "[main]\r\ndlug_vin=0\r\nil_sekcji=",
     {"3: błąd: il_sekcji: wartość „” nie jest liczbą całkowitą; odczyt da 0"}},
    {"quoted_value_after_lone_carriage_returns",
     "[main]\rdlug_vin=1\ril_sekcji=' x '\r",
     {"2: błąd: długości sekcji sumują się do 0, a dlug_vin=1: znaki od pozycji 1 nie trafią do "
      "żadnej sekcji",
      "3: błąd: il_sekcji: wartość „ x ” nie jest liczbą całkowitą; odczyt da 0"}},
    {"missing_main_keys",
     "[main]\nfoo=1\n",
     {"1: błąd: brak klucza il_sekcji w sekcji [main]: żadna sekcja nie zostanie odczytana",
      "1: błąd: brak klucza dlug_vin w sekcji [main]: VIN nie będzie uzupełniany znakami „_”",
      "2: ostrzeżenie: klucz „foo” nie jest czytany: z sekcji [main] czytane są tylko "
      "il_sekcji i dlug_vin"}},
    {"values_that_do_not_convert",
     "[main]\nil_sekcji=dwa\ndlug_vin=0x\n",
     {"2: błąd: il_sekcji: wartość „dwa” nie jest liczbą całkowitą; odczyt da 0",
      "3: błąd: dlug_vin: wartość „0x” nie jest liczbą całkowitą; odczyt da 0"}},
    {"values_over_the_limits",
     "[main]\nil_sekcji=100001\ndlug_vin=1000001\n[sekcja_1]\ndlugosc=x\n",
     {"2: błąd: il_sekcji=100001 przekracza limit 100000: sprawdzenie VIN się nie wykona",
      "3: błąd: dlug_vin=1000001 przekracza limit 1000000: sprawdzenie VIN się nie wykona"}},
    // A number of ten digits is a number even above the limit: within il_sekcji it is a section
    // that the check would read, were it to run; one of eleven digits names no section at all.
    {"section_numbers_of_ten_and_eleven_digits_over_the_limit",
     "[main]\nil_sekcji=2000000000\ndlug_vin=1\n[sekcja_1000000000]\n[sekcja_10000000000]\n",
     {"2: błąd: il_sekcji=2000000000 przekracza limit 100000: sprawdzenie VIN się nie wykona",
      "5: ostrzeżenie: sekcja [sekcja_10000000000] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2000000000])"}},
    {"values_at_the_limits_and_no_sections",
     "[main]\nil_sekcji=0\ndlug_vin=1000000\n",
     {"2: ostrzeżenie: il_sekcji=0: wynik będzie zawierał tylko wiersz nagłówka",
      "3: błąd: długości sekcji sumują się do 0, a dlug_vin=1000000: znaki od pozycji 1 nie "
      "trafią do żadnej sekcji"}},
    {"missing_sections_grouped",
     "[main]\nil_sekcji=5\ndlug_vin=5\n[sekcja_1]\nnazwa=A\ndlugosc=1\n[sekcja_4]\nnazwa=D\n"
     "dlugosc=1\n",
     {"2: błąd: brak sekcji [sekcja_2]…[sekcja_3] (il_sekcji=5): odczyt da dlugosc=1 i „(brak "
      "nazwy)”",
      "2: błąd: brak sekcji [sekcja_5] (il_sekcji=5): odczyt da dlugosc=1 i „(brak nazwy)”"}},
    {"section_without_dlugosc_and_nazwa",
     "[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1]\nX=x\n",
     {"4: błąd: brak klucza dlugosc w sekcji [sekcja_1]: sekcja zajmie 1 znak",
      "4: ostrzeżenie: brak klucza nazwa w sekcji [sekcja_1]: wyświetli się „(brak nazwy)”"}},
    {"dlugosc_that_does_not_convert_counts_as_one",
     "[main]\nil_sekcji=1\ndlug_vin=2\n[sekcja_1]\ndlugosc=2x\nnazwa=A\nXY=xy\n",
     {"3: błąd: długości sekcji sumują się do 1, a dlug_vin=2: znaki od pozycji 2 nie trafią do "
      "żadnej sekcji",
      "5: błąd: dlugosc: wartość „2x” nie jest liczbą całkowitą; odczyt da 1",
      "7: ostrzeżenie: klucz „XY” ma 2 znaki, a dlugosc=1: żaden wycinek VIN go nie wybierze"}},
    {"lengths_that_exceed_dlug_vin",
     "[main]\nil_sekcji=2\ndlug_vin=3\n[sekcja_1]\ndlugosc=-1\nnazwa=A\n[sekcja_2]\n"
     "dlugosc=5\nnazwa=B\n=pusty\n",
     {"3: błąd: długości sekcji sumują się do 5, a dlug_vin=3: ostatnie sekcje dostaną niepełne "
      "wycinki",
      "5: ostrzeżenie: dlugosc=-1: sekcja nie pobiera żadnego znaku VIN",
      "10: ostrzeżenie: klucz „” ma 0 znaków, a dlugosc=5: żaden wycinek VIN go nie wybierze"}},
    {"slice_keys_of_the_wrong_length",
     std::string(good_main) +
         "[sekcja_1]\ndlugosc=1\nnazwa=A\nXY=xy\n[sekcja_2]\ndlugosc=2\nnazwa=B\nA=a\n"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ=z\n",
     {"7: ostrzeżenie: klucz „XY” ma 2 znaki, a dlugosc=1: żaden wycinek VIN go nie wybierze",
      "11: ostrzeżenie: klucz „A” ma 1 znak, a dlugosc=2: żaden wycinek VIN go nie wybierze",
      "12: ostrzeżenie: klucz „ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH…” ma "
      "78 znaków, a dlugosc=2: żaden wycinek VIN go nie wybierze"}},
    {"repeated_and_hidden_keys",
     std::string(good_main) +
         "[sekcja_1]\ndlugosc=1\nnazwa=A\nX=x\nx=drugi\nY\nY=ukryty\nNAZWA=B\n" +
         std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {"8: ostrzeżenie: klucz „x” powtórzony: obowiązuje wiersz 7",
      "9: błąd: wiersz nie jest nagłówkiem, kluczem, komentarzem ani pustym wierszem: bez „=” "
      "klucz „Y” daje wartość domyślną",
      "10: ostrzeżenie: klucz „Y” nigdy nie zostanie odczytany: zasłania go wiersz 9 bez „=”",
      "11: ostrzeżenie: klucz „NAZWA” powtórzony: obowiązuje wiersz 6"}},
    {"sections_that_are_never_read",
     "X=przed\n" + std::string(good_main) + std::string(good_sections) +
         "[sekcja_1]\nX=y\n[sekcja_3]\n[sekcja_02]\n[inna]\n[main]\n",
     {"1: ostrzeżenie: klucz „X” stoi przed pierwszym nagłówkiem sekcji i nie jest czytany",
      "14: ostrzeżenie: sekcja [sekcja_1] powtórzona: czytana jest tylko pierwsza, z wiersza 5",
      "16: ostrzeżenie: sekcja [sekcja_3] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2])",
      "17: ostrzeżenie: sekcja [sekcja_02] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2])",
      "18: ostrzeżenie: sekcja [inna] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2])",
      "19: ostrzeżenie: sekcja [main] powtórzona: czytana jest tylko pierwsza, z wiersza 2"}},
    {"lines_without_equals",
     "[main\nil_sekcji\n[main]\nil_sekcji=1\ndlug_vin\n[sekcja_1]\ndlugosc=1\nnazwa=A\n",
     {"1: błąd: wiersz zaczyna się od „[”, ale nie ma „]”: nie otwiera sekcji, a jako klucz bez "
      "„=” daje wartość domyślną",
      "2: błąd: wiersz nie jest nagłówkiem, kluczem, komentarzem ani pustym wierszem: bez „=” "
      "klucz „il_sekcji” daje wartość domyślną",
      "5: błąd: wiersz nie jest nagłówkiem, kluczem, komentarzem ani pustym wierszem: bez „=” "
      "klucz „dlug_vin” daje wartość domyślną"}},
    {"value_as_long_as_a_read_returns",
     std::string(good_main) + "[sekcja_1]\ndlugosc=1\nnazwa=" + std::string(2047, 'n') + "\n" +
         std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {}},
    {"comment_lines_after_blanks_are_no_keys",
     " \t; X=przed\n" + std::string(good_main) + "[sekcja_1]\ndlugosc=1\nnazwa=A\n  ;XY=z\n" +
         std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {}},
    {"section_opened_twice_is_read_once",
     std::string(good_main) + std::string(good_sections) + "[SEKCJA_2]\nnazwa=C\nXY=z\n",
     {"13: ostrzeżenie: sekcja [SEKCJA_2] powtórzona: czytana jest tylko pierwsza, z wiersza 8"}},
    {"polish_plural_forms_after_twelve_to_fourteen_and_twenty_two",
     std::string(good_main) + "[sekcja_1]\ndlugosc=1\nnazwa=A\n" + std::string(12, 'A') + "=a\n" +
         std::string(13, 'B') + "=b\n" + std::string(14, 'C') + "=c\n" + std::string(22, 'D') +
         "=d\n" + std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {"7: ostrzeżenie: klucz „AAAAAAAAAAAA” ma 12 znaków, a dlugosc=1: żaden wycinek VIN go nie "
      "wybierze",
      "8: ostrzeżenie: klucz „BBBBBBBBBBBBB” ma 13 znaków, a dlugosc=1: żaden wycinek VIN go nie "
      "wybierze",
      "9: ostrzeżenie: klucz „CCCCCCCCCCCCCC” ma 14 znaków, a dlugosc=1: żaden wycinek VIN go nie "
      "wybierze",
      "10: ostrzeżenie: klucz „DDDDDDDDDDDDDDDDDDDDDD” ma 22 znaki, a dlugosc=1: żaden wycinek VIN "
      "go nie wybierze"}},
    {"utf16be_with_a_byte_order_mark",
     std::string("\xFE\xFF\0[\0m\0a\0i\0n\0]\0\n", 16),
     {"0: błąd: plik jest zapisany w kodowaniu UTF-16BE, którego sprawdzenie VIN nie odczyta "
      "(zobaczy w nim bajty NUL): zapisz go w stronie kodowej 1250 (Windows-1250) albo w UTF-8"}},
    {"utf16be_without_a_byte_order_mark",
     std::string("\0[\0m\0a\0i\0n\0]\0\n", 14),
     {"0: błąd: plik jest zapisany w kodowaniu UTF-16BE, którego sprawdzenie VIN nie odczyta "
      "(zobaczy w nim bajty NUL): zapisz go w stronie kodowej 1250 (Windows-1250) albo w UTF-8"}},
    {"utf16le_without_a_byte_order_mark",
     std::string("[\0m\0a\0i\0n\0]\0\n\0", 14),
     {"0: błąd: plik jest zapisany w kodowaniu UTF-16LE bez znacznika BOM, którego sprawdzenie "
      "VIN nie odczyta (zobaczy w nim bajty NUL): zapisz go w stronie kodowej 1250 "
      "(Windows-1250) albo w UTF-8"}},
    {"utf32le_with_a_byte_order_mark",
     std::string("\xFF\xFE\0\0[\0\0\0m\0\0\0]\0\0\0", 16),
     {"0: błąd: plik jest zapisany w kodowaniu UTF-32LE, którego sprawdzenie VIN nie odczyta "
      "(zobaczy w nim bajty NUL): zapisz go w stronie kodowej 1250 (Windows-1250) albo w UTF-8"}},
    {"value_longer_than_a_read_returns",
     std::string(good_main) + "[sekcja_1]\ndlugosc=1\nnazwa=" + std::string(2048, 'n') + "\n" +
         std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {"6: ostrzeżenie: wartość ma 2048 znaków; odczyt da tylko pierwsze 2047"}},
    {"bytes_without_a_character_in_code_page_1250",
     std::string(good_main) + std::string(good_sections) + "; \x81 i \x98\n",
     {"13: błąd: bajt 0x81 nie oznacza żadnego znaku w stronie kodowej 1250",
      "13: błąd: bajt 0x98 nie oznacza żadnego znaku w stronie kodowej 1250"}},
    {"invalid_utf8_after_a_byte_order_mark",
     "\xEF\xBB\xBF" + std::string(good_main) + std::string(good_sections) + "; \xC5\n",
     {"13: błąd: bajty niepoprawne w kodowaniu UTF-8; odczyt widzi w ich miejscu „?”"}},
    {"invalid_utf8_first_on_its_line",
     "\xEF\xBB\xBF" + std::string(good_main) + std::string(good_sections) + "\xC5=x\n",
     {"13: błąd: bajty niepoprawne w kodowaniu UTF-8; odczyt widzi w ich miejscu „?”",
      "13: ostrzeżenie: klucz „?” ma 1 znak, a dlugosc=2: żaden wycinek VIN go nie wybierze"}},
    {"utf8_character_outside_code_page_1250",
     std::string(good_main) + "\r[sekcja_1]\rdlugosc=1\rnazwa=Ж\rX=x\r" +
         std::string(good_sections.substr(good_sections.find("[sekcja_2]"))),
     {"7: ostrzeżenie: znak spoza strony kodowej 1250; odczyt widzi w jego miejscu „?”"}},
    {"nul_byte",
     std::string(good_main) + std::string(good_sections) + std::string("X=a\0b\n", 6),
     {"13: ostrzeżenie: bajt NUL: nazwa lub wartość kończy się w tym miejscu",
      "13: ostrzeżenie: klucz „X” ma 1 znak, a dlugosc=2: żaden wycinek VIN go nie wybierze"}},
    {"unread_section_beside_one_read",
     "[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1]\ndlugosc=1\nnazwa=A\nX=x\n[inna]\n",
     {"8: ostrzeżenie: sekcja [inna] nie jest czytana (czytane są [main] i [sekcja_1])"}},
    // Blanks are trimmed before the cut at a NUL, so the blank before it stays in the key; a slice
    // is cut at its NUL before it is trimmed, so it never asks for such a key, of any length.
    {"blank_kept_before_a_nul",
     std::string(good_main) + std::string(good_sections) + std::string("AB \0=x\n", 7),
     {"13: ostrzeżenie: bajt NUL: nazwa lub wartość kończy się w tym miejscu",
      "13: ostrzeżenie: klucz „AB ” kończy się odstępem przed bajtem NUL: żaden wycinek VIN go nie "
      "wybierze"}},
    {"blank_kept_before_a_nul_in_a_key_of_the_slice_length",
     std::string(good_main) + std::string(good_sections) + std::string("A \0=x\nA \0=y\n", 12),
     {"13: ostrzeżenie: bajt NUL: nazwa lub wartość kończy się w tym miejscu",
      "13: ostrzeżenie: klucz „A ” kończy się odstępem przed bajtem NUL: żaden wycinek VIN go nie "
      "wybierze",
      "14: ostrzeżenie: bajt NUL: nazwa lub wartość kończy się w tym miejscu",
      "14: ostrzeżenie: klucz „A ” kończy się odstępem przed bajtem NUL: żaden wycinek VIN go nie "
      "wybierze"}},
    // Only the sections and keys that a check reads are remembered: a repeat of anything else is
    // as unread as its first.
    {"unread_section_and_keys_repeated",
     std::string(good_main) + "zbedny=1\nZBEDNY=2\n" + std::string(good_sections) +
         "[inna]\n[INNA]\n",
     {"4: ostrzeżenie: klucz „zbedny” nie jest czytany: z sekcji [main] czytane są tylko "
      "il_sekcji i dlug_vin",
      "5: ostrzeżenie: klucz „ZBEDNY” nie jest czytany: z sekcji [main] czytane są tylko "
      "il_sekcji i dlug_vin",
      "15: ostrzeżenie: sekcja [inna] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2])",
      "16: ostrzeżenie: sekcja [INNA] nie jest czytana (czytane są [main] i "
      "[sekcja_1]…[sekcja_2])"}},
};

INSTANTIATE_TEST_SUITE_P(Tables, TableCheckerFindings, testing::ValuesIn(checker_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader reads each case table as the checker's walk over its lines does: the first line of
// each key in the first section of each name answers, with its value or, without "=", with none.
// Names that end in a blank, which only a NUL after them keeps, cannot be asked for.
TEST_P(TableCheckerFindings, KeysReadAsTheCheckerSeesThem) {
    const std::string text = table_text_from_file_bytes(GetParam().table).bytes;
    const IniDocument document(text);
    std::set<std::string> sections_seen;
    std::set<std::string> keys_seen;
    std::optional<std::string_view> section; // the first of its name, while the walk is in one
    LineCursor cursor(text);
    for (std::string_view line; cursor.next(line);) {
        const IniLine parsed = parse_ini_line(line);
        if (parsed.kind == LineKind::section_header) {
            const bool first = sections_seen.insert(folded_name(parsed.name)).second;
            section = first ? std::optional(parsed.name) : std::nullopt;
            keys_seen.clear();
            continue;
        }
        const bool is_key = parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only;
        if (!is_key || !section || clean_part(*section) != *section ||
            clean_part(parsed.name) != parsed.name ||
            !keys_seen.insert(folded_name(parsed.name)).second) {
            continue;
        }
        const auto expected = parsed.kind == LineKind::key_value
                                  ? std::optional(parsed.value)
                                  : std::optional<std::string_view>();
        EXPECT_EQ(document.find_value(*section, parsed.name), expected)
            << "[" << *section << "] " << parsed.name;
    }
}

// A table that uses the whole section limit reads as written.
TEST(TableChecker, HundredThousandSectionsWithinTheLimit) {
    std::string table = "[main]\nil_sekcji=100000\ndlug_vin=100000\n";
    for (int n = 1; n <= 100'000; ++n) {
        table += "[sekcja_" + std::to_string(n) + "]\ndlugosc=1\nnazwa=S\nA=a\n";
    }
    EXPECT_EQ(finding_lines(table_findings(table)), std::vector<std::string>{});
}

// A finding repeated on every line is shown the first times, then summed up once, on the last
// line, with its count grouped by thousands.
TEST(TableChecker, RepeatedFindingIsCappedAndSummedUp) {
    std::string table = "[main]\nil_sekcji=0\ndlug_vin=0\n[inna]\n";
    const std::size_t nul_lines = max_findings_of_a_kind + 12'345;
    for (std::size_t i = 0; i < nul_lines; ++i) {
        table += std::string("X=\0\n", 4);
    }
    const std::vector<std::string> lines = finding_lines(table_findings(table));
    const auto nul_warning = [](std::size_t line) {
        return std::to_string(line) +
               ": ostrzeżenie: bajt NUL: nazwa lub wartość kończy się w tym miejscu";
    };
    const std::size_t last_shown = 4 + max_findings_of_a_kind;
    const std::size_t last_line = 4 + nul_lines;
    ASSERT_EQ(lines.size(), 2 + max_findings_of_a_kind + 1);
    EXPECT_EQ(lines[2], nul_warning(5));
    EXPECT_EQ(lines[1 + max_findings_of_a_kind], nul_warning(last_shown));
    EXPECT_EQ(lines.back(), std::to_string(last_line) +
                                ": ostrzeżenie: … i jeszcze 12 345 takich uwag jak ta z wiersza " +
                                std::to_string(last_shown) + "; ostatnia w wierszu " +
                                std::to_string(last_line));
}

// Exactly max_findings_of_a_kind findings of a kind are all shown and not summed up; one more is.
TEST(TableChecker, FindingsUpToTheCapAreNotSummedUp) {
    const auto nul_lines = [](std::size_t count) {
        std::string table = "[main]\nil_sekcji=0\ndlug_vin=0\n[inna]\n";
        for (std::size_t i = 0; i < count; ++i) {
            table += std::string("X=\0\n", 4);
        }
        return finding_lines(table_findings(table));
    };
    EXPECT_EQ(nul_lines(max_findings_of_a_kind).size(), 2 + max_findings_of_a_kind);
    const std::vector<std::string> one_more = nul_lines(max_findings_of_a_kind + 1);
    ASSERT_EQ(one_more.size(), 2 + max_findings_of_a_kind + 1);
    EXPECT_TRUE(one_more.back().starts_with(std::to_string(5 + max_findings_of_a_kind) +
                                            ": ostrzeżenie: … i jeszcze 1 "))
        << one_more.back();
}

// Past max_remembered_keys keys of one section (dlugosc and nazwa among them), the repeats of the
// keys already remembered are still found, and the first key that is not remembered says that
// later ones are not.
TEST(TableChecker, KeysPastTheRememberedOnesAreSaidToGoUnchecked) {
    std::string table = "[main]\nil_sekcji=1\ndlug_vin=7\n[sekcja_1]\ndlugosc=7\nnazwa=A\n";
    char key[16];
    for (std::size_t n = 0; n < max_remembered_keys - 2; ++n) {
        std::snprintf(key, sizeof key, "%07zx", n);
        table += std::string(key) + "=a\n";
    }
    table += "0000000=powtórzony\nnazwa=B\nnowy123=n\nnowy123=niesprawdzony\n";
    const std::size_t repeat_line = 5 + max_remembered_keys;
    EXPECT_EQ(finding_lines(table_findings(table)),
              (std::vector<std::string>{
                  std::to_string(repeat_line) +
                      ": ostrzeżenie: klucz „0000000” powtórzony: obowiązuje wiersz 7",
                  std::to_string(repeat_line + 1) +
                      ": ostrzeżenie: klucz „nazwa” powtórzony: obowiązuje wiersz 6",
                  std::to_string(repeat_line + 2) +
                      ": ostrzeżenie: sekcja ma więcej niż 1 000 000 różnych kluczy, które "
                      "sprawdzenie VIN może odczytać: od tego wiersza powtórzenia dalszych kluczy "
                      "nie są już szukane"}));
}

// The checker converts a large file piece by piece; the pieces must join to the text that the
// reader converts in one go, whatever stands where a piece ends.
TEST(TableChecker, TextConvertedInPiecesIsTheReadersText) {
    std::string utf8 = "\xEF\xBB\xBF";
    std::string utf16 = "\xFF\xFE";
    const std::string line_utf8 = "ł=\xF0\x9F\x9A\x97\xE2\x82\x80\xC5";
    const std::string line_utf16("\x42\x01=\0\x3D\xD8\x97\xDE\x00\xDC\x3D\xD8\n\0", 14);
    for (std::size_t i = 0; utf8.size() < 300'000; ++i) {
        utf8 += line_utf8.substr(0, i % line_utf8.size()) + "\n";
        utf16 += line_utf16.substr(0, 2 * (i % 7)) + std::string("\n\0", 2);
    }
    for (const std::string& file : {utf8, utf16}) {
        const TableEncoding encoding = table_encoding_of(file);
        EXPECT_EQ(table_text_in_pieces(file, encoding), table_text_from_file_bytes(file).bytes);
    }
}

// Bytes that are no UTF-8 are found on their own line, on the first line of the first piece of the
// conversion and in a later piece.
TEST(TableChecker, InvalidBytesInEveryPieceAreFound) {
    const std::string invalid = ": błąd: bajty niepoprawne w kodowaniu UTF-8; odczyt widzi w ich "
                                "miejscu „?”";
    std::string table =
        "\xEF\xBB\xBF; \xC5\n" + std::string(good_main) + std::string(good_sections);
    std::size_t lines = 13;
    while (table.size() < 200'000) {
        table += "; komentarz, który wypełnia kawałki przekształcenia\n";
        ++lines;
    }
    table += "; \xC5\n";
    EXPECT_EQ(finding_lines(table_findings(table)),
              (std::vector<std::string>{"1" + invalid, std::to_string(lines + 1) + invalid}));
}

// A foreign encoding is told from the file's first 4096 bytes, 1024 groups of four, where a
// position holds NUL in nine groups of ten or more; the bytes after them do not count.
TEST(TableChecker, ForeignEncodingIsToldFromTheFirstBytes) {
    const auto bytes = [](int nul_groups_at_first) {
        std::string file;
        for (int group = 0; group < 1024; ++group) {
            file += group < nul_groups_at_first ? '\0' : 'b';
            file += 'a';
            file += group < 922 ? '\0' : 'b';
            file += 'a';
        }
        return file + std::string("\0a\0a", 4);
    };
    EXPECT_EQ(unreadable_encoding_of(bytes(922)), "UTF-16BE");
    EXPECT_EQ(unreadable_encoding_of(bytes(921)), std::nullopt);
    // Exactly nine groups of ten count; eight do not.
    const auto ten_groups = [](int nul_groups) {
        std::string file;
        for (int group = 0; group < 10; ++group) {
            file += group < nul_groups ? std::string("\0a\0a", 4) : std::string("bbbb");
        }
        return file;
    };
    EXPECT_EQ(unreadable_encoding_of(ten_groups(9)), "UTF-16BE");
    EXPECT_EQ(unreadable_encoding_of(ten_groups(8)), std::nullopt);
    // One group is enough to tell; fewer bytes tell nothing.
    EXPECT_EQ(unreadable_encoding_of(std::string("\0[\0]", 4)), "UTF-16BE");
    EXPECT_EQ(unreadable_encoding_of(std::string("\0[\0", 3)), std::nullopt);
}

TEST(TableChecker, UtfSixteenLinesKeepTheirNumbers) {
    const std::string utf8 = "[main]\r\nil_sekcji=0\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : utf8) {
        utf16 += c;
        utf16 += '\0';
    }
    EXPECT_EQ(finding_lines(table_findings(utf16)),
              (std::vector<std::string>{
                  "1: błąd: brak klucza dlug_vin w sekcji [main]: VIN nie będzie uzupełniany "
                  "znakami „_”",
                  "2: ostrzeżenie: il_sekcji=0: wynik będzie zawierał tylko wiersz nagłówka"}));
}

// The checker calls a repeated key dead and names the line that counts; the reader must read
// exactly that line, or the two would disagree.
TEST(TableChecker, LineThatCountsIsTheOneTheReaderReads) {
    const std::string table = "[main]\nil_sekcji=1\nil_sekcji=2\n";
    EXPECT_EQ(finding_lines(table_findings(table)),
              (std::vector<std::string>{
                  "1: błąd: brak klucza dlug_vin w sekcji [main]: VIN nie będzie uzupełniany "
                  "znakami „_”",
                  "2: błąd: brak sekcji [sekcja_1] (il_sekcji=1): odczyt da dlugosc=1 i „(brak "
                  "nazwy)”",
                  "3: ostrzeżenie: klucz „il_sekcji” powtórzony: obowiązuje wiersz 2"}));
    EXPECT_EQ(IniDocument(table).find_value("main", "il_sekcji"), "1");
}

TEST(TableChecker, FileThatCannotBeReadIsOneErrorOfTheWholeFile) {
    EXPECT_EQ(finding_lines(table_file_findings("no-such-directory/kestrom.ini")),
              (std::vector<std::string>{"0: błąd: nie można odczytać pliku: plik nie istnieje"}));
    EXPECT_EQ(finding_lines(table_file_findings(".")),
              (std::vector<std::string>{
                  "0: błąd: nie można odczytać pliku: to folder, a nie zwykły plik"}));
}

TEST(ShippedTable, PassesTheCheckerWithoutFindings) {
    EXPECT_EQ(finding_lines(table_file_findings(KESTROM_SHIPPED_TABLE)),
              std::vector<std::string>{});
}

} // namespace
} // namespace kestrom
