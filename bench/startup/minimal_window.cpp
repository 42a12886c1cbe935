// The yardsticks of the start-up benchmark: the least a Qt Widgets program does to show a window,
// and with --label the least one does that shows text, which starts the font system as well.
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Sprawdź"), &window));
    }
    window.show();
    return QApplication::exec();
}
