#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrom::test {

// A fresh directory in the system's temporary folder, removed with everything in it at the end
// of the object's life.
class TemporaryDirectory {
public:
    TemporaryDirectory()
        : path_(create_unique_directory()) {}
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    // Under a name no other directory has: creating a directory fails when the name is taken, so
    // a name is ours once the creation succeeds.
    static std::filesystem::path create_unique_directory() {
        std::random_device seed;
        std::mt19937_64 names(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                                    ("kestrom-test-" + std::to_string(names()));
            if (std::filesystem::create_directory(candidate)) {
                return candidate;
            }
        }
        throw std::runtime_error("cannot create a temporary directory");
    }

    std::filesystem::path path_;
};

// A fresh directory that becomes the current working directory for the life of the object, so
// that a check finds its kestrom.ini there. The previous directory comes back afterwards.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory()
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory_.path());
    }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;
    ~TemporaryWorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

    const std::filesystem::path& path() const { return directory_.path(); }

private:
    std::filesystem::path previous_;
    TemporaryDirectory directory_;
};

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace kestrom::test
