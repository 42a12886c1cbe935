#include "bench/sample_tables.h"

#include "decoder/text/codepage.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrom::bench {
namespace {

// The characters a VIN may hold: digits and capital letters without I, O and Q.
constexpr std::string_view vin_characters = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";

// Collects a table in UTF-8, which keeps this source readable, and hands it out as code page
// 1250 with CRLF line breaks, as a table edited on Windows is stored.
class TableWriter {
public:
    void line(std::string_view text) {
        utf8_ += text;
        utf8_ += "\r\n";
    }
    void key(std::string_view key, std::string_view value) {
        utf8_ += key;
        utf8_ += '=';
        line(value);
    }
    void section(std::string_view name, int slice_length, std::string_view display_name) {
        line("");
        utf8_ += '[';
        utf8_ += name;
        line("]");
        key("dlugosc", std::to_string(slice_length));
        key("nazwa", display_name);
    }
    std::size_t size() const { return utf8_.size(); }
    std::string cp1250() const { return cp1250_from_utf8(utf8_).bytes; }
    const std::string& utf8() const { return utf8_; }

private:
    std::string utf8_;
};

using Entries = std::vector<std::pair<std::string_view, std::string_view>>;

void keys(TableWriter& table, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        table.key(key, value);
    }
}

std::string_view region_of(char c) {
    if (c >= 'A' && c <= 'H') {
        return "Afryka";
    }
    if (c >= 'J' && c <= 'R') {
        return "Azja";
    }
    if (c >= 'S' && c <= 'Z') {
        return "Europa";
    }
    if (c >= '1' && c <= '5') {
        return "Ameryka Północna";
    }
    if (c == '6' || c == '7') {
        return "Oceania";
    }
    return "Ameryka Południowa";
}

