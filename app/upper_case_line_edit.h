#pragma once

#include <QLineEdit>
#include <QString>

// A line edit that stores every letter in upper case, whether typed, pasted or dropped, with the
// caret where it was.
class UpperCaseLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit UpperCaseLineEdit(QWidget* parent = nullptr);
};

namespace kestrom {

// The field's text in the core's upper case (upper_case_field_text), which keeps every character
// in its place, so that the caret and a selection keep their meaning.
QString upper_case_keeping_positions(const QString& text);

} // namespace kestrom
