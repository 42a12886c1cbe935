// kestrom: the window program. Takes no arguments; exits with 0 once its window is closed, and
// with 1 when there is no display to open it on.
#include "app/application_icon.h"
#include "app/main_form.h"
#include "app/polish_qt_texts.h"
#include "app/window_system.h"
#include "window_rules/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const auto application = kestrom::start_application(argc, argv);
    kestrom::install_polish_qt_texts(*application);
    // The application name, not the display name: Qt appends a display name to every window
    // caption on X11 and Windows, and the main window's caption is its own. Unset, the display
    // name is this name.
    QApplication::setApplicationName(QString::fromUtf8(kestrom::application_title));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kestrom::application_id));
    QApplication::setWindowIcon(kestrom::application_icon());

    Tmain_form window;
    main_form = &window;
    window.show();
    const int exit_code = QApplication::exec();
    main_form = nullptr;
    return exit_code;
}
