#include "app/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* accessible_panel(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("Panel") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    return nullptr;
}

} // namespace

Panel::Panel(QWidget* parent)
    : QFrame(parent) {
    static const bool accessible_factory_installed = [] {
        QAccessible::installFactory(accessible_panel);
        return true;
    }();
    Q_UNUSED(accessible_factory_installed);
}
