// setting.ini: the schema, the dialog's LoadSetting / SaveSetting and the main window's SetValue.
#include "settings/data_file.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// The stored form of one section after SetValue, as storeSettings writes it back.
QByteArray storedAfterSetValue(const QByteArray &iniText, const QByteArray &section, const QString &dataFolder)
{
    const Settings s = SetValue(IniFile::parse(iniText), dataFolder);
    IniFile out;
    storeSettings(s, out);
    const SettingDef *def = findSetting(section);
    return out.value(section, def ? def->key() : QByteArrayView("Checked"), "<missing>");
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_data;

    QByteArray expand(QByteArray s) const { return s.replace("%DATA%", m_data.toUtf8()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_data = m_dir.path() + "/data/";
        QVERIFY(QDir().mkpath(m_data + "lint"));
        QVERIFY(QDir().mkpath(m_data + "bak"));
        QVERIFY(writeDataFile(m_data + "lint/htmllint", "#!/usr/bin/perl\n"));
    }

    void schemaIsConsistent()
    {
        QSet<QByteArray> seen;
        for (const SettingDef &def : settingsSchema()) {
            const QByteArray name = QByteArray(def.section).toLower();
            QVERIFY2(!seen.contains(name), def.section);
            seen.insert(name);
            for (const QByteArray &d : {dialogDefault(def), mainDefault(def)}) {
                if (def.kind == ControlKind::Swatch || def.kind == ControlKind::FontColorButton)
                    QVERIFY2(colorFromString(d), def.section);
                if (def.kind == ControlKind::UpDown) {
                    const auto v = parseInteger(d);
                    QVERIFY2(v && *v >= def.minimum && *v <= def.maximum, def.section);
                }
            }
        }
    }

    void defaultsRoundTrip()
    {
        const Settings defaults = SetValue(IniFile(), m_data);
        IniFile ini;
        storeSettings(defaults, ini);
        QCOMPARE(SetValue(IniFile::parse(ini.serialize()), m_data), defaults);

        Settings changed = defaults;
        changed.updUndoMax = 300;
        changed.txtMail = QStringLiteral("名前@example.jp");
        changed.memCopyRight = QStringLiteral("一行目\r\n二行目");
        changed.memDefHTML = QStringLiteral("<html>\r\n</html>");
        changed.Shape21 = Color::fromRgb(1, 2, 3);
        changed.btnURLCheck = false;
        changed.rdoPerlDQinDQ = 2;
        changed.rdouseIEEngine = 1;
        changed.chkEveryReleaseAfterView = false;
        changed.chkbackupsame = false;
        changed.chkbackupdir = true;
        changed.txtbackupdir = m_data + "bak/";
        changed.txtHTMLlint = m_data + "lint/";
        changed.htmllintExists = true;
        IniFile ini2;
        storeSettings(changed, ini2);
        QCOMPARE(SetValue(IniFile::parse(ini2.serialize()), m_data), changed);
    }

    void mainWindowDefaults()
    {
        const Settings s = SetValue(IniFile(), m_data);
        QCOMPARE(s.updUndoMax, 64);
        QVERIFY(s.chkTreeExpand);                // the dialog's box defaults to off
        QCOMPARE(s.Shape21, Color{0});           // clBlack; the dialog's swatch is $00333333
        QVERIFY(!s.memDefHTML);
        QCOMPARE(s.memUseExt, QStringLiteral(".htm\r\n.html\r\n.shtml\r\n.css\r\n.xml\r\n.cgi\r\n.pl\r\n.php"));
        QCOMPARE(s.rdoPerlDQinDQ, 1);
        QCOMPARE(s.autoSaveIntervalMs(), 600000);
        QCOMPARE(s.wrapCommandCaption(), QStringLiteral("80文字で折り返し(&V)"));
        QVERIFY(!s.legacyFtp);

        const SettingValues dialog = SettingValues::defaults();
        QVERIFY(!dialog.checked("chkTreeExpand"));
        QCOMPARE(dialog.color("Shape21"), Color{0x333333});
        QCOMPARE(dialog.stored("memDefHTML"), QByteArray("\xFE"));
        QCOMPARE(dialog.text("memMediaExt"), QStringLiteral(".jpg\r\n.gif\r\n.png\r\n.wav\r\n.mid\r\n.mp3"));
        QCOMPARE(dialog.fontStyle("lblHTMLElement"), int(StyleBold));
    }

    void derivedRules_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("section and key case") << QByteArray("[UPDUNDOMAX]\r\nposition=100") << QByteArray("updUndoMax") << QByteArray("100");
        QTest::newRow("clamped low") << QByteArray("[updUndoMax]\r\nPosition=3") << QByteArray("updUndoMax") << QByteArray("64");
        QTest::newRow("clamped high, not truncated") << QByteArray("[updUndoMax]\r\nPosition=99999999999999999999") << QByteArray("updUndoMax") << QByteArray("32767");
        QTest::newRow("wheel in one byte") << QByteArray("[txtWheelValue]\r\nText=300") << QByteArray("txtWheelValue") << QByteArray("255");
        QTest::newRow("text integer not a number") << QByteArray("[txtLimitFileSize]\r\nText=abc") << QByteArray("txtLimitFileSize") << QByteArray("1024");
        QTest::newRow("position not a number") << QByteArray("[updAutoSave]\r\nPosition=x") << QByteArray("updAutoSave") << QByteArray("10");
        QTest::newRow("boolean any non-zero") << QByteArray("[chkRestore]\r\nChecked=-2") << QByteArray("chkRestore") << QByteArray("1");
        QTest::newRow("boolean junk keeps default") << QByteArray("[chkViewBytes]\r\nChecked=yes") << QByteArray("chkViewBytes") << QByteArray("1");
        QTest::newRow("cursor memory needs restore") << QByteArray("[chkMemoryCursorPos]\r\nChecked=1") << QByteArray("chkMemoryCursorPos") << QByteArray("0");
        QTest::newRow("cursor memory with restore") << QByteArray("[chkRestore]\r\nChecked=1\r\n[chkMemoryCursorPos]\r\nChecked=1") << QByteArray("chkMemoryCursorPos") << QByteArray("1");
        QTest::newRow("css entry dropped") << QByteArray("[txtHTMLExt]\r\nText=*.htm; *.css; *.html;*.css;") << QByteArray("txtHTMLExt") << QByteArray("*.htm; *.html;");
        QTest::newRow("memo 0xFF is a line break") << QByteArray("[memCopyRight]\r\nLines.Text=a\xFF" "b") << QByteArray("memCopyRight") << QByteArray("a\xFF" "b");
        QTest::newRow("use ext trimmed") << QByteArray("[memUseExt]\r\nLines.Text= .htm\xFF.css\xFF\xFF") << QByteArray("memUseExt") << QByteArray(".htm\xFF.css");
        QTest::newRow("template set") << QByteArray("[memDefHTML]\r\nLines.Text=<p>") << QByteArray("memDefHTML") << QByteArray("<p>");
        QTest::newRow("text cut at 255 bytes") << QByteArray("[txtMail]\r\nText=" + QByteArray(254, 'a') + "\xE3\x81\x82") << QByteArray("txtMail") << QByteArray(254, 'a');
        QTest::newRow("backup folder kept") << QByteArray("[txtbackupdir]\r\nText=%DATA%bak") << QByteArray("txtbackupdir") << QByteArray("%DATA%bak/");
        QTest::newRow("backup folder missing") << QByteArray("[txtbackupdir]\r\nText=/nonexistent/x/") << QByteArray("txtbackupdir") << QByteArray("%DATA%backup/");
        QTest::newRow("lint path to folder") << QByteArray("[txtHTMLlint]\r\nText=%DATA%lint/htmllint") << QByteArray("txtHTMLlint") << QByteArray("%DATA%lint/");
        QTest::newRow("lint folder without slash") << QByteArray("[txtHTMLlint]\r\nText=%DATA%lint") << QByteArray("txtHTMLlint") << QByteArray("%DATA%lint/");
        QTest::newRow("lint bare name") << QByteArray("[txtHTMLlint]\r\nText=htmllint") << QByteArray("txtHTMLlint") << QByteArray("");
        QTest::newRow("perl quotes first") << QByteArray("[rdoPerlSQinDQ]\r\nChecked=1\r\n[rdoPerlDQinDQ]\r\nChecked=1") << QByteArray("rdoPerlSQinDQ") << QByteArray("1");
        QTest::newRow("perl quotes none") << QByteArray("[rdoPerlSQinDQ]\r\nChecked=0\r\n[rdoPerlDQinDQ]\r\nChecked=0") << QByteArray("rdoPerlNoinDQ") << QByteArray("1");
        QTest::newRow("server second") << QByteArray("[rdoAnHTTPdDialog]\r\nChecked=0\r\n[rdoAnHTTPdExecute]\r\nChecked=1") << QByteArray("rdoAnHTTPdExecute") << QByteArray("1");
        QTest::newRow("engine both") << QByteArray("[rdouseIEEngine]\r\nChecked=0\r\n[rdouseMozillaEngine]\r\nChecked=0") << QByteArray("rdouseBothEngine") << QByteArray("1");
        QTest::newRow("caption ON") << QByteArray("[btnMailCheck]\r\nCaption=ON") << QByteArray("btnMailCheck") << QByteArray("ON");
        QTest::newRow("bad colour keeps default") << QByteArray("[btnTabMark]\r\nFont.Color=clPuce") << QByteArray("btnTabMark") << QByteArray("clGray");
        QTest::newRow("hex colour") << QByteArray("[Shape21]\r\nBrush.Color=$00123456") << QByteArray("Shape21") << QByteArray("$00123456");
    }
    void derivedRules()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, expected);
        QCOMPARE(storedAfterSetValue(expand(ini), section, m_data), expand(expected));
    }

    void htmllintPresenceRecorded()
    {
        QVERIFY(SetValue(IniFile::parse(expand("[txtHTMLlint]\r\nText=%DATA%lint")), m_data).htmllintExists);
        QVERIFY(!SetValue(IniFile::parse(expand("[txtHTMLlint]\r\nText=%DATA%bak/")), m_data).htmllintExists);
    }

    void setValueCreatesMissingFile()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QString error;
        const Settings s = SetValue(data, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QFileInfo(data + "setting.ini").isFile());
        QCOMPARE(QFileInfo(data + "setting.ini").size(), 0);
        QCOMPARE(s, SetValue(IniFile(), data));
    }

    void dialogSaveKeepsOtherKeysAndNeverWritesLegacyOnes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("setting.ini");
        QVERIFY(writeDataFile(path, "[txtHost]\r\nText=ftp.example.jp\r\n[txtPassword]\r\nText=secret\r\n"
                                    "[chkAutoELM]\r\nChecked=0\r\n[updUndoMax]\r\nPosition=500\r\n"));
        const IniFile before = *readIniFile(path);
        SettingValues values = LoadSetting(before);
        QCOMPARE(values.position("updUndoMax"), 500);
        QVERIFY(!values.checked("chkTreeExpand"));
        values.setChecked("chkRestore", true);
        values.setText("memCopyRight", QStringLiteral("a\r\nb"));
        QVERIFY(SaveSetting(values, path));

        const IniFile after = *readIniFile(path);
        QCOMPARE(after.value("txtHost", "Text"), QByteArray("ftp.example.jp"));
        QCOMPARE(after.value("chkAutoELM", "Checked"), QByteArray("0"));
        QCOMPARE(after.value("memCopyRight", "Lines.Text"), QByteArray("a\xFF" "b"));
        QCOMPARE(LoadSetting(after), values);
        // Rows that no control writes stay out of the file.
        QVERIFY(!after.hasSection("txtPort") && !after.hasSection("memMediaExt") && !after.hasSection("txtTimeOut"));

        const Settings s = SetValue(after, dir.path() + "/");
        QVERIFY(s.legacyFtp);
        QCOMPARE(s.legacyFtp->host, QStringLiteral("ftp.example.jp"));
        QCOMPARE(s.legacyFtp->port, QStringLiteral("21"));
        QCOMPARE(s.legacyFtp->attributeChangeCommand, QStringLiteral("site chmod"));
        QVERIFY(s.legacyFtp->upload && !s.legacyFtp->pasv);
        QVERIFY(!s.chkAutoELM);
    }

    void singleSettingWritesKeepTheRest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("setting.ini");
        QVERIFY(writeSetting(path, "chkSusieInstallCheck", "0"));
        QCOMPARE(*readDataFile(path), QByteArray("[chkSusieInstallCheck]\r\nChecked=0\r\n"));
        // A file that does not begin with "[" and holds other sections is changed, not replaced.
        QVERIFY(writeDataFile(path, "\r\n[txtMail]\r\nText=a@b\r\n[CHKSUSIEINSTALLCHECK]\r\nchecked=1\r\n"));
        QVERIFY(writeSetting(path, "chkSusieInstallCheck", "0"));
        QVERIFY(writeSetting(path, "txtHTMLlint", "/opt/lint/"));
        QCOMPARE(*readDataFile(path), QByteArray("\r\n[txtMail]\r\nText=a@b\r\n[CHKSUSIEINSTALLCHECK]\r\nchecked=0\r\n"
                                                 "[txtHTMLlint]\r\nText=/opt/lint/\r\n"));
    }

    void freshSaveBeginsWithFirstControl()
    {
        IniFile ini;
        SaveSetting(SettingValues::defaults(), ini);
        QVERIFY(ini.serialize().startsWith("[chkRulerVisible]\r\nChecked=1\r\n[cmbGaugeRange]\r\nText=10\r\n"));
        QCOMPARE(LoadSetting(ini), SettingValues::defaults());
    }
};

QUILLON_TEST(TestSettingsStore)
#include "tst_settings_store.moc"
