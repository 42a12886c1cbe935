#include "app/readable_colour.h"

namespace kestrom {

namespace {

Rgb rgb(const QColor& colour) {
    const QColor converted = colour.toRgb();
    return {converted.red(), converted.green(), converted.blue()};
}

} // namespace

double contrast_ratio(const QColor& first, const QColor& second) {
    return contrast_ratio(rgb(first), rgb(second));
}

QColor readable_text_colour(const QColor& preferred, const QColor& background) {
    const Rgb chosen = readable_text_colour(rgb(preferred), rgb(background));
    return chosen == rgb(preferred) ? preferred : QColor(chosen.red, chosen.green, chosen.blue);
}

} // namespace kestrom
