// main.ini, prop.ini and the dialog defaults files.
#include "settings/data_file.h"
#include "settings/dialog_defaults.h"
#include "settings/editor_props.h"
#include "settings/property_store.h"
#include "settings/settings_store.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestPropertyStore : public QObject {
    Q_OBJECT
private slots:
    void mainIniListsEveryEntryOnce()
    {
        QSet<QByteArray> seen;
        for (const PropertyRef &r : mainIniProperties())
            seen.insert(QByteArray(r.component) + '.' + r.property);
        QCOMPARE(seen.size(), 84);
        QCOMPARE(qsizetype(mainIniProperties().size()), 84);
    }

    void storeKeepsOtherKeysAndTypes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(MainIniName);
        QVERIFY(writeDataFile(path, "[pclSide]\r\nwidth=180\r\n[tbt2]\r\nOther=kept\r\n"));
        PropertyStore store = *PropertyStore::load(path);
        QCOMPARE(store.integer("PCLSIDE", "Width", 0), 180);
        QCOMPARE(store.integer("actlint", "Hint", 100), 100);
        store.setBoolean("stb", "Visible", false);
        store.setText("actInsertDate", "Hint", QStringLiteral("yyyy年M月d日"));
        const FontValue font{QStringLiteral("IPAGothic"), 12, StyleBold | StyleItalic, Color{0x800000}};
        store.setFont("fdl", "Font", font);
        QVERIFY(store.save(path));

        const PropertyStore back = *PropertyStore::load(path);
        QCOMPARE(back.value("tbt2", "Other"), QByteArray("kept"));
        QCOMPARE(back.value("pclSide", "width"), QByteArray("180"));
        QVERIFY(!back.boolean("stb", "Visible", true));
        QCOMPARE(back.text("actInsertDate", "Hint"), QStringLiteral("yyyy年M月d日"));
        QCOMPARE(back.font("fdl", "Font", {}), font);
    }

    void editorPropsRoundTripAndDialogCopy()
    {
        EditorProps p;
        p.rulerGaugeRange = 20;
        p.select = {Color{0x123456}, Color::none(), StyleBold};
        p.followStr = QStringLiteral("、。");
        p.reserveWordList = {QStringLiteral("if"), QStringLiteral("else")};
        PropertyStore store;
        saveEditorProps(p, store);
        QCOMPARE(loadEditorProps(PropertyStore(IniFile::parse(store.ini().serialize()))), p);
        QCOMPARE(loadEditorProps(PropertyStore()), EditorProps());

        SettingValues v = SettingValues::defaults();
        QCOMPARE(editorPropsFromDialog(v, EditorProps()), EditorProps()); // dialog and props agree on defaults
        v.setText("cmbLeftbarFormat", QStringLiteral("0001"));
        v.setText("cmbGaugeRange", QStringLiteral("x"));
        v.setChecked("chkFollowStr", false);
        v.setText("btnURLCheck", QStringLiteral("OFF"));
        v.setColor("Shape9", Color{0xFF});
        v.setChecked("chkLeadStr", true);
        const EditorProps d = editorPropsFromDialog(v, EditorProps());
        QVERIFY(d.leftbarZeroLead && !d.leftbarZeroBase);
        QCOMPARE(d.rulerGaugeRange, 10);
        QVERIFY(d.followStr.isEmpty());
        QCOMPARE(d.leadStr, QStringLiteral("（［｛「『([{｢"));
        QVERIFY(!d.urlDetect);
        QCOMPARE(d.url, EditorProps().url);
    }

    void dialogDefaultsKeepDeclaredControls()
    {
        static constexpr KeptControl Kept[] = {
            {"chkAlt", KeptKind::Checked}, {"cmbAlign", KeptKind::Items}, {"cmbWidth", KeptKind::ItemIndex},
            {"txtBorder", KeptKind::Text}, {"shpBack", KeptKind::BrushColor}, {"spdLock", KeptKind::Down}};
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QVERIFY(writeDataFile(data + "timg.ini", "[other]\r\nText=x\r\n"));
        DialogDefaults d = DialogDefaults::load(data, QStringLiteral("TIMG"), Kept);
        QVERIFY(!d.has("chkAlt"));
        QCOMPARE(d.integer("cmbWidth", -1), -1);
        d.setChecked("chkAlt", true);
        d.setItems("cmbAlign", {QStringLiteral("left"), QStringLiteral("中央"), QString()});
        d.setInteger("cmbWidth", 2);
        d.setText("txtBorder", QStringLiteral("0"));
        d.setColor("shpBack", Color::none());
        d.setChecked("spdLock", true);
        QVERIFY(d.save(data, QStringLiteral("TIMG")));

        const IniFile file = *readIniFile(data + "timg.ini");
        QCOMPARE(file.value("other", "Text"), QByteArray("x"));
        QCOMPARE(file.value("cmbAlign", "Items.Text"), QByteArray("left\xFF\xE4\xB8\xAD\xE5\xA4\xAE\xFF"));
        QCOMPARE(file.value("spdLock", "Down"), QByteArray("1"));
        const DialogDefaults back = DialogDefaults::load(data, QStringLiteral("TIMG"), Kept);
        QVERIFY(back.checked("chkAlt"));
        QCOMPARE(back.items("cmbAlign"), (QStringList{QStringLiteral("left"), QStringLiteral("中央")}));
        QCOMPARE(back.integer("cmbWidth"), 2);
        QCOMPARE(back.color("shpBack", Color{}), Color::none());
    }
};

QUILLON_TEST(TestPropertyStore)
#include "tst_property_store.moc"
