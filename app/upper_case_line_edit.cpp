#include "app/upper_case_line_edit.h"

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

} // namespace

UpperCaseLineEdit::UpperCaseLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    setValidator(new UpperCaseValidator(this));
}

namespace kestrom {

QString upper_case_keeping_positions(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar unit = result.at(i);
        if (unit.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(unit, result.at(i + 1)));
            if (QChar::requiresSurrogates(upper)) {
                result[i] = QChar(QChar::highSurrogate(upper));
                result[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
        } else if (!unit.isSurrogate()) {
            const char32_t upper = QChar::toUpper(char32_t{unit.unicode()});
            if (!QChar::requiresSurrogates(upper)) {
                result[i] = QChar(upper);
            }
        }
    }
    return result;
}

} // namespace kestrom
