#include "app/failure_report.h"

#include "window_rules/application.h"

#include <QMessageBox>

namespace kestrom {

void show_failure_box(QWidget& window, const QString& message) {
    QMessageBox::critical(&window, QString::fromUtf8(application_title), message);
}

} // namespace kestrom
