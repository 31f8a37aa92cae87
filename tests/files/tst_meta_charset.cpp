// An HTML page's <meta charset> follows the encoding it is saved in.
#include "app/document_shell.h"
#include "editor/editor.h"
#include "files/meta_charset.h"
#include "windows/mdi_child.h"

#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

// Each row gives a page, a charset to save in, and the page expected after the edit, or an empty
// array when no edit is expected.
class TestMetaCharset : public QObject {
    Q_OBJECT
private slots:
    void follow_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("expected");   // empty: left alone
        QTest::newRow("double quotes") << QByteArray("<head><meta charset=\"Shift_JIS\"><title>t</title>") << "UTF-8"
                                       << QByteArray("<head><meta charset=\"UTF-8\"><title>t</title>");
        QTest::newRow("single quotes, upper case") << QByteArray("<HEAD><META CHARSET='euc-jp'>") << "Shift_JIS"
                                                   << QByteArray("<HEAD><META CHARSET='Shift_JIS'>");
        QTest::newRow("unquoted, blanks around =") << QByteArray("<meta charset = utf-8 >") << "EUC-JP"
                                                   << QByteArray("<meta charset = EUC-JP >");
        // The charset= inside another attribute's quoted value is skipped; only the real charset
        // attribute is changed.
        QTest::newRow("after other attributes") << QByteArray("<meta data-x=\"charset=a\" charset=\"a\">") << "UTF-8"
                                                << QByteArray("<meta data-x=\"charset=a\" charset=\"UTF-8\">");
        // A charset that differs only in letter case counts as the same, so no edit is made.
        QTest::newRow("same charset in another case") << QByteArray("<meta charset=\"utf-8\">") << "UTF-8" << QByteArray();
        QTest::newRow("the http-equiv form stays")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">") << "UTF-8" << QByteArray();
        // After the body tag a meta tag is page text, and inside a comment it is ignored, so
        // neither is edited.
        QTest::newRow("in the body it is text") << QByteArray("<body><meta charset=\"a\">") << "UTF-8" << QByteArray();
        QTest::newRow("in a comment") << QByteArray("<!-- <meta charset=\"a\"> --><title>") << "UTF-8" << QByteArray();
        QTest::newRow("metadata is not meta") << QByteArray("<metadata charset=\"a\">") << "UTF-8" << QByteArray();
        // An opening quote with no closing quote gives no edit, since no end of the value is
        // found.
        QTest::newRow("unclosed quote") << QByteArray("<meta charset=\"a") << "UTF-8" << QByteArray();
    }
    void follow()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, charset);
        QFETCH(QByteArray, expected);
        // The result is an optional edit holding a start, a length and a replacement value,
        // checked only by applying it to the page.
        const auto edit = followMetaCharset(page, charset);
        QCOMPARE(edit.has_value(), !expected.isEmpty());
        if (edit)
            QCOMPARE(QByteArray(page).replace(edit->start, edit->length, edit->value), expected);
    }

    // Saved as UTF-8, a Shift_JIS page names UTF-8 in the file and in the editor, which stays saved.
    void savingInAnotherEncoding()
    {
        Shell s;
        // The page is stored in Shift_JIS bytes, while the editor holds text as UTF-8, so the
        // title's bytes must reach the editor in converted form.
        const QByteArray sjis = "<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n\t<meta charset=\"Shift_JIS\">\r\n\t<title>\x82\xa0</title>\r\n"
                                "</head>\r\n<body>\r\n</body>\r\n</html>\r\n";
        const QString path = s.write(QStringLiteral("page.html"), sjis);
        s.docs().CreateMDIChild(path);
        QVERIFY(s.editor()->text().contains("\xe3\x81\x82"));
        // With nothing selected, this inserts x at the caret, which marks the document modified so
        // the save writes it.
        s.editor()->replaceSelection("x");
        s.shell->encodingChoices().setSaveEncoding(SaveEncodingChoice::Utf8N);
        QVERIFY(s.files().actSave());
        const QByteArray saved = readAll(path);
        // The saved file holds the new charset and the title in UTF-8; the message shows the saved
        // bytes when the check fails.
        QVERIFY2(saved.contains("<meta charset=\"UTF-8\">"), saved.constData());
        QVERIFY(saved.contains("<title>\xe3\x81\x82</title>"));
        QVERIFY(s.editor()->text().contains("<meta charset=\"UTF-8\">"));
        // The meta edit is made in the editor as well, yet the document counts as saved and its
        // text matches the file byte for byte.
        QVERIFY(!s.editor()->isModified());
        QCOMPARE(s.editor()->text(), saved);
    }
};

QUILLON_TEST(TestMetaCharset)
#include "tst_meta_charset.moc"
