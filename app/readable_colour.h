#pragma once

// The shared rule of a readable text colour, for Qt's colours.

#include "window_rules/readable_colour.h"

#include <QColor>

namespace kestrom {

double contrast_ratio(const QColor& first, const QColor& second);
QColor readable_text_colour(const QColor& preferred, const QColor& background);

} // namespace kestrom
