#include "app/failure_report.h"

#include "app/application.h"

#include <QMessageBox>
#include <new>

namespace kestrom {

void show_failure_box(QWidget& window, const QString& message) {
    QMessageBox::critical(&window, QString::fromUtf8(application_title), message);
}

QString failure_message(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return QStringLiteral("Za mało pamięci.");
    }
    return QString::fromUtf8(failure.what());
}

} // namespace kestrom
