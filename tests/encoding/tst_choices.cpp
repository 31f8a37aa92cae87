// The save-choice model object: defaults, captions, radio groups, swap and restore, persistence.
#include "encoding/encoding_choices.h"

#include <QSignalSpy>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestChoices : public QObject {
    Q_OBJECT
private slots:
    void defaults()
    {
        EncodingChoices c;
        QVERIFY(c.autoRecognize());
        QCOMPARE(c.saveEncoding(), SaveEncodingChoice::FileOpen);
        QCOMPARE(c.saveLineEnd(), SaveLineEndChoice::AutoReturnCode);
        QCOMPARE(c.state(), EncodingChoiceState{});
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("actCS_Default") << "actCS_Default" << "ﾌｧｲﾙ保存時の文字ｺｰﾄﾞを特に指定しない(&D)";
        QTest::newRow("actCS_FileOpen") << "actCS_FileOpen" << "ﾌｧｲﾙｵｰﾌﾟﾝ時の文字ｺｰﾄﾞで保存(&O)";
        QTest::newRow("actCS_JIS") << "actCS_JIS" << "JISで保存する(&J)";
        QTest::newRow("actCS_SJIS") << "actCS_SJIS" << "S-JISで保存する(&S)";
        QTest::newRow("actCS_EUC") << "actCS_EUC" << "EUCで保存する(&E)";
        QTest::newRow("actCS_UniLE") << "actCS_UniLE" << "Unicode16-LEで保存する(&L)";
        QTest::newRow("actCS_UniBE") << "actCS_UniBE" << "Unicode16-BEで保存する(&B)";
        QTest::newRow("actCS_UTF8") << "actCS_UTF8" << "UTF-8(BOM付き)で保存する(&C) （特殊）";
        QTest::newRow("actCS_UTF8N") << "actCS_UTF8N" << "UTF-8で保存する(&8)";
        QTest::newRow("actAutoReturnCode") << "actAutoReturnCode" << "ﾌｧｲﾙｵｰﾌﾟﾝ時の改行ｺｰﾄﾞで保存(&R)";
        QTest::newRow("actCRLF") << "actCRLF" << "改行ｺｰﾄﾞCR-LFで保存(Windows)(&W)";
        QTest::newRow("actCR") << "actCR" << "改行ｺｰﾄﾞCRで保存(Macintosh)(&M)";
        QTest::newRow("actLF") << "actLF" << "改行ｺｰﾄﾞLFで保存(Unix/Linux)(&U)";
        QTest::newRow("actAutoRecognize") << "actAutoRecognize" << "ﾌｧｲﾙ読み込み時に文字・改行ｺｰﾄﾞの自動認識を行う(&A)";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QMap<QString, QString> all;
        for (SaveEncodingChoice c : EncodingChoices::allSaveEncodings())
            all.insert(EncodingChoices::actionName(c), EncodingChoices::caption(c));
        for (SaveLineEndChoice c : EncodingChoices::allSaveLineEnds())
            all.insert(EncodingChoices::actionName(c), EncodingChoices::caption(c));
        all.insert(EncodingChoices::autoRecognizeActionName(), EncodingChoices::autoRecognizeCaption());
        QCOMPARE(all.size(), 14);
        QCOMPARE(all.value(name), caption);
    }

    void radioGroups()
    {
        EncodingChoices c;
        QSignalSpy changed(&c, &EncodingChoices::changed);
        c.setSaveEncoding(SaveEncodingChoice::Euc);
        int checked = 0;
        for (SaveEncodingChoice e : EncodingChoices::allSaveEncodings())
            checked += c.isChecked(e);
        QCOMPARE(checked, 1);
        QVERIFY(c.isChecked(SaveEncodingChoice::Euc));
        c.setSaveLineEnd(SaveLineEndChoice::Lf);
        QVERIFY(c.isChecked(SaveLineEndChoice::Lf));
        QVERIFY(!c.isChecked(SaveLineEndChoice::AutoReturnCode));
        c.setSaveLineEnd(SaveLineEndChoice::Lf); // no change, no signal
        QCOMPARE(changed.count(), 2);
    }

    void swapRestores()
    {
        EncodingChoices c;
        c.setSaveEncoding(SaveEncodingChoice::Jis);
        const EncodingChoiceState before = c.state();
        {
            EncodingChoiceState temp;
            temp.saveEncoding = SaveEncodingChoice::Utf8N;
            temp.saveLineEnd = SaveLineEndChoice::Lf;
            EncodingChoices::Swap swap(c, temp);
            QCOMPARE(c.saveEncoding(), SaveEncodingChoice::Utf8N);
            QCOMPARE(c.saveLineEnd(), SaveLineEndChoice::Lf);
        }
        QCOMPARE(c.state(), before);
    }

    void persistence()
    {
        EncodingChoices c;
        c.setAutoRecognize(false);
        c.setSaveEncoding(SaveEncodingChoice::UniBE);
        c.setSaveLineEnd(SaveLineEndChoice::Cr);
        const auto states = c.checkedStates();
        QCOMPARE(states.size(), 14);
        EncodingChoices loaded;
        for (const auto &[name, checked] : states)
            QVERIFY(loaded.setChecked(name, checked));
        QCOMPARE(loaded.state(), c.state());
        QVERIFY(!loaded.setChecked(QStringLiteral("actSave"), true));
        loaded.setChecked(QStringLiteral("actCS_UniBE"), false); // a radio group keeps one checked
        QCOMPARE(loaded.saveEncoding(), SaveEncodingChoice::UniBE);
    }
};

QUILLON_TEST(TestChoices)
#include "tst_choices.moc"
