// The version of a program file (the marker in its bytes) and the version-number rules.
#include "update/file_version.h"
#include "update/version_rules.h"

#include "quillon_version_marker.h"

#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"
#include "update_fixture.h"

using namespace quillon;
using namespace quillon::testing;

Q_DECLARE_METATYPE(quillon::FileVersion::Status)
Q_DECLARE_METATYPE(quillon::VersionVerdict)

class TestFileVersion : public QObject {
    Q_OBJECT
private slots:
    void findsMarker_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileVersion::Status>("status");
        QTest::addColumn<QString>("version");
        using S = FileVersion::Status;
        const QByteArray nul(1, '\0');

        QTest::newRow("marker amid program bytes")
            << programBytes(quillonMarker("7.7.0.0")) << S::Found << QStringLiteral("7.7.0.0");
        QTest::newRow("marker at the very start") << quillonMarker("6.5.5") + nul << S::Found << "6.5.5";
        QTest::newRow("search text without value is skipped")
            << "QUILLON-PRODUCTNAME=Quillon;QUILLON-FILEVERSION=" + nul + "junk" + quillonMarker("6.5.6") + nul
            << S::Found << "6.5.6";
        QTest::newRow("first well-formed marker wins")
            << quillonMarker("7.0.0") + nul + quillonMarker("7.1.0") + nul << S::Found << "7.0.0";
        QTest::newRow("non-digit value is read as it is")
            << quillonMarker("6.5.x") + nul << S::Found << "6.5.x";
        QTest::newRow("no marker at all") << QByteArray(5000, 'z') << S::NoMarker << QString();
        QTest::newRow("empty file") << QByteArray() << S::NoMarker << QString();
        QTest::newRow("version without product name")
            << "xxQUILLON-FILEVERSION=7.7.0.0" + nul << S::NoMarker << QString();
        QTest::newRow("another product")
            << "QUILLON-PRODUCTNAME=quillon-update;QUILLON-FILEVERSION=7.7.0.0" + nul << S::NoMarker << QString();
        QTest::newRow("product name in another case")
            << "QUILLON-PRODUCTNAME=quillon;QUILLON-FILEVERSION=7.7.0.0" + nul << S::NoMarker << QString();
        QTest::newRow("product name without separator")
            << "QUILLON-PRODUCTNAME=QuillonQUILLON-FILEVERSION=7.7.0.0" + nul << S::NoMarker << QString();
        QTest::newRow("value not terminated") << quillonMarker("7.7.0.0") << S::Unreadable << QString();
        QTest::newRow("value with a control byte")
            << quillonMarker("7.7\x01.0") + nul << S::Unreadable << QString();
        QTest::newRow("value with a space") << quillonMarker("7.7 0") + nul << S::Unreadable << QString();
        QTest::newRow("value too long") << quillonMarker(QByteArray(65, '7')) + nul << S::Unreadable << QString();
        QTest::newRow("value of 64 characters")
            << quillonMarker(QByteArray(64, '7')) + nul << S::Found << QString(64, u'7');
    }
    void findsMarker()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FileVersion::Status, status);
        QFETCH(QString, version);
        const FileVersion found = findFileVersion(bytes);
        QCOMPARE(found.status, status);
        QCOMPARE(found.version, version);
    }

    void readsFileFromDisk()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("quillon_old"));
        QVERIFY(writeFile(path, programBytes(quillonMarker("6.5.5")), Executable));
        const FileVersion found = readFileVersion(path);
        QCOMPARE(found.status, FileVersion::Status::Found);
        QCOMPARE(found.version, QStringLiteral("6.5.5"));

        const QString empty = dir.filePath(QStringLiteral("empty"));
        QVERIFY(writeFile(empty, {}));
        QCOMPARE(readFileVersion(empty).status, FileVersion::Status::NoMarker);

        const FileVersion missing = readFileVersion(dir.filePath(QStringLiteral("none")));
        QCOMPARE(missing.status, FileVersion::Status::Unreadable);
        QVERIFY(!missing.error.isEmpty());
    }

    // The markers of the generated header have the form the reader looks for.
    void generatedHeaderAgreesWithReader()
    {
        namespace vm = version_marker;
        QCOMPARE(markerPrefix(vm::editorProduct) + vm::fileVersion, QByteArray(vm::editorMarker));
        QCOMPARE(markerPrefix(vm::updaterProduct) + vm::fileVersion, QByteArray(vm::updaterMarker));
        const QByteArray inEditor = QByteArray("junk") + QByteArray(vm::editorMarker, sizeof vm::editorMarker);
        const FileVersion found = findFileVersion(inEditor);
        QCOMPARE(found.status, FileVersion::Status::Found);
        QCOMPARE(found.version, QString::fromLatin1(vm::fileVersion));
    }

    // The built quillon-update keeps its own marker through linking, and is never taken for the editor.
    void builtUpdaterCarriesItsMarker()
    {
        const QString updater = QStringLiteral(QUILLON_BIN_DIR "/quillon-update");
        QVERIFY2(QFileInfo(updater).isFile(), qPrintable(updater));
        const FileVersion own = readFileVersion(updater, version_marker::updaterProduct);
        QCOMPARE(own.status, FileVersion::Status::Found);
        QCOMPARE(own.version, QString::fromLatin1(version_marker::fileVersion));
        QCOMPARE(readFileVersion(updater).status, FileVersion::Status::NoMarker);
    }

    // Once the editor links quillon_version_marker, its program file carries the Quillon marker.
    void builtEditorCarriesItsMarker()
    {
#ifndef QUILLON_EDITOR_MARKED
        QSKIP("the program `quillon` does not link quillon_version_marker yet");
#endif
        const QString editor = QStringLiteral(QUILLON_BIN_DIR "/quillon");
        QVERIFY2(QFileInfo(editor).isFile(), qPrintable(editor));
        const FileVersion found = readFileVersion(editor);
        QCOMPARE(found.status, FileVersion::Status::Found);
        QCOMPARE(found.version, QString::fromLatin1(version_marker::fileVersion));
    }
};

