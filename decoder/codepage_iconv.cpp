// The code page layer's platform share on systems with iconv and POSIX locales.
#include "decoder/codepage_platform.h"

#include <cerrno>
#include <iconv.h>
#include <locale.h>
#include <stdexcept>
#include <string>
#include <wctype.h>

namespace kestrom::platform {
namespace {

const char* iconv_name(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return "UTF-8";
    case TextEncoding::utf16le:
        return "UTF-16LE";
    case TextEncoding::cp1250:
        return "CP1250";
    }
    throw std::logic_error("unknown text encoding");
}

} // namespace

struct EncodingConverter::State {
    iconv_t handle;
};

EncodingConverter::EncodingConverter(TextEncoding from, TextEncoding to) {
    const iconv_t handle = iconv_open(iconv_name(to), iconv_name(from));
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + iconv_name(from) +
                                 " to " + iconv_name(to));
    }
    state_ = std::make_unique<State>(State{handle});
}

EncodingConverter::~EncodingConverter() {
    iconv_close(state_->handle);
}

EncodingConverter::Progress EncodingConverter::convert(std::string_view input,
                                                       std::span<char> output) {
    // Back to the initial state, as a converter serves one conversion after another.
    iconv(state_->handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    const std::size_t status = iconv(state_->handle, &in, &in_left, &out, &out_left);
    const int error = errno;
    Progress progress{input.size() - in_left, output.size() - out_left, Stop::input_converted};
    if (status == static_cast<std::size_t>(-1)) {
        // EILSEQ: malformed or without a counterpart; EINVAL: cut short at the end.
        progress.stop = error == E2BIG ? Stop::output_full : Stop::unconvertible_character;
    }
    return progress;
}

struct UpperCaseMapping::State {
    locale_t unicode;
};

UpperCaseMapping::UpperCaseMapping()
    : state_(std::make_unique<State>(
          State{newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))})) {}

UpperCaseMapping::~UpperCaseMapping() {
    if (state_->unicode != static_cast<locale_t>(nullptr)) {
        freelocale(state_->unicode);
    }
}

char32_t UpperCaseMapping::upper(char32_t character) const {
    if (state_->unicode == static_cast<locale_t>(nullptr)) {
        return character;
    }
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(character), state_->unicode));
}

} // namespace kestrom::platform
