#include "decoder/file/table_file_status.h"
#include "decoder/file/utf8_path.h"
#include "decoder/vin_check/vin_check.h"
#include "tests/support/recording.h"
#include "tests/support/temporary_directory.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include "tests/support/unprivileged_child.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

using kestrom::FileReadOutcome;
using kestrom::FileType;
using kestrom::test::RecordingReceiver;
using kestrom::test::TemporaryWorkingDirectory;

struct UnreadableTable {
    const char* name;
    std::function<void()> make; // makes ./kestrom.ini what the case needs
    FileReadOutcome outcome;
    FileType type;
    const char* reason;
};

void PrintTo(const UnreadableTable& c, std::ostream* os) {
    *os << c.name;
}

class TableFileStatuses : public testing::TestWithParam<UnreadableTable> {
protected:
    TemporaryWorkingDirectory directory_;
};

// The check gives the result of an empty table, as before, and says why next to it.
TEST_P(TableFileStatuses, KeepTheReasonFromTheSystemCall) {
    const UnreadableTable& c = GetParam();
    c.make();
    RecordingReceiver receiver;
    const kestrom::TableFileStatus status = kestrom::check_vin("X", receiver);
    EXPECT_EQ(receiver.events,
              (std::vector<std::string>{RecordingReceiver::cleared, "VIN:X (dlug.0 sek.0)"}));
    EXPECT_FALSE(status.readable());
    EXPECT_EQ(status.read.outcome, c.outcome);
    if (c.outcome == FileReadOutcome::not_regular_file) {
        EXPECT_EQ(status.read.type, c.type);
    }
    EXPECT_EQ(status.file_name, "./kestrom.ini");
    EXPECT_EQ(status.folder, kestrom::utf8_from_path(std::filesystem::current_path()));
    EXPECT_EQ(kestrom::describe_table_problem(status),
              "Nie można odczytać tabeli „kestrom.ini” w folderze „" + status.folder +
                  "”: " + c.reason + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Unreadable, TableFileStatuses,
    testing::Values(UnreadableTable{"missing", [] {}, FileReadOutcome::missing, FileType::regular,
                                    "plik nie istnieje"},
                    UnreadableTable{"folder",
                                    [] { std::filesystem::create_directory("kestrom.ini"); },
                                    FileReadOutcome::not_regular_file, FileType::directory,
                                    "to folder, a nie zwykły plik"}));

#ifdef _WIN32

TEST(TableFileStatus, LinksFifosDevicesSocketsAndReadErrors) {
    GTEST_SKIP() << "Windows has no FIFOs, no /dev and no /proc, and gives symbolic links only to "
                    "administrators and developer mode";
}

TEST(TableFileStatus, NoPermission) {
    GTEST_SKIP() << "std::filesystem::permissions sets only the read-only attribute on Windows, "
                    "which leaves the file readable";
}

#else

void make_socket() {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "kestrom.ini");
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

INSTANTIATE_TEST_SUITE_P(
    UnreadablePosixKinds, TableFileStatuses,
    testing::Values(
        UnreadableTable{"dangling link",
                        [] { std::filesystem::create_symlink("nowhere.ini", "kestrom.ini"); },
                        FileReadOutcome::missing, FileType::regular, "plik nie istnieje"},
        UnreadableTable{"FIFO without a writer",
                        [] { ASSERT_EQ(::mkfifo("kestrom.ini", 0600), 0); },
                        FileReadOutcome::not_regular_file, FileType::fifo,
                        "to kolejka FIFO, a nie zwykły plik"},
        UnreadableTable{"device",
                        [] { std::filesystem::create_symlink("/dev/null", "kestrom.ini"); },
                        FileReadOutcome::not_regular_file, FileType::character_device,
                        "to urządzenie znakowe, a nie zwykły plik"},
        UnreadableTable{"socket", make_socket, FileReadOutcome::not_regular_file, FileType::socket,
                        "to gniazdo, a nie zwykły plik"},
        // A regular file whose read fails: the memory of this process from address 0.
        UnreadableTable{"read error",
                        [] { std::filesystem::create_symlink("/proc/self/mem", "kestrom.ini"); },
                        FileReadOutcome::read_error, FileType::regular,
                        "błąd odczytu: błąd systemu nr 5 (Input/output error)"}));

// The check as a user whom the file's permissions refuse: as user nobody when the tests run as
// root, who may read any file.
TEST(TableFileStatus, NoPermission) {
    TemporaryWorkingDirectory directory;
    kestrom::test::write_file("kestrom.ini", "[main]\ndlug_vin=5\n");
    std::filesystem::permissions("kestrom.ini", std::filesystem::perms::none);
    std::filesystem::permissions(std::filesystem::current_path(),
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::others_exec);
    const std::optional<std::string> text = kestrom::test::text_of_unprivileged_child([] {
        RecordingReceiver receiver;
        const kestrom::TableFileStatus status = kestrom::check_vin("X", receiver);
        std::string text = status.read.outcome == FileReadOutcome::no_permission
                               ? "no permission\n"
                               : "another outcome\n";
        for (const std::string& event : receiver.events) {
            text += event + "\n";
        }
        return text + kestrom::describe_table_problem(status);
    });
    if (!text) {
        GTEST_SKIP() << "running as root, and no child can become user nobody to be refused";
    }
    EXPECT_EQ(*text, "no permission\n" + std::string(RecordingReceiver::cleared) +
                         "\nVIN:X (dlug.0 sek.0)\nNie można odczytać tabeli „kestrom.ini” w "
                         "folderze „" +
                         kestrom::utf8_from_path(std::filesystem::current_path()) +
                         "”: brak uprawnień do odczytu pliku.");
}

#endif

TEST(TableFileStatus, ReadTableHasNoProblem) {
    TemporaryWorkingDirectory directory;
    kestrom::test::write_file("kestrom.ini", "[main]\ndlug_vin=5\n");
    RecordingReceiver receiver;
    const kestrom::TableFileStatus status = kestrom::check_vin("X", receiver);
    EXPECT_TRUE(status.readable());
    EXPECT_EQ(kestrom::describe_table_problem(status), "");
    ASSERT_FALSE(receiver.events.empty());
    EXPECT_EQ(receiver.events.back(), "VIN:X____ (dlug.5 sek.0)");
}

// The folder is the one of the moment of the read, named absolutely whatever the file's name.
TEST(TableFileStatus, FolderOfARelativeName) {
    TemporaryWorkingDirectory directory;
    const kestrom::TableFileStatus status = kestrom::table_file_status(
        "sub/../tabele/moja.ini", {FileReadOutcome::missing, FileType::regular, 0, ENOENT});
    EXPECT_EQ(status.folder, kestrom::utf8_from_path(std::filesystem::current_path() / "tabele"));
    EXPECT_EQ(kestrom::describe_table_problem(status),
              "Nie można odczytać tabeli „moja.ini” w folderze „" + status.folder +
                  "”: plik nie istnieje.");
}

// Names are UTF-8 in the core, on Windows too, where a std::string path is in the ANSI code page.
TEST(TableFileStatus, PolishFileAndFolderNames) {
    TemporaryWorkingDirectory directory;
    std::filesystem::create_directory(u8"łódź");
    kestrom::test::write_file(u8"łódź/żółw.ini", "[main]\ndlug_vin=5\n");
    EXPECT_EQ(kestrom::read_regular_file("łódź/żółw.ini", 100).status.outcome,
              FileReadOutcome::read);

    const kestrom::TableFileStatus status = kestrom::table_file_status(
        "łódź/brak-ślimaka.ini", {FileReadOutcome::missing, FileType::regular, 0, ENOENT});
    const std::u8string folder = (std::filesystem::current_path() / u8"łódź").u8string();
    EXPECT_EQ(status.folder, std::string(folder.begin(), folder.end()));
    EXPECT_EQ(kestrom::describe_table_problem(status),
              "Nie można odczytać tabeli „brak-ślimaka.ini” w folderze „" + status.folder +
                  "”: plik nie istnieje.");
}

// A browser hands over a file without its folder; the message then names the file alone.
TEST(TableFileStatus, FileWithoutAKnownFolder) {
    const kestrom::TableFileStatus status{
        "moja.ini", "", {FileReadOutcome::too_large, FileType::regular, 300000000, 0}};
    EXPECT_EQ(kestrom::describe_table_problem(status),
              "Nie można odczytać tabeli „moja.ini”: plik ma 286,2 MiB, więcej niż dopuszczalne "
              "256 MiB.");
}

// A size too large is told in MiB or GiB, rounded up, so that one byte over the limit never
// reads as the limit.
TEST(TableFileStatus, SizeOfATableTooLarge) {
    constexpr std::uint64_t mebibyte = 1 << 20;
    constexpr std::uint64_t gibibyte = std::uint64_t{1} << 30;
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {256 * mebibyte + 1, "256,1 MiB"},
        {257 * mebibyte, "257 MiB"},
        {300 * mebibyte - 1, "300,0 MiB"},
        {1000 * mebibyte + mebibyte / 2, "1000,5 MiB"},
        {gibibyte - 1, "1024,0 MiB"},
        {gibibyte, "1 GiB"},
        {4 * gibibyte + 1, "4,1 GiB"},
        {(std::uint64_t{1} << 36), "64 GiB"},
        {std::uint64_t(-1), "17179869184,0 GiB"},
    };
    for (const auto& [size, shown] : sizes) {
        kestrom::FileReadStatus read{FileReadOutcome::too_large, FileType::regular, size, 0};
        EXPECT_EQ(kestrom::describe_read_problem(read),
                  std::string("plik ma ") + shown + ", więcej niż dopuszczalne 256 MiB")
            << size;
    }
}

} // namespace
