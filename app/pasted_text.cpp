#include "app/pasted_text.h"

#include <QStringView>
#include <algorithm>

namespace kestrom {

namespace {

bool is_line_break(QChar character) {
    switch (character.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

bool is_blank(QChar character) {
    return character == u' ' || character == u'\t' || character == u'\u00a0';
}

QStringView without_blanks_at_the_ends(QStringView line) {
    while (!line.isEmpty() && is_blank(line.front())) {
        line = line.sliced(1);
    }
    while (!line.isEmpty() && is_blank(line.back())) {
        line.chop(1);
    }
    return line;
}

} // namespace

QString vin_from_pasted_text(const QString& pasted) {
    QStringView rest(pasted);
    while (!rest.isEmpty()) {
        qsizetype line_end = 0;
        while (line_end < rest.size() && !is_line_break(rest[line_end])) {
            ++line_end;
        }
        const QStringView line = without_blanks_at_the_ends(rest.first(line_end));
        if (!line.isEmpty()) {
            return line.toString();
        }
        rest = rest.sliced(std::min(line_end + 1, rest.size()));
    }
    return QString();
}

} // namespace kestrom
