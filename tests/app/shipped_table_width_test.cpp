// Every result line that the shipped decode table gives for the VINs of its sources must fit the
// result memo at the window's designed size: the memo neither wraps nor scrolls sideways, so a
// wider line is cut off where the reader cannot see it.
#include "app/main_form.h"
#include "tests/support/temporary_directory.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The VINs of tests/table/source_vins.txt: the first field of every line that is neither empty
// nor a comment.
std::vector<QString> source_vins() {
    std::ifstream file(KESTROM_SOURCE_VINS);
    std::vector<QString> vins;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        vins.push_back(QString::fromUtf8(line.substr(0, line.find('|'))).trimmed());
    }
    return vins;
}

struct WidestLine {
    QString vin;
    QString line;
    int width = 0;
};

} // namespace

class ShippedTableWidthTest : public QObject {
    Q_OBJECT

private slots:
    void every_line_fits_the_memo();
};

void ShippedTableWidthTest::every_line_fits_the_memo() {
    kestrom::test::TemporaryWorkingDirectory directory;
    std::filesystem::copy_file(KESTROM_SHIPPED_TABLE, directory.path() / "kestrom.ini");
    const std::vector<QString> vins = source_vins();
    QVERIFY2(!vins.empty(), KESTROM_SOURCE_VINS " holds no VIN");

    Tmain_form form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* const field = form.findChild<QLineEdit*>(QStringLiteral("eVin"));
    auto* const button = form.findChild<QPushButton*>(QStringLiteral("bSprawdz"));
    auto* const memo = form.findChild<QPlainTextEdit*>(QStringLiteral("mWynik"));
    QVERIFY(field && button && memo);

    // The text stands between the document's margins, left and right.
    const int shown_width =
        memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
    const QFontMetrics metrics(memo->font());
    WidestLine widest;
    for (const QString& vin : vins) {
        field->setText(vin);
        QTest::mouseClick(button, Qt::LeftButton);
        const QStringList lines = memo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 1, qPrintable(vin + QStringLiteral(": no section lines")));
        for (const QString& line : lines) {
            const int width = metrics.horizontalAdvance(line);
            QVERIFY2(width <= shown_width,
                     qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide, the memo shows %4 px")
                                    .arg(vin, line)
                                    .arg(width)
                                    .arg(shown_width)));
            if (width > widest.width) {
                widest = {vin, line, width};
            }
        }
    }
    qInfo("%zu VINs; widest line %d px of %d px (%s: \"%s\")", vins.size(), widest.width,
          shown_width, qPrintable(widest.vin), qPrintable(widest.line));
}

QTEST_MAIN(ShippedTableWidthTest)
#include "shipped_table_width_test.moc"
