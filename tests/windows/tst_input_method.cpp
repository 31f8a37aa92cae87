// Text committed by an input method into a real document window, in a small and a large page:
// the bytes arrive intact at the caret and the size panel follows them.
#include "windows/document_windows.h"
#include "windows/status_view.h"
#include "editor/display_width.h"

#include <Qsci/qsciscintilla.h>

#include <QInputMethodEvent>
#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;

class TestInputMethod : public QObject {
    Q_OBJECT
private slots:
    void commitArrivesIntact_data()
    {
        QTest::addColumn<int>("pageBytes");
        QTest::addColumn<QString>("commit");
        QTest::newRow("small page") << 10 * 1024 << QStringLiteral("日本語");
        QTest::newRow("large page") << 8 * 1024 * 1024 << QStringLiteral("日本語");
        QTest::newRow("large page, surrogate pair and half-width kana")
            << 8 * 1024 * 1024 << QStringLiteral("𠮷野家ｶﾅ");
    }
    void commitArrivesIntact()
    {
        QFETCH(int, pageBytes);
        QFETCH(QString, commit);
        testing::Shell shell([](Settings &s) { s.chkViewBytes = true; });
        QByteArray page;
        const QByteArray row("<p>吾輩は猫である。ASCII 0123456789</p>\r\n");
        while (page.size() < pageBytes)
            page += row;
        shell.open(QStringLiteral("page.html"), page);
        Editor *editor = shell.editor();
        QCOMPARE(editor->length(), page.size());
        editor->setCaretPosition(editor->length());
        QsciScintilla *view = editor->view();
        view->setFocus();

        // The composition first, then the commit that replaces it.
        QInputMethodEvent preedit(QStringLiteral("にほんご"), {});
        QApplication::sendEvent(view, &preedit);
        QInputMethodEvent done;
        done.setCommitString(commit);
        QApplication::sendEvent(view, &done);

        const QByteArray added = commit.toUtf8();
        QCOMPARE(editor->length(), page.size() + added.size());
        QCOMPARE(editor->textRange(page.size(), added.size()), added);
        QCOMPARE(editor->textRange(0, 64), page.first(64));
        QCOMPARE(editor->caretPosition(), editor->length());
        const QByteArray all = page + added;
        // The panel follows on the control's next update notice, not inside the key event.
        QTRY_COMPARE(shell.panel(2), sizePanelText(qint64(displayWidth({all.constData(), std::size_t(all.size())})), 0,
                                               false));
    }
};

QUILLON_TEST(TestInputMethod)
#include "tst_input_method.moc"
