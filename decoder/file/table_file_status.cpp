#include "decoder/file/table_file_status.h"

#include "decoder/file/utf8_path.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kestrom {
namespace {

std::string not_regular_reason(FileType type) {
    switch (type) {
    case FileType::directory:
        return "to folder, a nie zwykły plik";
    case FileType::fifo:
        return "to kolejka FIFO, a nie zwykły plik";
    case FileType::character_device:
        return "to urządzenie znakowe, a nie zwykły plik";
    case FileType::block_device:
        return "to urządzenie blokowe, a nie zwykły plik";
    case FileType::socket:
        return "to gniazdo, a nie zwykły plik";
    case FileType::regular:
    case FileType::other:
        break;
    }
    return "to nie jest zwykły plik";
}

// The system's own words follow the number, as they are the most exact, though not Polish.
std::string system_error_reason(int error_number) {
    return "błąd systemu nr " + std::to_string(error_number) + " (" +
           std::generic_category().message(error_number) + ")";
}

// A size as people read it: in GiB from 1 GiB on, in MiB below, with one decimal rounded up, so
// that a size just over a limit never reads as the limit itself; whole units without a decimal.
// "256 MiB", "256,1 MiB", "4,1 GiB".
std::string readable_size(std::uint64_t bytes) {
    constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
    constexpr std::uint64_t gibibyte = std::uint64_t{1} << 30;
    const std::uint64_t unit = bytes >= gibibyte ? gibibyte : mebibyte;
    const char* const unit_name = unit == gibibyte ? " GiB" : " MiB";
    const std::uint64_t whole = bytes / unit;
    const std::uint64_t rest = bytes % unit;
    if (rest == 0) {
        return std::to_string(whole) + unit_name;
    }
    const std::uint64_t tenths = whole * 10 + (rest * 10 + unit - 1) / unit;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + unit_name;
}

} // namespace

TableFileStatus table_file_status(std::string file_name, const FileReadStatus& read) {
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(path_from_utf8(file_name), error);
    std::string folder =
        error ? std::string() : utf8_from_path(absolute.lexically_normal().parent_path());
    return {std::move(file_name), std::move(folder), read};
}

std::string describe_read_problem(const FileReadStatus& read) {
    switch (read.outcome) {
    case FileReadOutcome::read:
        return {};
    case FileReadOutcome::missing:
        return "plik nie istnieje";
    case FileReadOutcome::not_regular_file:
        return not_regular_reason(read.type);
    case FileReadOutcome::no_permission:
        return "brak uprawnień do odczytu pliku";
    case FileReadOutcome::too_large:
        return "plik ma " + readable_size(read.size) + ", więcej niż dopuszczalne " +
               readable_size(max_table_file_size);
    case FileReadOutcome::read_error:
        return "błąd odczytu: " + system_error_reason(read.error_number);
    }
    return {};
}

std::string describe_table_problem(const TableFileStatus& status) {
    if (status.readable()) {
        return {};
    }
    const std::string name = utf8_from_path(path_from_utf8(status.file_name).filename());
    const std::string where = status.folder.empty() ? "" : " w folderze „" + status.folder + "”";
    return "Nie można odczytać tabeli „" + name + "”" + where + ": " +
           describe_read_problem(status.read) + ".";
}

} // namespace kestrom
