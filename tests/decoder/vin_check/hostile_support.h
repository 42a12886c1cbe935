#pragma once

#include "decoder/vin_check/vin_check.h"
#include "tests/support/recording_receiver.h"
#include "tests/support/temporary_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::hostile {

// Each test runs in a fresh, empty working directory: where every check looks for kestrom.ini.
class ScratchDirectoryTest : public ::testing::Test {
protected:
    const std::filesystem::path& directory() const { return directory_.path(); }

private:
    test::TemporaryWorkingDirectory directory_;
};

// One check against ./kestrom.ini, as the window and the command-line tool run it.
inline std::vector<std::string> check(std::string_view vin_text) {
    test::RecordingReceiver receiver;
    check_vin(vin_text, receiver);
    return receiver.shown_lines();
}

inline void write_table(std::string_view bytes) {
    test::write_file("kestrom.ini", bytes);
}

} // namespace kestrom::hostile
