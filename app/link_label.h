#pragma once

#include "window_rules/form_design.h"

#include <QLabel>
#include <QUrl>

class QEnterEvent;
class QMouseEvent;

// A label that works as a web link. Over it the pointer is a pointing hand; a click (a left press
// and release on the label) and the pointer's entering and leaving come as signals that carry the
// label, so that one handler can serve several labels and act on the one that raised the event.
// For assistive technology it is a link: its press action clicks it and its description is its
// address.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    const QUrl& address() const { return address_; }
    void set_address(const QUrl& address);

    // The designed looks: while the pointer is over the label, and after it has left it. Neither
    // is bold, italic or struck out.
    void show_hover_look();
    void show_plain_look();

    void click();

signals:
    void clicked(LinkLabel* sender);
    void pointer_entered(LinkLabel* sender);
    void pointer_left(LinkLabel* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void set_look(const kestrom::form::LinkLookDesign& design);

    QUrl address_;
    bool pressed_ = false;
};