void realistic_sections(TableWriter& table) {
    table.section("sekcja_1", 1, "Region producenta");
    for (const char c : vin_characters) {
        table.key(std::string(1, c), std::string(region_of(c)) + " – znak regionu " + c);
    }
    table.key("_", "brak znaku regionu");

    table.section("sekcja_2", 2, "Producent");
    keys(table, {{"LA", "zakłady w Korei Południowej, samochody osobowe"},
                 {"LB", "zakłady w Korei Południowej, samochody dostawcze"},
                 {"LC", "zakłady w Korei Południowej, wersje eksportowe"},
                 {"LY", "zakłady w Korei Południowej, samochody terenowe"},
                 {"L3", "zakłady w Korei Południowej, podwozia"},
                 {"NA", "montaż w Azji Południowo-Wschodniej"},
                 {"NB", "montaż w Indiach"},
                 {"PA", "montaż w Wietnamie"},
                 {"UA", "montaż w Polsce (Warszawa), osobowe"},
                 {"UB", "montaż w Polsce (Lublin), dostawcze"},
                 {"UP", "montaż w Polsce (Warszawa), eksport"},
                 {"UU", "montaż w Polsce (Lublin), terenowe"},
                 {"U6", "montaż w Rumunii"},
                 {"WB", "montaż w Uzbekistanie"},
                 {"WC", "montaż w Kazachstanie"},
                 {"6D", "montaż na Ukrainie"},
                 {"6E", "montaż na Ukrainie, dostawcze"},
                 {"ZA", "montaż w Rosji"},
                 {"ZB", "montaż w Czechach"},
                 {"__", "brak kodu producenta"}});

    table.section("sekcja_3", 2, "Linia modelowa");
    const std::array<std::pair<char, std::string_view>, 10> models{{{'A', "Tico"},
                                                                    {'B', "Matiz"},
                                                                    {'C', "Lanos"},
                                                                    {'D', "Nubira"},
                                                                    {'E', "Leganza"},
                                                                    {'F', "Espero"},
                                                                    {'G', "Nexia"},
                                                                    {'H', "Tacuma"},
                                                                    {'J', "Lublin"},
                                                                    {'K', "Musso"}}};
    const std::array<std::pair<char, std::string_view>, 6> variants{
        {{'1', "wersja podstawowa S"},
         {'2', "wersja SE z klimatyzacją"},
         {'3', "wersja SX z pełnym wyposażeniem"},
         {'4', "wersja CDX, skórzana tapicerka"},
         {'5', "wersja specjalna na rynek polski"},
         {'6', "wersja flotowa, uproszczone wnętrze"}}};
    for (const auto& [model, model_name] : models) {
        for (const auto& [variant, variant_name] : variants) {
            table.key(std::string{model, variant},
                      std::string(model_name) + ", " + std::string(variant_name));
        }
    }
    table.key("__", "brak oznaczenia modelu");

    table.section("sekcja_4", 1, "Nadwozie");
    keys(table, {{"1", "sedan 4-drzwiowy"},
                 {"2", "hatchback 3-drzwiowy"},
                 {"3", "hatchback 5-drzwiowy"},
                 {"4", "kombi 5-drzwiowe"},
                 {"5", "kabriolet"},
                 {"6", "furgon blaszany"},
                 {"7", "furgon przeszklony"},
                 {"8", "podwozie z kabiną"},
                 {"9", "minibus, 9 miejsc"},
                 {"A", "pick-up z pojedynczą kabiną"},
                 {"B", "pick-up z podwójną kabiną"},
                 {"C", "terenowe 5-drzwiowe"},
                 {"_", "brak kodu nadwozia"}});

    table.section("sekcja_5", 1, "Silnik");
    keys(table, {{"1", "0,8 l, 3 cylindry, benzynowy, gaźnik"},
                 {"2", "0,8 l, 3 cylindry, benzynowy, wtrysk"},
                 {"3", "1,0 l, 4 cylindry, benzynowy"},
                 {"4", "1,3 l SOHC, benzynowy"},
                 {"5", "1,5 l SOHC 8V, benzynowy"},
                 {"6", "1,5 l DOHC 16V, benzynowy"},
                 {"7", "1,6 l DOHC 16V, benzynowy"},
                 {"8", "1,8 l DOHC 16V, benzynowy"},
                 {"9", "2,0 l SOHC 8V, benzynowy"},
                 {"A", "2,0 l DOHC 16V, benzynowy"},
                 {"B", "2,2 l DOHC 16V, benzynowy"},
                 {"C", "2,3 l, 5 cylindrów, benzynowy"},
                 {"D", "2,4 l, benzynowy, wersja dostawcza"},
                 {"E", "2,0 l, wysokoprężny"},
                 {"F", "2,3 l, wysokoprężny"},
                 {"G", "2,4 l, wysokoprężny z turbosprężarką"},
                 {"H", "2,9 l, wysokoprężny"},
                 {"J", "3,2 l, 6 cylindrów, benzynowy"},
                 {"K", "1,5 l, benzyna i gaz LPG"},
                 {"L", "1,6 l, benzyna i gaz LPG"},
                 {"M", "2,0 l, benzyna i gaz LPG"},
                 {"N", "1,4 l SOHC, benzynowy"},
                 {"P", "1,2 l SOHC, benzynowy"},
                 {"_", "brak kodu silnika"}});

    table.section("sekcja_6", 1, "Skrzynia biegów i zabezpieczenia");
    keys(table, {{"1", "ręczna 4-biegowa, pasy bezpieczeństwa"},
                 {"2", "ręczna 5-biegowa, pasy bezpieczeństwa"},
                 {"3", "automatyczna 3-biegowa, pasy bezpieczeństwa"},
                 {"4", "automatyczna 4-biegowa, pasy bezpieczeństwa"},
                 {"5", "ręczna 5-biegowa, poduszka kierowcy"},
                 {"6", "ręczna 5-biegowa, dwie poduszki"},
                 {"7", "automatyczna 4-biegowa, poduszka kierowcy"},
                 {"8", "automatyczna 4-biegowa, dwie poduszki"},
                 {"9", "bezstopniowa, dwie poduszki"},
                 {"A", "ręczna 5-biegowa, napęd 4x4"},
                 {"B", "automatyczna 4-biegowa, napęd 4x4"},
                 {"C", "ręczna 6-biegowa, dwie poduszki"},
                 {"D", "ręczna 5-biegowa, poduszki boczne"},
                 {"_", "brak kodu skrzyni"}});

    table.section("sekcja_7", 1, "Cyfra kontrolna");
    for (const char c : std::string_view("0123456789X")) {
        table.key(std::string(1, c), std::string("cyfra kontrolna ") + c + " (nie sprawdzana)");
    }
    table.key("_", "brak cyfry kontrolnej");

    table.section("sekcja_8", 1, "Rok modelowy");
    const std::string_view year_codes = "ABCDEFGHJKLMNPRSTVWXY123456789";
    for (std::size_t i = 0; i < year_codes.size(); ++i) {
        table.key(std::string(1, year_codes[i]), "rok modelowy " + std::to_string(1980 + i));
    }
    table.key("_", "brak roku modelowego");

    table.section("sekcja_9", 1, "Zakład montażowy");
    keys(table, {{"B", "Bupyeong"}, {"C", "Changwon"},         {"D", "Dangjin"},
                 {"G", "Gunsan"},   {"J", "Jeonju"},           {"K", "Kunsan, linia druga"},
                 {"L", "Lublin"},   {"M", "Mińsk Mazowiecki"}, {"N", "Nowa Huta"},
                 {"P", "Płock"},    {"R", "Craiova"},          {"S", "Asaka"},
                 {"T", "Taszkent"}, {"U", "Ust-Kamienogorsk"}, {"W", "Warszawa Żerań"},
                 {"X", "Taganrog"}, {"Y", "Zaporoże"},         {"Z", "Ilyczewsk"},
                 {"1", "Hanoi"},    {"_", "brak kodu zakładu"}});

    table.section("sekcja_10", 1, "Seria produkcyjna");
    for (const char c : vin_characters) {
        table.key(std::string(1, c), std::string("seria ") + c + ", dokumentacja w dziale jakości");
    }
    table.key("_", "brak oznaczenia serii");

    table.section("sekcja_11", 5, "Numer kolejny");
    keys(table, {{"00000", "egzemplarz przedseryjny"},
                 {"00001", "pierwszy egzemplarz serii"},
                 {"99999", "ostatni numer serii, sprawdź dokumenty"},
                 {"_____", "brak numeru kolejnego"}});
}

} // namespace

