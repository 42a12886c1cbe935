#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kestrom {

// Tells the user that an operation of `window` failed. The window replaces the default with a
// recorder in tests, where a modal box would block.
using FailureReporter = std::function<void(QWidget& window, const QString& message)>;

// The default: an error box with the message, captioned with the application title.
void show_failure_box(QWidget& window, const QString& message);

} // namespace kestrom
