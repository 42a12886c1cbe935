// Runs the built kestrom as a user does: it starts, shows its window and ends with exit code 0
// once the window is closed. The closing comes from the window_closer plugin.
#include "window_rules/application.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class KestromRunTest : public QObject {
    Q_OBJECT

private slots:
    void closing_the_window_ends_the_program();
    void without_a_display_data();
    void without_a_display();
};

void KestromRunTest::closing_the_window_ends_the_program() {
    QTemporaryDir working_directory;
    QVERIFY(working_directory.isValid());
    QProcess kestrom;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(WINDOW_CLOSER_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                       QStringLiteral("kestromwindowcloser"));
    kestrom.setProcessEnvironment(environment);
    kestrom.setWorkingDirectory(working_directory.path());
    kestrom.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    kestrom.start(QStringLiteral(KESTROM_PROGRAM), {});
    const bool finished = kestrom.waitForFinished(30'000);
    if (!finished) {
        kestrom.kill();
        kestrom.waitForFinished();
    }
    QVERIFY2(finished, "kestrom did not end after its window was closed");
    QCOMPARE(kestrom.exitStatus(), QProcess::NormalExit);
    QCOMPARE(kestrom.exitCode(), 0);

    const QString caption = QUrl(QString::fromUtf8(kestrom::maker_web_address)).host() +
                            QStringLiteral(" - Sprawdzanie VIN w Daewoo");
    const QStringList seen = {
        QStringLiteral("caption: ") + caption,
        QStringLiteral("application: ") + QString::fromUtf8(kestrom::application_title),
        QStringLiteral("desktop file: ") + QString::fromUtf8(kestrom::application_id),
        QStringLiteral("icon: set"),
    };
    QCOMPARE(QString::fromUtf8(kestrom.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             seen);
}

void KestromRunTest::without_a_display_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("named_in_the_message");
    QTest::newRow("no display at all")
        << QString() << QStringLiteral("DISPLAY ani WAYLAND_DISPLAY");
    QTest::newRow("a display that is not there")
        << QStringLiteral(":9876") << QStringLiteral(":9876");
}

// Qt's default platform on Linux, asked for a display that it cannot reach, would abort.
void KestromRunTest::without_a_display() {
    QFETCH(QString, display);
    QFETCH(QString, named_in_the_message);
    QTemporaryDir working_directory;
    QVERIFY(working_directory.isValid());
    QProcess kestrom;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    kestrom.setProcessEnvironment(environment);
    kestrom.setWorkingDirectory(working_directory.path());

    kestrom.start(QStringLiteral(KESTROM_PROGRAM), {});
    QVERIFY(kestrom.waitForFinished(30'000));
    QCOMPARE(kestrom.exitStatus(), QProcess::NormalExit);
    QCOMPARE(kestrom.exitCode(), 1);
    QCOMPARE(kestrom.readAllStandardOutput(), QByteArray());
    const QString message = QString::fromUtf8(kestrom.readAllStandardError());
    const QStringList lines = message.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("kestrom: nie można otworzyć okna: ")),
             qPrintable(message));
    QVERIFY2(lines[0].contains(named_in_the_message), qPrintable(message));
    QVERIFY2(lines[1].contains(QStringLiteral("kestrom-decode")), qPrintable(message));
}

QTEST_GUILESS_MAIN(KestromRunTest)
#include "kestrom_run_test.moc"
