// kestrom-decode: the VIN check without a window, for scripts and for people who maintain
// decode tables.
#include "cli/checked_output.h"
#include "cli/command_line.h"
#include "cli/csv_printer.h"
#include "cli/explain_printers.h"
#include "cli/gap_counter.h"
#include "cli/input_lines.h"
#include "cli/result_printers.h"
#include "cli/standard_streams.h"
#include "cli/visible_text.h"
#include "decoder/checker/table_checker.h"
#include "decoder/file/shipped_table.h"
#include "decoder/text/codepage.h"
#include "decoder/text/upper_case.h"
#include "decoder/vin_check/vin_check.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kestrom::cli::CheckedOutput;
using kestrom::cli::report_error;

constexpr std::string_view usage = R"(Użycie: kestrom-decode [--raw | --json] [--] [VIN...]
       kestrom-decode --explain [--json] [--] [VIN...]
       kestrom-decode --gaps [--json] [--] [VIN...]
       kestrom-decode --csv[=,] [--] [VIN...]
       kestrom-decode --check-table [PLIK]

Dekoduje numery VIN według tabeli kestrom.ini z bieżącego folderu i wypisuje
takie same wiersze wyniku jak okno programu. Bez argumentów VIN czyta numery
ze standardowego wejścia, po jednym w wierszu, i wypisuje wynik każdego zaraz
po przeczytaniu jego wiersza. Gdy tabeli nie ma albo nie można jej odczytać,
wypisuje wynik bez niej (sam nagłówek), na standardowym wyjściu błędów podaje
plik, folder i przyczynę (gdy pliku nie ma, także folder tabeli dołączonej
do programu), a potem kończy pracę z kodem 1.

  --raw      numer VIN bajt po bajcie, bez zamiany na wielkie litery i bez
             konwersji z UTF-8; wiersze wyniku w bajtach tabeli (strona
             kodowa 1250)
  --json     zamiast wierszy wyniku jeden obiekt JSON w wierszu na każdy numer
             (JSON Lines, UTF-8): {"vin": "...", "sections": [{"name": "...",
             "slice": "...", "meaning": "..."}, ...]}; "meaning" ma wartość null,
             gdy tabela nie ma klucza dla wycinka; nie łączy się z --raw
  --explain  pod każdym wierszem wyniku wiersze od dwóch spacji: skąd w tabeli
             wziął się ten wiersz (sekcja i wiersz jej nagłówka, wiersz i klucz,
             który odpowiedział, albo brak sekcji lub klucza, pominięte
             powtórzenia); z --json te same dane jako pola każdej sekcji
  --gaps     nie wypisuje wyników; na końcu dla każdej sekcji wycinki, dla
             których tabela nie ma klucza, od najczęstszego, z liczbą VIN
             i pierwszym z nich; z --json jeden obiekt JSON
  --csv      jeden wiersz na VIN do arkusza: VIN i kolumna na każdą sekcję,
             nazwy sekcji w pierwszym wierszu; UTF-8 ze znacznikiem BOM,
             pola rozdzielone „;” (--csv=, rozdziela przecinkami)
  --check-table [PLIK]
             sprawdza tabelę PLIK (domyślnie ./kestrom.ini) i wypisuje uwagi,
             po jednej w wierszu: „PLIK:WIERSZ: błąd: ...” albo
             „PLIK:WIERSZ: ostrzeżenie: ...”; uwaga o całym pliku (brak [main],
             plik nie do odczytania) nie ma numeru wiersza: „PLIK: błąd: ...”;
             tabela bez uwag daje na terminalu wiersz „Tabela bez uwag.”,
             w skrypcie nic; kod wyjścia: 0 – brak uwag, 1 – same
             ostrzeżenia, 2 – są błędy
  --help     wypisuje ten opis
  --version  wypisuje wersję programu
  --         oznacza koniec opcji: każdy dalszy argument to numer VIN, także
             zaczynający się od „-”

--raw nie łączy się z --json, --explain, --gaps ani --csv; z tych trzech
można podać tylko jedną; z --check-table nie łączy się żadna z nich.

Bez --raw znaki sterujące z tabeli i z numeru VIN są wypisywane w widocznej
postaci, np. \x1B zamiast znaku ESC (w JSON: \u001B).
)";

constexpr std::string_view write_failed_message = "nie można zapisać wyniku na standardowe wyjście";
constexpr std::string_view out_of_memory_message = "za mało pamięci, by dokończyć sprawdzenie";

// Exit codes of a decode run.
constexpr int decoded_all = 0;
constexpr int decode_failed = 1;
constexpr int usage_error = 2;

std::string field_text(const std::string& vin, bool raw) {
    if (raw) {
        return vin;
    }
    return kestrom::cp1250_from_utf8(kestrom::upper_case_field_text(vin)).bytes;
}

// After a table found missing: where the program's own table is, when it is there.
void report_shipped_table(const kestrom::TableFileStatus& table) {
    const std::string hint =
        kestrom::shipped_table_hint(table, kestrom::shipped_table_folder(), "kestrom-decode");
    if (!hint.empty()) {
        report_error(hint);
    }
}

class Decoder {
public:
    Decoder(CheckedOutput& output, kestrom::cli::ResultPrinter& printer, bool raw)
        : output_(output)
        , printer_(printer)
        , raw_(raw) {}

    // False when the check failed or found no table to read; its message is then on standard
    // error, after the lines of the results before it.
    bool decode(const std::string& vin) {
        try {
            const kestrom::TableFileStatus table = printer_.check(field_text(vin, raw_));
            if (!table.readable()) {
                output_.flush();
                report_error(kestrom::describe_table_problem(table));
                report_shipped_table(table);
                return false;
            }
            return true;
        } catch (const kestrom::VinCheckError& error) {
            output_.flush();
            report_error(error.what());
        } catch (const std::bad_alloc&) {
            output_.flush();
            report_error(out_of_memory_message);
        }
        return false;
    }

private:
    CheckedOutput& output_;
    kestrom::cli::ResultPrinter& printer_;
    bool raw_;
};

