#include "app/upper_case_line_edit.h"

#include "window_rules/field_text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Every change of a line edit's text passes its validator, which may rewrite the text in place.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        input = kestrom::upper_case_keeping_positions(input);
        return Acceptable;
    }
};

// The paste entry of the line edit's own context menu. Qt names it by its text alone, which it
// takes from its translations as this does.
QAction* paste_action(const QMenu& menu) {
    const QString paste_text = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == paste_text) {
            return action;
        }
    }
    return nullptr;
}

QString vin_from_pasted_text(const QString& pasted) {
    return QString::fromStdU16String(kestrom::vin_from_pasted_text(pasted.toStdU16String()));
}

} // namespace

UpperCaseLineEdit::UpperCaseLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    setValidator(new UpperCaseValidator(this));
}

void UpperCaseLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste_from(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Qt's own menu, whose paste goes through the field's mend.
void UpperCaseLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = paste_action(*menu)) {
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this, [this] { paste_from(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes the X11 selection, where there is one.
void UpperCaseLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        paste_from(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A text dragged in from elsewhere is mended like a paste; a piece of the field's own text
// dragged within it moves unchanged.
void UpperCaseLineEdit::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData mended;
    mended.setText(vin_from_pasted_text(event->mimeData()->text()));
    QDropEvent mended_drop(event->position(), event->possibleActions(), &mended, event->buttons(),
                           event->modifiers(), event->type());
    mended_drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&mended_drop);
    event->setDropAction(mended_drop.dropAction());
    event->setAccepted(mended_drop.isAccepted());
}

void UpperCaseLineEdit::paste_from(QClipboard::Mode mode) {
    const QString text = vin_from_pasted_text(QGuiApplication::clipboard()->text(mode));
    if (!text.isEmpty()) {
        insert(text);
    }
}

namespace kestrom {

QString upper_case_keeping_positions(const QString& text) {
    return QString::fromStdU16String(kestrom::upper_case_keeping_positions(text.toStdU16String()));
}

} // namespace kestrom
