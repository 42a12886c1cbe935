#pragma once

namespace kestrom {

// A colour as both toolkits give it, 0 to 255 per channel.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same luminance) to 21
// (black on white).
double contrast_ratio(Rgb first, Rgb second);

// `preferred` when it reads on `background` (a contrast of at least 4.5:1), otherwise black or
// white, whichever contrasts more. The memo keeps a fixed background, which a dark colour
// scheme's light text colour could hardly be read on.
Rgb readable_text_colour(Rgb preferred, Rgb background);

} // namespace kestrom
