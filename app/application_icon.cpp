#include "app/application_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace kestrom {

// Made of pixmaps, the icon needs no icon engine: built from a file name, QIcon would first look
// through the icon engine plugins for one that takes the file's suffix. Told the format and
// kept from guessing it, the image reader takes Qt's own PNG reader at once instead of loading
// every image format plugin to ask whether it can read the file.
QIcon application_icon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        QImageReader png(icons.filePath(name), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&png));
    }
    return icon;
}

} // namespace kestrom
