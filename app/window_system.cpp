#include "app/window_system.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kestrom {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> held_messages;

QByteArray no_display_message() {
    const QByteArray x11_display = qgetenv("DISPLAY");
    const QByteArray wayland_display = qgetenv("WAYLAND_DISPLAY");
    QString missing;
    if (x11_display.isEmpty() && wayland_display.isEmpty()) {
        missing = QStringLiteral("brak ekranu (nie ustawiono zmiennej DISPLAY ani "
                                 "WAYLAND_DISPLAY)");
    } else {
        missing =
            QStringLiteral("brak połączenia z ekranem %1")
                .arg(QString::fromLocal8Bit(x11_display.isEmpty() ? wayland_display : x11_display));
    }
    return QStringLiteral("kestrom: nie można otworzyć okna: %1.\n"
                          "Bez ekranu numery VIN można sprawdzić programem kestrom-decode, "
                          "np. kestrom-decode KL1SF48DJ9B399347\n")
        .arg(missing)
        .toLocal8Bit();
}

// Qt reports a window system it cannot reach with a fatal message, which would abort.
void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray message = no_display_message();
        std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    held_messages.push_back({type, QByteArray(context.category), text});
}

} // namespace

std::unique_ptr<QApplication> start_application(int& argc, char** argv) {
    const QtMessageHandler pass_on = qInstallMessageHandler(hold_message);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(pass_on);
    for (const HeldMessage& message : held_messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        pass_on(message.type, context, message.text);
    }
    held_messages.clear();
    return application;
}

} // namespace kestrom
