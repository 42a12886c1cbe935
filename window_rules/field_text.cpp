#include "window_rules/field_text.h"

#include "decoder/text/upper_case.h"
#include "decoder/text/utf16.h"

#include <algorithm>

namespace kestrom {

namespace {

bool is_line_break(char16_t character) {
    switch (character) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

bool is_blank(char16_t character) {
    return character == u' ' || character == u'\t' || character == u'\u00a0';
}

std::u16string_view without_blanks_at_the_ends(std::u16string_view line) {
    while (!line.empty() && is_blank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && is_blank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

std::u16string vin_from_pasted_text(std::u16string_view pasted) {
    std::u16string_view rest = pasted;
    while (!rest.empty()) {
        const auto line_end = static_cast<std::size_t>(
            std::find_if(rest.begin(), rest.end(), is_line_break) - rest.begin());
        const std::u16string_view line = without_blanks_at_the_ends(rest.substr(0, line_end));
        if (!line.empty()) {
            return std::u16string(line);
        }
        rest.remove_prefix(std::min(line_end + 1, rest.size()));
    }
    return {};
}

std::u16string upper_case_keeping_positions(std::u16string_view text) {
    // The core takes UTF-8, which cannot carry a lone surrogate: the runs between surrogates go
    // through it, every surrogate stays where it is. A pair stays too, as the core maps no
    // character outside the Basic Multilingual Plane.
    std::u16string result;
    result.reserve(text.size());
    std::size_t run_begin = 0;
    const auto flush_run = [&](std::size_t end) {
        const std::string run = utf8_from_utf16(text.substr(run_begin, end - run_begin));
        result += utf16_from_utf8(upper_case_field_text(run));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_high_surrogate(text[i]) || is_low_surrogate(text[i])) {
            flush_run(i);
            result += text[i];
            run_begin = i + 1;
        }
    }
    flush_run(text.size());
    return result;
}

} // namespace kestrom
