// How long the window is busy with hostile input: from the event until the window has laid out
// and painted what follows from it, on Qt's offscreen platform (which paints into memory as a
// real screen's backing store would). Run with QT_QPA_PLATFORM=offscreen.
#include "app/main_form.h"
#include "tests/support/schematic_table.h"
#include "tests/support/temporary_directory.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using kestrom::test::schematic_table;

// The most that the limits let a check produce: 100,000 sections, each with its name and the
// meaning of its 10-character slice, cut from a VIN filled up to 1,000,000 characters.
std::string largest_table() {
    std::string table = "[main]\nil_sekcji=100000\ndlug_vin=1000000\n";
    for (int n = 1; n <= 100'000; ++n) {
        const std::string number = std::to_string(n);
        table += "[sekcja_" + number + "]\ndlugosc=10\nnazwa=Sekcja " + number +
                 "\n__________=Znaczenie wycinka sekcji " + number + "\n";
    }
    return table;
}

// The file size limit of the table reader.
constexpr std::size_t quarter_gigabyte = 256 << 20;

// A table of `head`, then line(0), line(1)... while they fit, then `tail`, of exactly
// quarter_gigabyte bytes, written a piece at a time rather than held whole in memory, which
// would hide what the check itself takes.
void write_table_at_the_size_limit(const std::filesystem::path& path, const std::string& head,
                                   const std::function<std::string(long)>& line,
                                   const std::string& tail) {
    std::ofstream file(path, std::ios::binary);
    std::string piece = head;
    std::size_t written = 0;
    const std::size_t body_end = quarter_gigabyte - tail.size();
    for (long n = 0;; ++n) {
        const std::string next = line(n);
        if (written + piece.size() + next.size() > body_end) {
            break;
        }
        piece += next;
        if (piece.size() >= 1 << 20) {
            file << piece;
            written += piece.size();
            piece.clear();
        }
    }
    piece.resize(body_end - written, '\n');
    file << piece << tail;
}

// This process's resident memory in MB as /proc tells it: "VmRSS" now, "VmHWM" at its peak.
double resident_megabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        double kilobytes = 0;
        if (name == field + ":" && status >> kilobytes) {
            return kilobytes / 1024;
        }
    }
    return 0;
}

// The main window, shown, with a decode table in its working directory.
class ShownWindow {
public:
    explicit ShownWindow(const std::string& table) {
        kestrom::test::write_file(directory_.path() / "kestrom.ini", table);
        show();
    }
    // A table that write_table writes into the file it is given.
    explicit ShownWindow(const std::function<void(const std::filesystem::path&)>& write_table) {
        write_table(directory_.path() / "kestrom.ini");
        show();
    }

    QLineEdit& field() { return *form_.findChild<QLineEdit*>(QStringLiteral("eVin")); }
    QPlainTextEdit& memo() { return *form_.findChild<QPlainTextEdit*>(QStringLiteral("mWynik")); }

    // Clicks the check button, then lets the window lay out and paint the memo.
    void check() {
        QTest::mouseClick(form_.findChild<QPushButton*>(QStringLiteral("bSprawdz")),
                          Qt::LeftButton);
        form_.repaint();
    }

    void paint() { form_.repaint(); }

private:
    void show() {
        form_.show();
        if (!QTest::qWaitForWindowExposed(&form_)) {
            throw std::runtime_error("the window did not show");
        }
    }

    kestrom::test::TemporaryWorkingDirectory directory_;
    Tmain_form form_;
};

