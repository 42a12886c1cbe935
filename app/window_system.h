#pragma once

#include <QApplication>
#include <memory>

namespace kestrom {

// The application object. When Qt finds no window system to open windows on (no display), the
// program prints a short Polish message, that kestrom-decode works without a display, to the
// standard error and ends with exit code 1, instead of Qt's abort. Qt's messages from the start
// are held back until it is known that the window system is there, then passed on as usual.
std::unique_ptr<QApplication> start_application(int& argc, char** argv);

} // namespace kestrom
