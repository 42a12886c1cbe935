#pragma once

class QCoreApplication;

namespace kestrom {

// Qt's own texts (the context menus of the field and the memo, the buttons of the error box) in
// Polish, from Qt's translations as the system installs them (Debian: qt6-translations-l10n).
// Without them those texts stay English and the window works as before.
void install_polish_qt_texts(QCoreApplication& application);

} // namespace kestrom
