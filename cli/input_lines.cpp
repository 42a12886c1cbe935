#include "cli/input_lines.h"

#include <new>

namespace kestrom::cli {
namespace {

constexpr std::size_t read_size = 64 * 1024;

} // namespace

bool InputLines::refill() {
    if (at_end_) {
        return false;
    }
    before_wait_();
    buffer_.resize(read_size);
    const std::optional<std::size_t> count = read_(buffer_.data(), buffer_.size());
    if (!count) {
        buffer_.clear();
        throw InputError("nie można odczytać standardowego wejścia");
    }
    buffer_.resize(*count);
    position_ = 0;
    at_end_ = *count == 0;
    return *count > 0;
}

std::optional<std::string> InputLines::next() {
    std::string line;
    bool any = false;
    try {
        for (;;) {
            if (position_ == buffer_.size() && !refill()) {
                break;
            }
            any = true;
            const std::size_t line_feed = buffer_.find('\n', position_);
            if (line_feed != std::string::npos) {
                line.append(buffer_, position_, line_feed - position_);
                position_ = line_feed + 1;
                break;
            }
            line.append(buffer_, position_);
            position_ = buffer_.size();
        }
    } catch (const std::bad_alloc&) {
        throw InputError("wiersz standardowego wejścia nie mieści się w pamięci");
    } catch (const std::length_error&) {
        throw InputError("wiersz standardowego wejścia nie mieści się w pamięci");
    }
    if (!any) {
        return std::nullopt;
    }
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

} // namespace kestrom::cli
