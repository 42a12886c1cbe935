#pragma once

#include <QIcon>

namespace kestrom {

// The application icon in each size that the resources hold it in (":/icons"), for the desktop
// to pick from.
QIcon application_icon();

} // namespace kestrom
