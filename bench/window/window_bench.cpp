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
#include <benchmark/benchmark.h>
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

// The main window, shown, with a decode table in its working directory.
class ShownWindow {
public:
    explicit ShownWindow(const std::string& table) {
        kestrom::test::write_file(directory_.path() / "kestrom.ini", table);
        form_.show();
        if (!QTest::qWaitForWindowExposed(&form_)) {
            throw std::runtime_error("the window did not show");
        }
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

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    warm_up();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
