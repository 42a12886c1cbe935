// kestrom-decode: the VIN check without a window, for scripts and for people who maintain
// decode tables.
#include "cli/command_line.h"
#include "decoder/codepage.h"
#include "decoder/table_checker.h"
#include "decoder/upper_case.h"
#include "decoder/vin_check.h"

#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view usage = R"(Użycie: kestrom-decode [--raw] [--] [VIN...]
       kestrom-decode --check-table [PLIK]

Dekoduje numery VIN według tabeli kestrom.ini z bieżącego katalogu i wypisuje
wiersze wyniku, tak jak okno programu. Bez argumentów VIN czyta numery
ze standardowego wejścia, po jednym w wierszu.

  --raw      bajty VIN bez zmian (bez wielkich liter i konwersji z UTF-8);
             wiersze wyniku w bajtach tabeli (strona kodowa 1250)
  --check-table [PLIK]
             sprawdza tabelę PLIK (domyślnie ./kestrom.ini) i wypisuje uwagi,
             po jednej w wierszu: „PLIK:WIERSZ: błąd: ...” albo
             „PLIK:WIERSZ: ostrzeżenie: ...”; uwaga o całym pliku (brak [main],
             plik nie do odczytania) nie ma numeru wiersza: „PLIK: błąd: ...”;
             kod wyjścia 0 bez uwag, 1 same ostrzeżenia, 2 błędy
  --help     ten opis
  --version  wersja programu
)";

// Prints each line as the check appends it; the check empties its receiver before the first
// line, when nothing of this check has been printed yet.
class PrintingReceiver final : public kestrom::LineReceiver {
public:
    explicit PrintingReceiver(bool raw)
        : raw_(raw) {}

    void clear() override {}
    void append_line(std::string_view line) override {
        if (raw_) {
            std::cout << line << '\n';
        } else {
            std::cout << kestrom::utf8_from_cp1250(line).bytes << '\n';
        }
    }

private:
    bool raw_;
};

std::string field_text(const std::string& vin, bool raw) {
    if (raw) {
        return vin;
    }
    return kestrom::cp1250_from_utf8(kestrom::upper_case_field_text(vin)).bytes;
}

class Decoder {
public:
    explicit Decoder(bool raw)
        : raw_(raw)
        , receiver_(raw) {}

    // False when the check failed; its message is then on standard error.
    bool decode(const std::string& vin) {
        if (decoded_any_) {
            std::cout << '\n';
        }
        decoded_any_ = true;
        try {
            kestrom::check_vin(field_text(vin, raw_), receiver_);
            return true;
        } catch (const kestrom::VinCheckError& error) {
            std::cout.flush();
            std::cerr << "kestrom-decode: " << error.what() << '\n';
            return false;
        } catch (const std::bad_alloc&) {
            std::cout.flush();
            std::cerr << "kestrom-decode: za mało pamięci, by dokończyć sprawdzenie\n";
            return false;
        }
    }

private:
    bool raw_;
    PrintingReceiver receiver_;
    bool decoded_any_ = false;
};

bool decode_standard_input(Decoder& decoder) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (!decoder.decode(line)) {
            return false;
        }
    }
    return true;
}

bool decode_arguments(Decoder& decoder, const std::vector<std::string>& vins) {
    for (const std::string& vin : vins) {
        if (!decoder.decode(vin)) {
            return false;
        }
    }
    return true;
}

// Prints the findings in the form that editors jump to; the exit code tells the worst of them.
int check_table(const std::string& file) {
    const std::vector<kestrom::TableFinding> findings = kestrom::check_table_file(file);
    bool any_error = false;
    for (const kestrom::TableFinding& finding : findings) {
        const bool error = finding.severity == kestrom::FindingSeverity::error;
        any_error = any_error || error;
        std::cout << file;
        if (finding.line != 0) {
            std::cout << ':' << finding.line;
        }
        std::cout << (error ? ": błąd: " : ": ostrzeżenie: ") << finding.message << '\n';
    }
    if (findings.empty()) {
        return 0;
    }
    return any_error ? 2 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = kestrom::cli::parse_command_line({argv + 1, argv + argc});
    if (const auto* error = std::get_if<kestrom::cli::UsageError>(&parsed)) {
        std::cerr << "kestrom-decode: " << error->message << "\n\n" << usage;
        return 2;
    }
    const auto* command = std::get_if<kestrom::cli::CommandLine>(&parsed);
    if (command->help) {
        std::cout << usage;
        return 0;
    }
    if (command->version) {
        std::cout << "kestrom-decode " KESTROM_VERSION "\n";
        return 0;
    }
    if (command->table_to_check) {
        return check_table(*command->table_to_check);
    }
    std::ios::sync_with_stdio(false);
    Decoder decoder(command->raw);
    const bool completed = command->vins.empty() ? decode_standard_input(decoder)
                                                 : decode_arguments(decoder, command->vins);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "kestrom-decode: nie można zapisać wyniku na standardowe wyjście\n";
        return 1;
    }
    return completed ? 0 : 1;
}
