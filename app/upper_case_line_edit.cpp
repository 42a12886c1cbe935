#include "app/upper_case_line_edit.h"

#include "decoder/upper_case.h"

#include <QByteArray>
#include <QValidator>
#include <string>
#include <string_view>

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
    // The core takes UTF-8, which cannot carry a lone surrogate: the runs between them go through
    // it, the surrogates stay where they are.
    QString result;
    result.reserve(text.size());
    qsizetype run_begin = 0;
    const auto flush_run = [&](qsizetype end) {
        const QByteArray run = text.sliced(run_begin, end - run_begin).toUtf8();
        const std::string upper = upper_case_field_text(std::string_view(run.data(), run.size()));
        result += QString::fromUtf8(upper.data(), static_cast<qsizetype>(upper.size()));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            flush_run(i);
            result += unit;
            run_begin = i + 1;
        }
    }
    flush_run(text.size());
    return result;
}

} // namespace kestrom