namespace {

TableWriter realistic_writer() {
    TableWriter table;
    table.line("; Tabela dekodowania numerów VIN samochodów Daewoo");
    table.line("; Znaczenia są przykładowe; układ jak w tabelach serwisowych.");
    table.line("[main]");
    table.key("il_sekcji", "11");
    table.key("dlug_vin", "17");
    table.key("opis", "tabela przykładowa do pomiarów");
    realistic_sections(table);
    return table;
}

// The slices are keys near the start, the middle and the end of their sections; the serial
// number, as a real one, has no key, so that lookup searches its whole section.
constexpr std::string_view realistic_vin = "KUPD52A91WT3R4711";

} // namespace

SampleTable realistic_table() {
    return {realistic_writer().cp1250(), std::string(realistic_vin), 11};
}

SampleTable realistic_utf8_table() {
    return {realistic_writer().utf8(), std::string(realistic_vin), 11};
}

SampleTable synthetic_table(std::size_t size) {
    constexpr int section_count = 11;
    constexpr int slice_length = 3;
    // Where in its section each slice key stands, as a fraction of the section's keys.
    constexpr std::array<double, section_count> key_positions{0.5,  0.9,  0.2, 0.75, 0.05, 0.6,
                                                              0.95, 0.35, 0.8, 0.15, 0.45};
    const auto slice_key = [](std::size_t index) {
        const std::size_t base = vin_characters.size();
        return std::string{vin_characters[index / (base * base) % base],
                           vin_characters[index / base % base], vin_characters[index % base]};
    };

    TableWriter table;
    table.line("; Tabela syntetyczna do pomiarów: wiele kluczy w każdej sekcji");
    table.line("[main]");
    table.key("il_sekcji", std::to_string(section_count));
    table.key("dlug_vin", std::to_string(section_count * slice_length));
    std::string vin;
    for (int n = 1; n <= section_count; ++n) {
        const std::size_t section_end = size * static_cast<std::size_t>(n) / section_count;
        const std::string number = std::to_string(n);
        table.section("sekcja_" + number, slice_length, "Pozycja " + number);
        std::size_t key_count = 0;
        while (table.size() < section_end) {
            const std::string key = slice_key(key_count);
            table.key(key, "znaczenie " + key + " w sekcji " + number +
                               ": wersja wyposażenia, silnik benzynowy, skrzynia ręczna");
            ++key_count;
        }
        vin += slice_key(static_cast<std::size_t>(key_positions[n - 1] * key_count));
    }
    return {table.cp1250(), vin, section_count};
}

SampleTable many_sections_table(int section_count) {
    constexpr std::string_view slice_keys = "0123456789AB";
    TableWriter table;
    table.line("; Tabela syntetyczna do pomiarów: wiele krótkich sekcji");
    table.line("[main]");
    table.key("il_sekcji", std::to_string(section_count));
    table.key("dlug_vin", std::to_string(section_count));
    std::string vin;
    for (int n = 1; n <= section_count; ++n) {
        const std::string number = std::to_string(n);
        table.section("sekcja_" + number, 1, "Pozycja " + number);
        for (const char key : slice_keys) {
            table.key(std::string(1, key),
                      "znaczenie " + std::string(1, key) + " w sekcji " + number);
        }
        // Slices from the first key to one that no key gives, so that some lookups pass the
        // whole section.
        vin += vin_characters[static_cast<std::size_t>(n) % (slice_keys.size() + 1)];
    }
    return {table.cp1250(), vin, section_count};
}

std::vector<NamedTable> benchmark_tables() {
    std::vector<NamedTable> tables;
    tables.push_back({"realistic", realistic_table()});
    tables.push_back({"realistic-utf8", realistic_utf8_table()});
    tables.push_back({"1MB", synthetic_table(1 << 20)});
    tables.push_back({"10MB", synthetic_table(10 << 20)});
    tables.push_back({"10k_sections", many_sections_table(10'000)});
    return tables;
}

} // namespace kestrom::bench