class TestVersionRules : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<VersionVerdict>("verdict");
        QTest::addColumn<int>("number");
        using V = VersionVerdict;
        QTest::newRow("6.5.4 too old") << "6.5.4" << V::TooOld << 654;
        QTest::newRow("6.5.5 lowest accepted") << "6.5.5" << V::Accepted << 655;
        QTest::newRow("7.7.0.0 accepted as 770") << "7.7.0.0" << V::Accepted << 770;
        QTest::newRow("6.5.4.9 too old, fourth digit ignored") << "6.5.4.9" << V::TooOld << 654;
        QTest::newRow("9.9.9.9 accepted") << "9.9.9.9" << V::Accepted << 999;
        QTest::newRow("0.1.0 too old") << "0.1.0" << V::TooOld << 10;
        QTest::newRow("without dots 655") << "655" << V::Accepted << 655;
        QTest::newRow("7.10.0.0 wrong length") << "7.10.0.0" << V::WrongLength << 0;
        QTest::newRow("6.5 wrong length") << "6.5" << V::WrongLength << 0;
        QTest::newRow("empty wrong length") << "" << V::WrongLength << 0;
        QTest::newRow("dots only wrong length") << "..." << V::WrongLength << 0;
        QTest::newRow("6.5.x not numeric") << "6.5.x" << V::NotNumeric << 0;
        QTest::newRow("6.5.5.x fourth not a digit") << "6.5.5.x" << V::NotNumeric << 0;
        QTest::newRow("full-width digits not numeric") << "６.５.５" << V::NotNumeric << 0;
        QTest::newRow("6.5.5.5.5 wrong length") << "6.5.5.5.5" << V::WrongLength << 0;
    }
    void rules()
    {
        QFETCH(QString, version);
        QFETCH(VersionVerdict, verdict);
        QFETCH(int, number);
        const VersionCheck check = checkVersion(version);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.number, number);
    }
};

QUILLON_TEST(TestFileVersion)
QUILLON_TEST(TestVersionRules)
#include "tst_file_version.moc"
