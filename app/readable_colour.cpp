#include "app/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace kestrom {

namespace {

constexpr double least_readable_contrast = 4.5;

double linear_channel(double srgb) {
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double relative_luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear_channel(rgb.redF()) + 0.7152 * linear_channel(rgb.greenF()) +
           0.0722 * linear_channel(rgb.blueF());
}

} // namespace

double contrast_ratio(const QColor& first, const QColor& second) {
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readable_text_colour(const QColor& preferred, const QColor& background) {
    if (contrast_ratio(preferred, background) >= least_readable_contrast) {
        return preferred;
    }
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

} // namespace kestrom
