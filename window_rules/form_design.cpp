#include "window_rules/form_design.h"

#include <cstdint>

namespace kestrom::form {

int scaled(int designed_pixels, int dpi) {
    const std::int64_t product = std::int64_t{designed_pixels} * dpi;
    const std::int64_t half = designed_dpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / designed_dpi
                                         : (product - half) / designed_dpi);
}

Rect place_at(const ControlDesign& design, int dpi, Size client) {
    const Rect& place = design.place;
    Rect scaled_place{scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.width, dpi),
                      scaled(place.height, dpi)};
    const int more_width = client.width - scaled(client_size.width, dpi);
    const int more_height = client.height - scaled(client_size.height, dpi);
    switch (design.follows) {
    case Follows::nothing:
        break;
    case Follows::right_edge:
        scaled_place.left += more_width;
        break;
    case Follows::width:
        scaled_place.width += more_width;
        break;
    case Follows::width_and_height:
        scaled_place.width += more_width;
        scaled_place.height += more_height;
        break;
    }
    return scaled_place;
}

} // namespace kestrom::form
