// Runs the built kestrom as a user does: it starts, shows its window and ends with exit code 0
// once the window is closed. The closing comes from the window_closer plugin.
#include "app/application.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class KestromRunTest : public QObject {
    Q_OBJECT

private slots:
    void closing_the_window_ends_the_program();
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

QTEST_GUILESS_MAIN(KestromRunTest)
#include "kestrom_run_test.moc"
