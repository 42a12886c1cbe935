// One VIN check, or the single pass over the same table, repeated for callgrind to count the
// instructions of: on a shared machine the count stays where the time does not.
// scripts/bench_instructions.sh runs it. Usage: kestrom_check_instructions TABLE check|pass COUNT

#include "bench/output_lines.h"
#include "bench/sample_tables.h"
#include "bench/single_pass.h"
#include "decoder/vin_check/vin_check.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kestrom::bench {

enum class Work { check, pass };

// What callgrind counts: only this function, by its name, is measured.
[[gnu::noinline]] void measured_runs(Work work, const SampleTable& table, int count,
                                     OutputLines& receiver) {
    for (int run = 0; run < count; ++run) {
        if (work == Work::check) {
            check_vin(table.vin, receiver);
        } else {
            std::unique_ptr<char[]> content;
            std::size_t capacity = 0;
            count_line_feeds("kestrom.ini", content, capacity);
        }
    }
}

} // namespace kestrom::bench

int main(int argc, char** argv) {
    using namespace kestrom::bench;
    if (argc != 4 ||
        (std::string_view(argv[2]) != "check" && std::string_view(argv[2]) != "pass")) {
        std::fputs("usage: kestrom_check_instructions TABLE check|pass COUNT\n", stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    const Work work = std::string_view(argv[2]) == "check" ? Work::check : Work::pass;
    const int count = std::atoi(argv[3]);
    for (const NamedTable& named : benchmark_tables()) {
        if (named.name != name) {
            continue;
        }
        const std::filesystem::path directory =
            std::filesystem::temp_directory_path() /
            ("kestrom-instructions-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        std::ofstream(directory / "kestrom.ini", std::ios::binary) << named.table.file_bytes;
        std::filesystem::current_path(directory);
        OutputLines receiver;
        kestrom::check_vin(named.table.vin, receiver); // warm: the file in the page cache
        const bool read = receiver.count == static_cast<std::size_t>(named.table.section_count) + 1;
        measured_runs(work, named.table, count, receiver);
        std::filesystem::current_path("/");
        std::filesystem::remove_all(directory);
        if (!read) {
            std::fputs("kestrom_check_instructions: the check did not read the table\n", stderr);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "kestrom_check_instructions: no table called %s\n", argv[1]);
    return 2;
}