// The results so far are written out before every read of standard input, which may wait for
// the next line: a VIN typed at a terminal or sent down a pipe is answered at once, a batch costs
// a write for many results, and a closed reader stops the batch.
bool decode_standard_input(Decoder& decoder, CheckedOutput& output) {
    kestrom::cli::InputLines lines(kestrom::cli::read_standard_input, [&] { output.flush(); });
    while (const auto line = lines.next()) {
        if (!decoder.decode(*line)) {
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

// The printer of what the command line asks for.
std::unique_ptr<kestrom::cli::ResultPrinter> printer_for(const kestrom::cli::CommandLine& command,
                                                         CheckedOutput& output) {
    using kestrom::cli::DecodeOutput;
    switch (command.output) {
    case DecodeOutput::explain:
        if (command.json) {
            return std::make_unique<kestrom::cli::ExplainJsonPrinter>(output);
        }
        return std::make_unique<kestrom::cli::ExplainLinePrinter>(output);
    case DecodeOutput::gaps:
        return std::make_unique<kestrom::cli::GapCounter>(output, command.json);
    case DecodeOutput::csv:
        return std::make_unique<kestrom::cli::CsvPrinter>(output, command.csv_separator);
    case DecodeOutput::lines:
        break;
    }
    if (command.json) {
        return std::make_unique<kestrom::cli::JsonPrinter>(output);
    }
    return std::make_unique<kestrom::cli::LinePrinter>(output, command.raw);
}

int decode(const kestrom::cli::CommandLine& command) {
    CheckedOutput output(command.raw);
    const auto printer = printer_for(command, output);
    Decoder decoder(output, *printer, command.raw);
    int exit_code = decoded_all;
    try {
        const bool completed = command.vins.empty() ? decode_standard_input(decoder, output)
                                                    : decode_arguments(decoder, command.vins);
        exit_code = completed ? decoded_all : decode_failed;
    } catch (const kestrom::cli::InputError& error) {
        output.flush();
        report_error(error.what());
        exit_code = decode_failed;
    }
    printer->finish();
    output.flush();
    return exit_code;
}

// Prints each finding as the checker hands it on, in the form that editors jump to.
class FindingPrinter final : public kestrom::FindingReceiver {
public:
    FindingPrinter(CheckedOutput& output, const std::string& file)
        : output_(output)
        , shown_file_(kestrom::cli::visible_text(file)) {}

    void take(const kestrom::TableFinding& finding) override {
        const bool error = finding.severity == kestrom::FindingSeverity::error;
        any_error_ = any_error_ || error;
        any_finding_ = true;
        std::string line = shown_file_;
        if (finding.line != 0) {
            line += ':' + std::to_string(finding.line);
        }
        line += error ? ": błąd: " : ": ostrzeżenie: ";
        line += kestrom::cli::visible_text(finding.message);
        line += '\n';
        output_.append(line);
    }

    // The exit code tells the worst finding.
    int exit_code() const {
        if (!any_finding_) {
            return 0;
        }
        return any_error_ ? 2 : 1;
    }

private:
    CheckedOutput& output_;
    std::string shown_file_;
    bool any_error_ = false;
    bool any_finding_ = false;
};

int check_table(const std::string& file) {
    CheckedOutput output(false);
    FindingPrinter printer(output, file);
    try {
        kestrom::check_table_file(file, printer);
    } catch (const std::bad_alloc&) {
        output.flush();
        report_error("za mało pamięci, by dokończyć sprawdzenie tabeli");
        return 2;
    }
    // A person at a terminal is told that nothing was found; a script has the exit code.
    if (printer.exit_code() == 0 &&
        kestrom::cli::is_terminal(kestrom::cli::StandardStream::output)) {
        output.append("Tabela bez uwag.\n");
    }
    output.flush();
    return printer.exit_code();
}

// Exit code of a run whose standard output failed: never 0, and for --check-table the code of
// a table that could not be checked.
int write_failure_code(const kestrom::cli::CommandLine& command) {
    return command.table_to_check ? 2 : decode_failed;
}

int print(std::string_view text) {
    CheckedOutput output(false);
    output.append(text);
    output.flush();
    return 0;
}

int run(const std::vector<std::string>& arguments) {
    const auto parsed = kestrom::cli::parse_command_line(arguments);
    if (const auto* error = std::get_if<kestrom::cli::UsageError>(&parsed)) {
        report_error(error->message);
        kestrom::cli::write_text(kestrom::cli::StandardStream::error, "\n" + std::string(usage));
        return usage_error;
    }
    const auto& command = std::get<kestrom::cli::CommandLine>(parsed);
    try {
        if (command.help) {
            return print(usage);
        }
        if (command.version) {
            return print("kestrom-decode " KESTROM_VERSION "\n");
        }
        if (command.table_to_check) {
            return check_table(*command.table_to_check);
        }
        return decode(command);
    } catch (const kestrom::cli::OutputFailed&) {
        report_error(write_failed_message);
        return write_failure_code(command);
    }
}

} // namespace

// Every failure ends in a Polish message and a non-zero exit code, never in an abort.
int main(int argc, char** argv) {
    try {
        kestrom::cli::prepare_standard_streams();
        return run(kestrom::cli::command_line_arguments(argc, argv));
    } catch (const std::bad_alloc&) {
        report_error(out_of_memory_message);
    } catch (...) {
        report_error("nieoczekiwany błąd; program przerwał pracę");
    }
    return decode_failed;
}
