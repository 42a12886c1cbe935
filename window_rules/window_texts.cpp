#include "window_rules/window_texts.h"

#include "window_rules/application.h"

#include <new>

namespace kestrom {

std::string_view host_name(std::string_view web_address) {
    const std::size_t scheme_end = web_address.find("://");
    std::string_view rest =
        scheme_end == std::string_view::npos ? web_address : web_address.substr(scheme_end + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t user_end = rest.rfind('@');
    if (user_end != std::string_view::npos) {
        rest.remove_prefix(user_end + 1);
    }
    return rest.substr(0, rest.find(':'));
}

std::string window_caption() {
    return std::string(host_name(maker_web_address)) + " - Sprawdzanie VIN w Daewoo";
}

std::string failure_message(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return "Za mało pamięci.";
    }
    return failure.what();
}

} // namespace kestrom
