#pragma once

#include <QColor>

namespace kestrom {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same luminance) to 21
// (black on white).
double contrast_ratio(const QColor& first, const QColor& second);

// `preferred` when it reads on `background` (a contrast of at least 4.5:1), otherwise black or
// white, whichever contrasts more. The memo keeps a fixed background, which a dark colour
// scheme's light text colour could hardly be read on.
QColor readable_text_colour(const QColor& preferred, const QColor& background);

} // namespace kestrom
