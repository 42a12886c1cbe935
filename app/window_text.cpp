#include "app/window_text.h"

#include "decoder/text/codepage.h"

namespace kestrom {

std::string cp1250_from_window_text(const QString& text) {
    return cp1250_from_utf8(text.toStdString()).bytes;
}

QString window_text_from_cp1250(std::string_view line) {
    const std::string utf8 = utf8_from_cp1250(line).bytes;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace kestrom
