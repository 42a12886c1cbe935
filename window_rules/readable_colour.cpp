#include "window_rules/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace kestrom {

namespace {

constexpr double least_readable_contrast = 4.5;

double linear_channel(int channel) {
    const double srgb = channel / 255.0;
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double relative_luminance(Rgb colour) {
    return 0.2126 * linear_channel(colour.red) + 0.7152 * linear_channel(colour.green) +
           0.0722 * linear_channel(colour.blue);
}

} // namespace

double contrast_ratio(Rgb first, Rgb second) {
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb readable_text_colour(Rgb preferred, Rgb background) {
    if (contrast_ratio(preferred, background) >= least_readable_contrast) {
        return preferred;
    }
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

} // namespace kestrom