void paste_hundred_thousand_characters(benchmark::State& state) {
    ShownWindow window(schematic_table);
    QGuiApplication::clipboard()->setText(QString(100'000, u'q'));
    for (auto _ : state) {
        window.field().selectAll();
        QTest::keyClick(&window.field(), Qt::Key_V, Qt::ControlModifier);
        window.paint();
    }
    state.counters["field_length"] = static_cast<double>(window.field().text().size());
}

void keystroke_in_hundred_thousand_characters(benchmark::State& state) {
    ShownWindow window(schematic_table);
    window.field().setText(QString(100'000, u'Q'));
    for (auto _ : state) {
        QTest::keyClick(&window.field(), Qt::Key_A);
        QTest::keyClick(&window.field(), Qt::Key_Backspace);
        window.paint();
    }
}

void check_with_hundred_thousand_characters(benchmark::State& state) {
    ShownWindow window(schematic_table);
    window.field().setText(QString(100'000, u'Q'));
    for (auto _ : state) {
        window.check();
    }
}

void check_on_largest_table(benchmark::State& state) {
    ShownWindow window(largest_table());
    window.field().setText(QStringLiteral("KL1SF48DJ9B399347"));
    for (auto _ : state) {
        window.check();
    }
}

// The memo after that check: to its first line (the header of 1,000,000 characters) and back
// to its end.
void scroll_through_largest_result(benchmark::State& state) {
    ShownWindow window(largest_table());
    window.field().setText(QStringLiteral("KL1SF48DJ9B399347"));
    window.check();
    for (auto _ : state) {
        QTest::keyClick(&window.memo(), Qt::Key_Home, Qt::ControlModifier);
        window.paint();
        QTest::keyClick(&window.memo(), Qt::Key_End, Qt::ControlModifier);
        window.paint();
    }
}

// One check on a table at the size limit that is shaped against the table reader: how long the
// window is busy, how much memory the check takes above what the window held before it (the
// peak, read after the peak mark is reset), and how much of it the window still holds after.
void check_on_hostile_table(benchmark::State& state,
                            const std::function<void(const std::filesystem::path&)>& write_table) {
    ShownWindow window(write_table);
    window.field().setText(QStringLiteral("X"));
    double peak_above = 0;
    double kept = 0;
    for (auto _ : state) {
        const double before = resident_megabytes("VmRSS");
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak mark back to what is resident
        window.check();
        peak_above = std::max(peak_above, resident_megabytes("VmHWM") - before);
        kept = std::max(kept, resident_megabytes("VmRSS") - before);
    }
    state.counters["peak_MB_above_file"] = peak_above - static_cast<double>(quarter_gigabyte >> 20);
    state.counters["kept_MB"] = kept;
}

void tab_lines(const std::filesystem::path& path) {
    write_table_at_the_size_limit(
        path, "[main]\nil_sekcji=1\n[sekcja_1]\n", [](long) { return std::string("\t\n"); },
        "X=znaleziony\n");
}

void bracket_lines(const std::filesystem::path& path) {
    write_table_at_the_size_limit(
        path, "[main]\n", [](long) { return std::string("[\n"); }, "dlug_vin=5\n");
}

void one_letter_keys(const std::filesystem::path& path) {
    write_table_at_the_size_limit(
        path, "[main]\nil_sekcji=1\n[sekcja_1]\n", [](long) { return std::string("a\n"); },
        "X=znaleziony\n");
}

void tiny_headers(const std::filesystem::path& path) {
    write_table_at_the_size_limit(
        path, "[main]\nil_sekcji=1\ndlug_vin=1\n",
        [](long n) {
            char header[24];
            std::snprintf(header, sizeof header, "[%lx]\n", n);
            return std::string(header);
        },
        "");
}

void numbered_headers(const std::filesystem::path& path) {
    write_table_at_the_size_limit(
        path, "[main]\nil_sekcji=100000\n",
        [](long n) { return "[sekcja_" + std::to_string(n + 1) + "]\n"; }, "");
}

// Fonts and glyphs load at the first paint of a window, before anyone can type into it.
void warm_up() {
    ShownWindow window(schematic_table);
    window.field().setText(QStringLiteral("XAB"));
    window.check();
}

} // namespace

BENCHMARK(paste_hundred_thousand_characters)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(keystroke_in_hundred_thousand_characters)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(check_with_hundred_thousand_characters)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(check_on_largest_table)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(scroll_through_largest_result)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(check_on_hostile_table, lines_of_a_tab, tab_lines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(check_on_hostile_table, lines_of_a_bracket, bracket_lines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(check_on_hostile_table, one_letter_keys, one_letter_keys)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(check_on_hostile_table, tiny_headers, tiny_headers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(check_on_hostile_table, numbered_headers, numbered_headers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    warm_up();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
