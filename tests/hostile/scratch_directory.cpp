#include "tests/hostile/scratch_directory.h"

#include <cstdlib>
#include <fstream>

namespace kestrom::hostile {

void ScratchDirectoryTest::SetUp() {
    previous_directory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrom-hostile-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void ScratchDirectoryTest::TearDown() {
    std::filesystem::current_path(previous_directory_);
    if (!directory_.empty()) {
        std::filesystem::remove_all(directory_);
    }
}

std::vector<std::string> check(std::string_view vin_text) {
    CollectingReceiver receiver;
    check_vin(vin_text, receiver);
    return receiver.lines;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

void write_table(std::string_view bytes) {
    write_file("kestrom.ini", bytes);
}

} // namespace kestrom::hostile
