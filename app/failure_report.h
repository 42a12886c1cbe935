#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace kestrom {

// Tells the user that an operation of `window` failed. The window replaces the default with a
// recorder in tests, where a modal box would block.
using FailureReporter = std::function<void(QWidget& window, const QString& message)>;

// The default: an error box with the message, captioned with the application title.
void show_failure_box(QWidget& window, const QString& message);

// The message for the user: the failure's own text, or a Polish one where the failure comes
// from the C++ library (exhausted memory).
QString failure_message(const std::exception& failure);

} // namespace kestrom
