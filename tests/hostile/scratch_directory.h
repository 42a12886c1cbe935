#pragma once

#include "decoder/vin_check.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::hostile {

class CollectingReceiver final : public LineReceiver {
public:
    void clear() override { lines.clear(); }
    void append_line(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

// Each test runs in a fresh, empty directory of its own, made the working directory for the
// test's length: that is where every check looks for kestrom.ini.
class ScratchDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path previous_directory_;
    std::filesystem::path directory_;
};

// One check against ./kestrom.ini, as the window and the command-line tool run it.
std::vector<std::string> check(std::string_view vin_text);

void write_file(const std::filesystem::path& path, std::string_view bytes);
void write_table(std::string_view bytes);

} // namespace kestrom::hostile
