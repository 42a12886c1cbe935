#pragma once

// The texts that both windows show and that the build or the core decide: the main window's
// caption and the text of a failure.

#include <exception>
#include <string>
#include <string_view>

namespace kestrom {

// The maker's web address in host-name form followed by " - Sprawdzanie VIN w Daewoo" (UTF-8).
std::string window_caption();

// The host name of an absolute web address: "http://www.zuntar.pl/" gives "www.zuntar.pl".
std::string_view host_name(std::string_view web_address);

// The message for the user (UTF-8): the failure's own text, or a Polish one where the failure
// comes from the C++ library (exhausted memory).
std::string failure_message(const std::exception& failure);

} // namespace kestrom
