// What the main window shows of the active document's state: read-only documents, and the save
// command after every kind of switch between documents.
#include "windows/document_windows.h"

#include <Qsci/qsciscintilla.h>

#include <QMdiArea>
#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;

class TestDocumentState : public QObject {
    Q_OBJECT
private slots:
    void readOnlyDocumentSaysSo()
    {
        testing::Shell s;
        // Opening a second document first lets the test check that the read-only mark stays on its
        // own tab, and gives the document switch below a place to go.
        const DocId other = s.open(QStringLiteral("other.html"));
        const DocId doc = s.open(QStringLiteral("locked.html"), "<p>keep</p>\r\n");
        s.docs().setReadOnly(doc, true);
        QVERIFY(s.tabs().hasReadOnlyMark(doc));
        QVERIFY(!s.tabs().hasReadOnlyMark(other));
        // The caption stays the file name: the mark sits beside it.
        QCOMPARE(s.tabs().tabText(s.tabs().indexOf(doc)), QStringLiteral("locked.html"));
        // Panel 3 carries the document's state; the same panel shows the modified and unmodified
        // labels later in this file.
        QCOMPARE(s.panel(3), QStringLiteral("読み取り専用"));

        // A keystroke is refused and leaves a note, in the split view too.
        const QByteArray before = s.editor()->text();
        s.notes.FTPNews(QString());
        // The key goes to the view widget that handles keystrokes, and the text is then compared
        // byte for byte with the copy taken before it.
        QTest::keyClick(s.editor()->view(), Qt::Key_A);
        QCOMPARE(s.editor()->text(), before);
        QCOMPARE(s.notes.text(), QStringLiteral("読み取り専用のファイルです。編集できません"));
        // BeginSplit(false) on the active child returns a second Editor, which must refuse a
        // Delete key as well and leave the same bytes.
        Editor *split = s.docs().activeChild()->BeginSplit(false);
        QVERIFY(split);
        s.notes.FTPNews(QString());
        QTest::keyClick(split->view(), Qt::Key_Delete);
        QCOMPARE(split->text(), before);
        QCOMPARE(s.notes.text(), QStringLiteral("読み取り専用のファイルです。編集できません"));

        // Switching away and back shows each document's own state.
        s.docs().focus(other);
        // The other document was neither locked nor edited, so panel 3 switches to its unmodified
        // label.
        QCOMPARE(s.panel(3), QStringLiteral("変更なし"));
        s.docs().focus(doc);
        QCOMPARE(s.panel(3), QStringLiteral("読み取り専用"));

        // Because the refused keys left the text unchanged, clearing the flag leaves the document
        // unmodified, not modified.
        s.docs().setReadOnly(doc, false);
        QVERIFY(!s.tabs().hasReadOnlyMark(doc));
        QCOMPARE(s.panel(3), QStringLiteral("変更なし"));
    }

    // Each row names one route for switching documents; the lambda in the test maps the string to
    // that route, and any string it doesn't match falls through to window activation.
    void commandsFollowTheActiveDocument_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tab selection") << QStringLiteral("tab");
        QTest::newRow("focus") << QStringLiteral("focus");
        QTest::newRow("second start's hand-over") << QStringLiteral("handover");
        QTest::newRow("window activation") << QStringLiteral("window");
    }
    void commandsFollowTheActiveDocument()
    {
        QFETCH(QString, how);
        testing::Shell s;
        const DocId edited = s.open(QStringLiteral("edited.html"));
        s.edit("<p>changed</p>\r\n");
        const DocId clean = s.open(QStringLiteral("clean.css"), "p { color: red }\r\n");
        // QTRY_COMPARE keeps processing events until the active document matches, so a route whose
        // effect arrives later through the event loop, such as openLater, still passes.
        const auto switchTo = [&](DocId doc) {
            if (how == QLatin1String("tab")) {
                s.tabs().setCurrentIndex(s.tabs().indexOf(doc));
            } else if (how == QLatin1String("focus")) {
                s.docs().focus(doc);
            } else if (how == QLatin1String("handover")) {
                s.form->openLater(s.docs().name(doc));
            } else {
                s.form->mdiArea().setActiveSubWindow(s.docs().child(doc));
            }
            QTRY_COMPARE(s.docs().activeDocument(), doc);
        };
        // A second round checks a switch back to a document that has already been shown, not only
        // the first arrival.
        for (int round = 0; round < 2; ++round) {
            switchTo(edited);
            // The save action and panel 3 must both follow the active document: enabled and
            // modified for the edited one, disabled and unmodified for the clean one.
            QVERIFY(s.action("actSave")->isEnabled());
            QCOMPARE(s.panel(3), QStringLiteral("変更あり"));
            switchTo(clean);
            QVERIFY(!s.action("actSave")->isEnabled());
            QCOMPARE(s.panel(3), QStringLiteral("変更なし"));
        }
    }
};

QUILLON_TEST(TestDocumentState)
#include "tst_document_state.moc"
