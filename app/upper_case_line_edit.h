#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

// The VIN field: a line edit that stores every letter in upper case, whether typed, pasted or
// dropped, with the caret where it was. Of a paste or a drop from elsewhere it takes only what
// kestrom::vin_from_pasted_text keeps; typed text is taken as it is.
class UpperCaseLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit UpperCaseLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paste_from(QClipboard::Mode mode);
};

namespace kestrom {

// The field's text in the core's upper case (upper_case_field_text), which keeps every character
// in its place, so that the caret and a selection keep their meaning.
QString upper_case_keeping_positions(const QString& text);

} // namespace kestrom
