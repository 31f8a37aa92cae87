// The browser engine starts a page process under the editor's start-up settings, also when the
// tests run as root (where a sandboxed page process would end the whole program).
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include "test_registry.h"

class TestBrowserEngine : public QObject {
    Q_OBJECT
private slots:
    void pageLoadsInAProcessStartedLikeTheEditor()
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        // The engine library itself frees one of its objects through a base of another size; that is
        // not this program's fault, and in sanitizer builds it would hide whether the page loaded.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("new_delete_type_mismatch=0"));
        // The engine library and fontconfig's cache also leave objects allocated at exit; only those
        // are excused, so a leak of ours in the probe still fails.
        QTemporaryFile suppressions;
        QVERIFY(suppressions.open());
        suppressions.write("leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n");
        suppressions.flush();
        const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
        env.insert(QStringLiteral("LSAN_OPTIONS"), (lsan.isEmpty() ? QString() : lsan + u':')
                                                       + QStringLiteral("suppressions=") + suppressions.fileName());
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(QUILLON_BROWSER_PROBE), {});
        QVERIFY(probe.waitForFinished(90000));
        const QByteArray out = probe.readAllStandardOutput();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, out + probe.readAllStandardError().right(2000));
        QCOMPARE(out.trimmed(), QByteArray("loaded"));
    }
};

QUILLON_TEST(TestBrowserEngine)
#include "tst_browser_engine.moc"
