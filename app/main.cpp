// kestrom: the window program. Takes no arguments; exits with 0 once its window is closed.
#include "app/application.h"
#include "app/main_form.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The application name, not the display name: Qt appends a display name to every window
    // caption on X11 and Windows, and the main window's caption is its own. Unset, the display
    // name is this name.
    QApplication::setApplicationName(QString::fromUtf8(kestrom::application_title));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kestrom::application_id));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrom.png")));

    Tmain_form window;
    main_form = &window;
    window.show();
    const int exit_code = QApplication::exec();
    main_form = nullptr;
    return exit_code;
}
