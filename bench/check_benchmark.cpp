// One VIN check against a decode table, next to the least that any reader of that table has to
// do: read the file once and find its line breaks. At the end the program prints how many times
// that single pass each check costs (medians of the repetitions).

#include "bench/output_lines.h"
#include "bench/sample_tables.h"
#include "bench/single_pass.h"
#include "decoder/text/codepage.h"
#include "decoder/vin_check/vin_check.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using kestrom::bench::count_line_feeds;
using kestrom::bench::OutputLines;
using kestrom::bench::SampleTable;

constexpr const char* table_file_name = "kestrom.ini";

// Runs a benchmark inside the directory that holds its table, as the tool runs in the directory
// of its decode table.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// The single pass into a buffer allocated for each read, as a check has to do.
void single_pass_fresh(benchmark::State& state, const std::filesystem::path& directory) {
    const WorkingDirectory inside(directory);
    for (auto _ : state) {
        std::unique_ptr<char[]> content;
        std::size_t capacity = 0;
        benchmark::DoNotOptimize(count_line_feeds(table_file_name, content, capacity));
    }
}

// The single pass into one buffer kept across reads: on some machines the faster of the two,
// because the pages of a fresh buffer are faulted in at every read.
void single_pass_reused(benchmark::State& state, const std::filesystem::path& directory) {
    const WorkingDirectory inside(directory);
    std::unique_ptr<char[]> content;
    std::size_t capacity = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(count_line_feeds(table_file_name, content, capacity));
    }
}

void check(benchmark::State& state, const std::filesystem::path& directory,
           const SampleTable& table) {
    const WorkingDirectory inside(directory);
    OutputLines receiver;
    kestrom::check_vin(table.vin, receiver);
    // A table that the check could not read would make the figures meaningless.
    const std::string header_end = " sek." + std::to_string(table.section_count) + ")";
    if (receiver.count != static_cast<std::size_t>(table.section_count) + 1 ||
        !receiver.header().ends_with(header_end)) {
        state.SkipWithError("the check did not read the table");
        return;
    }
    for (auto _ : state) {
        kestrom::check_vin(table.vin, receiver);
        benchmark::DoNotOptimize(receiver.text.data());
    }
}

// The result lines of one check turned into UTF-8 one by one, as kestrom-decode prints them and
// the window shows them.
void lines_to_utf8(benchmark::State& state, const std::filesystem::path& directory,
                   const SampleTable& table) {
    const WorkingDirectory inside(directory);
    OutputLines receiver;
    kestrom::check_vin(table.vin, receiver);
    for (auto _ : state) {
        std::string_view rest = receiver.text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            benchmark::DoNotOptimize(kestrom::utf8_from_cp1250(rest.substr(0, end)).bytes.data());
            rest.remove_prefix(end + 1);
        }
    }
}

// The console report, followed by each check's time as a multiple of its table's single pass,
// the faster of the fresh and the reused buffer.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::string> table_names)
        : ConsoleReporter(OO_Tabular)
        , table_names_(std::move(table_names)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark: on a shared machine single
            // runs carry the work of other programs, and the median is steadier than the fastest.
            const bool representative = run.run_type == Run::RT_Iteration
                                            ? run.repetitions <= 1
                                            : run.aggregate_name == "median";
            if (representative && !run.error_occurred) {
                seconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        std::ostream& out = GetOutputStream();
        out << "\ntable            fresh pass  reused pass        check   check / faster pass\n";
        for (const std::string& table : table_names_) {
            const auto fresh = seconds_.find("single_pass_fresh/" + table);
            const auto reused = seconds_.find("single_pass_reused/" + table);
            const auto check = seconds_.find("check/" + table);
            if (fresh == seconds_.end() || reused == seconds_.end() || check == seconds_.end()) {
                continue;
            }
            const double floor = std::min(fresh->second, reused->second);
            char row[160];
            std::snprintf(row, sizeof row, "%-14s %9.1f us %9.1f us %9.1f us %12.2f\n",
                          table.c_str(), fresh->second * 1e6, reused->second * 1e6,
                          check->second * 1e6, check->second / floor);
            out << row;
        }
        ConsoleReporter::Finalize();
    }

private:
    std::vector<std::string> table_names_;
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kestrom-bench-" + std::to_string(::getpid()));
    std::vector<std::string> table_names;
    for (const kestrom::bench::NamedTable& table_case : kestrom::bench::benchmark_tables()) {
        table_names.push_back(table_case.name);
        const std::filesystem::path directory = root / table_case.name;
        std::filesystem::create_directories(directory);
        std::ofstream(directory / table_file_name, std::ios::binary) << table_case.table.file_bytes;
        benchmark::RegisterBenchmark(("single_pass_fresh/" + table_case.name).c_str(),
                                     single_pass_fresh, directory)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("single_pass_reused/" + table_case.name).c_str(),
                                     single_pass_reused, directory)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("check/" + table_case.name).c_str(), check, directory,
                                     table_case.table)
            ->Unit(benchmark::kMicrosecond);
        if (table_case.name == "realistic") {
            benchmark::RegisterBenchmark(("lines_to_utf8/" + table_case.name).c_str(),
                                         lines_to_utf8, directory, table_case.table)
                ->Unit(benchmark::kMicrosecond);
        }
    }

    RatioReporter reporter(table_names);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}
