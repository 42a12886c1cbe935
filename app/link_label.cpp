#include "app/link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QEnterEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>

namespace {

// What assistive technology sees of a link label: a link named by its caption and described by
// its address, whose press action is a click.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label)
        : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && label().accessibleName().isEmpty()) {
            return label().text();
        }
        if (kind == QAccessible::Description && label().accessibleDescription().isEmpty()) {
            return label().address().toString();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action_name) override {
        if (action_name == pressAction()) {
            label().click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel& label() const { return *static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* accessible_link_label(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("LinkLabel") && object != nullptr && object->isWidgetType()) {
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    }
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent) {
    static const bool accessible_factory_installed = [] {
        QAccessible::installFactory(accessible_link_label);
        return true;
    }();
    Q_UNUSED(accessible_factory_installed);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::set_address(const QUrl& address) {
    address_ = address;
}

void LinkLabel::show_hover_look() {
    set_look(kestrom::form::design_of(kestrom::form::LinkLook::hover));
}

void LinkLabel::show_plain_look() {
    set_look(kestrom::form::design_of(kestrom::form::LinkLook::plain));
}

void LinkLabel::click() {
    emit clicked(this);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit pointer_entered(this);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit pointer_left(this);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

// The label receives the release of every press it took, wherever the pointer is by then; only a
// release on the label makes the press a click.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        click();
    }
}

void LinkLabel::set_look(const kestrom::form::LinkLookDesign& design) {
    QFont look = font();
    look.setBold(false);
    look.setItalic(false);
    look.setStrikeOut(false);
    look.setUnderline(design.underlined);
    setFont(look);
    QPalette palette = this->palette();
    if (design.colour.has_value()) {
        palette.setColor(QPalette::WindowText,
                         QColor(design.colour->red, design.colour->green, design.colour->blue));
    }
    setPalette(palette);
}
