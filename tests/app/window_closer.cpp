// A Qt generic plugin for the test that runs kestrom itself: loaded into the program through
// QT_QPA_GENERIC_PLUGINS, it waits until a window of the program is active, writes down what the
// desktop gets to see of the program, and closes that window as a user does.
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

class WindowCloser final : public QObject {
public:
    WindowCloser() {
        connect(&poll_, &QTimer::timeout, this, &WindowCloser::close_active_window);
        poll_.start(10);
    }

private:
    void close_active_window() {
        QWindow* window = QGuiApplication::focusWindow();
        if (window == nullptr) {
            return;
        }
        poll_.stop();
        std::printf("caption: %s\n", qUtf8Printable(window->title()));
        std::printf("application: %s\n", qUtf8Printable(QGuiApplication::applicationDisplayName()));
        std::printf("desktop file: %s\n", qUtf8Printable(QGuiApplication::desktopFileName()));
        std::printf("icon: %s\n", QGuiApplication::windowIcon().isNull() ? "none" : "set");
        std::fflush(stdout);
        window->close();
    }

    QTimer poll_;
};

} // namespace

class WindowCloserPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_closer.json")

public:
    QObject* create(const QString&, const QString&) override { return new WindowCloser; }
};

#include "window_closer.moc"
