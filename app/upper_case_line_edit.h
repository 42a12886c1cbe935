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

// Each character in its upper-case form. A character whose upper-case form is more than one
// character, or takes a different number of UTF-16 units, stays as it is, so that every position
// in the text keeps its meaning.
QString upper_case_keeping_positions(const QString& text);

} // namespace kestrom
