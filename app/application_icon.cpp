#include "app/application_icon.h"

#include <QDir>
#include <QPixmap>
#include <QString>

namespace kestrom {

// Made of pixmaps, the icon needs no icon engine: built from a file name, QIcon would first look
// through the icon engine plugins for one that takes the file's suffix.
QIcon application_icon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        icon.addPixmap(QPixmap(icons.filePath(name)));
    }
    return icon;
}

} // namespace kestrom
