// The window against hostile tables and input, on Qt's offscreen platform: a failing check shows
// the real error box and leaves the memo alone, and a long paste reaches the check whole.
#include "app/main_form.h"
#include "tests/support/schematic_table.h"
#include "tests/support/temporary_directory.h"
#include "window_rules/application.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using kestrom::test::schematic_table;
using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;

const QString schematic_result = QStringLiteral("VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\n"
                                                "Sekcja B: Znaczenie AB\n");

struct ShownBox {
    QString title;
    QString text;
};

// Waits for the modal box that the event in progress opens, notes what it shows and closes it.
void close_the_next_box(std::optional<ShownBox>& shown) {
    QTimer::singleShot(10, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            close_the_next_box(shown);
            return;
        }
        shown = ShownBox{box->windowTitle(), box->text()};
        box->done(QMessageBox::Ok);
    });
}

} // namespace

class HostileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failing_check_shows_the_error_box_data();
    void failing_check_shows_the_error_box();
    void paste_of_hundred_thousand_characters_reaches_the_check();

private:
    QLineEdit& field() { return *form_->findChild<QLineEdit*>(QStringLiteral("eVin")); }
    QPlainTextEdit& memo() { return *form_->findChild<QPlainTextEdit*>(QStringLiteral("mWynik")); }
    void click_check() {
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("bSprawdz")),
                          Qt::LeftButton);
    }

    std::optional<TemporaryWorkingDirectory> directory_;
    std::unique_ptr<Tmain_form> form_;
};

void HostileWindowTest::init() {
    directory_.emplace();
    write_file("kestrom.ini", schematic_table);
    form_ = std::make_unique<Tmain_form>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void HostileWindowTest::cleanup() {
    form_.reset();
    directory_.reset();
}

void HostileWindowTest::failing_check_shows_the_error_box_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<qint64>("sparse_size"); // the table grown to this size, 0 for as written
    QTest::addColumn<QString>("message");
    QTest::newRow("il_sekcji=2147483647")
        << QByteArray("[main]\nil_sekcji=2147483647\n") << qint64{0}
        << QStringLiteral("Wartość il_sekcji=2147483647 w sekcji [main] tabeli kestrom.ini "
                          "przekracza dopuszczalne 100000.");
    QTest::newRow("dlug_vin=1000001")
        << QByteArray("[main]\ndlug_vin=1000001\n") << qint64{0}
        << QStringLiteral("Wartość dlug_vin=1000001 w sekcji [main] tabeli kestrom.ini "
                          "przekracza dopuszczalne 1000000.");
    QTest::newRow("sparse file of 64 GiB")
        << QByteArray(schematic_table.c_str()) << (qint64{1} << 36)
        << QStringLiteral("Nie można odczytać tabeli „kestrom.ini” w folderze „{folder}”: plik ma "
                          "64 GiB, więcej niż dopuszczalne 256 MiB.");
}

void HostileWindowTest::failing_check_shows_the_error_box() {
    QFETCH(QByteArray, table);
    QFETCH(qint64, sparse_size);
    QFETCH(QString, message);
    field().setText(QStringLiteral("XAB"));
    click_check();
    QCOMPARE(memo().toPlainText(), schematic_result);

    write_file("kestrom.ini", table.toStdString());
    if (sparse_size != 0) {
        std::filesystem::resize_file("kestrom.ini", static_cast<std::uintmax_t>(sparse_size));
    }
    std::optional<ShownBox> shown;
    close_the_next_box(shown);
    click_check();

    QVERIFY(shown.has_value());
    QCOMPARE(shown->title, QString::fromUtf8(kestrom::application_title));
    QCOMPARE(shown->text,
             QString(message).replace(QStringLiteral("{folder}"), QDir::currentPath()));
    QCOMPARE(memo().toPlainText(), schematic_result);
    QCOMPARE(field().text(), QStringLiteral("XAB"));
}

void HostileWindowTest::paste_of_hundred_thousand_characters_reaches_the_check() {
    const QString pasted = QStringLiteral("xab") + QString(100'000 - 3, u'q');
    field().clear();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field().text(), pasted.toUpper());

    click_check();
    QCOMPARE(memo().toPlainText(), QStringLiteral("VIN:") + pasted.toUpper() +
                                       QStringLiteral(" (dlug.3 sek.2)\nSekcja A: Znaczenie X\n"
                                                      "Sekcja B: Znaczenie AB\n"));
}

QTEST_MAIN(HostileWindowTest)
#include "hostile_window_test.moc"
