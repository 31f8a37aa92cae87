// The editing commands in the running editor: the built-in keys reach their commands from an
// editor and from the split editor, the clipboard commands act on the quick-search box when it
// has the focus, every rewrite undoes in one step, the pop-up menu, the toggles and the menus.
#include "app/edit_shell.h"
#include "app/navigation_shell.h"
#include "app/grammar_shell.h"
#include "app/insertion_shell.h"
#include "app/tag_command_shell.h"
#include "settings/default_keys.h"
#include "shell_fixture.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// Member order is construction order: grammar comes first because insertion and the tag commands
// take it by reference, and insertion is built before the tag commands that take it too.
struct Editing : Shell {
    GrammarShell grammar{*form, *shell};
    InsertionShell insertion{*form, *shell, grammar};
    TagCommandShell tags{*form, *shell, grammar, insertion};
    EditShell edit{*form, *shell};
    NavigationShell navigation{*form, *shell};

    // adjust lets a test change Settings before the window is built; the command surfaces are
    // built in the body, once all five shell members exist.
    explicit Editing(const std::function<void(Settings &)> &adjust = {}) : Shell(adjust)
    {
        edit.buildCommandSurfaces();
    }
    // Raw bytes of the editor's text, so comparisons see CR LF line ends exactly as stored.
    QByteArray text() { return editor()->text(); }
    // Shortcuts and focus only work in the active window; a failed QVERIFY here returns only from
    // activate, so the calling test goes on but is still reported as failed.
    void activate()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

// Walks submenus depth first, so a submenu's own caption comes just before the captions of its
// entries; separators add nothing.
QStringList captionsOf(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        captions << action->text();
        if (action->menu())
            captions << captionsOf(*action->menu());
    }
    return captions;
}

// One name per top-level entry: a submenu entry gives the submenu's objectName, any other action
// its own; submenus are not entered and separators are listed with whatever name they carry.
QStringList namesIn(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << (action->menu() ? action->menu()->objectName() : action->objectName());
    return names;
}

} // namespace

class TestEditShell : public QObject {
    Q_OBJECT
private:
    // One window for all rows of the key table: a split HTML document with text, a selection and
    // both undo and redo history. The keyed commands are cut off from their work, so that every
    // row meets the same state.
    std::unique_ptr<Editing> m_keys;

    // Built on the first call and reused by every key row and by helpPageShowsTheBuiltInKeys;
    // cleanupTestCase destroys it.
    Editing &keysWindow()
    {
        if (m_keys)
            return *m_keys;
        m_keys = std::make_unique<Editing>();
        Editing &e = *m_keys;
        // The CR LF line ends give the document a second row.
        e.open(QStringLiteral("keys.html"), "<p>one</p>\r\n<p>two</p>\r\n");
        // Inserting "a" and then "b" and undoing once leaves "a" in front of the text, with one
        // step to undo and one to redo, so both undo and redo stay enabled.
        e.editor()->replaceRange(0, 0, "a");
        e.editor()->replaceRange(0, 0, "b");
        e.editor()->undo();
        // Splitting creates the split editor that half of the rows type into.
        e.docs().BeginSplit();
        // A null receiver and slot drop every connection to triggered; the QSignalSpy each row
        // makes later still connects afresh.
        for (const DefaultKey &row : defaultKeys())
            if (QAction *action = e.action(row.command))
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        return e;
    }

private slots:
    // Closes the shared window once every row has run.
    void cleanupTestCase() { m_keys.reset(); }

    // Two rows per key table entry, one for each editor, named as "command key in target".
    void keyTableRowFiresOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("split");
        for (const DefaultKey &row : defaultKeys())
            for (bool split : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 in %3").arg(QString::fromLatin1(row.command),
                                                                          QString::fromLatin1(row.shortcut),
                                                                          split ? QStringLiteral("the split editor")
                                                                                : QStringLiteral("Editor1"))))
                    << QString::fromLatin1(row.command) << split;
    }
    void keyTableRowFiresOnce()
    {
        // An "Ambiguous shortcut" warning from Qt, printed when two enabled actions share the key
        // where it is pressed, fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        QFETCH(QString, command);
        QFETCH(bool, split);
        Editing &e = keysWindow();
        QAction *action = e.form->actions().find(command);
        // Commands in the key table that no shell has created yet are skipped rather than failed.
        if (!action)
            QSKIP("the command is not built yet");
        e.activate();
        TMDIChild *child = e.docs().activeChild();
        Editor *target = split ? child->splitEditor() : child->Editor1();
        QVERIFY(target);
        target->setFocus();
        // Focus arrives through window events, so it is polled for.
        QTRY_VERIFY(target->view()->hasFocus());
        // A three-character selection keeps the commands that need a selection enabled.
        target->setSelection(0, 3);
        QVERIFY2(action->isEnabled(), qPrintable(command));
        // The action must carry the table's key, so the key pressed below is the one the table
        // lists.
        QCOMPARE(action->shortcut(), keySequenceOf(defaultKeyOf(command)));

        QSignalSpy fired(action, &QAction::triggered);
        // Only the first combination is pressed; keyTableTextsAreKeysAndDistinct checks that every
        // entry has exactly one.
        const QKeyCombination key = action->shortcut()[0];
        QTest::keyClick(target->view(), key.key(), key.keyboardModifiers());
        // Zero means the key never reached the action from this editor; more than one would mean
        // it fired twice.
        QCOMPARE(fired.count(), 1);
    }

    // The help page's key table lists, for every built command with a key, the key it has.
    void helpPageShowsTheBuiltInKeys()
    {
        QFile page(QStringLiteral(QUILLON_FIXTURES "/../../src/update/shipped/help.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // Each key row is a tr with a data-action attribute and three plain text cells; capture 1
        // is the command and capture 2 the third cell, the key text.
        const QRegularExpression row(
            QStringLiteral("<tr data-action=\"(\\w+)\"><td>[^<]*</td><td>[^<]*</td><td>([^<]*)</td></tr>"));
        QHash<QString, QString> listed;
        for (const QRegularExpressionMatch &m : row.globalMatch(html))
            listed.insert(m.captured(1), m.captured(2));
        // Guards against the pattern matching nothing, which would let both loops pass vacuously.
        QVERIFY(!listed.isEmpty());
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            QVERIFY2(defaultKeyOf(it.key()) == it.value(), qPrintable(it.key()));
        Editing &e = keysWindow();
        // Every built command in the key table must have a row; commands not built yet need none.
        for (const DefaultKey &key : defaultKeys())
            if (e.form->actions().find(QString::fromLatin1(key.command)))
                QVERIFY2(listed.contains(QString::fromLatin1(key.command)), key.command);
    }

    void keyTableTextsAreKeysAndDistinct()
    {
        QSet<QKeySequence> seen;
        for (const DefaultKey &row : defaultKeys()) {
            // Each key text must parse to exactly one combination, and no two rows may share a
            // combination.
            const QKeySequence key = keySequenceOf(QString::fromLatin1(row.shortcut));
            QVERIFY2(key.count() == 1, row.command);
            QVERIFY2(!seen.contains(key), row.command);
            seen.insert(key);
        }
        // Spot checks of the short key names the table uses.
        QCOMPARE(keySequenceOf(QStringLiteral("Ins")), QKeySequence(Qt::Key_Insert));
        QCOMPARE(keySequenceOf(QStringLiteral("Shift+Ctrl+PgDn")), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_PageDown));
        QCOMPARE(keySequenceOf(QStringLiteral("Shift+Ctrl+BkSp")), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Backspace));
        QCOMPARE(keySequenceOf(QStringLiteral("Ctrl+-")), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    }

    void clipboardCommandsActOnTheQuickSearchBox()
    {
        Editing e;
        e.open(QStringLiteral("a.txt"), "editor text");
        e.editor()->setSelection(0, 6); // copy and cut are enabled
        e.activate();
        auto *box = e.form->findChild<QLineEdit *>(QStringLiteral("txtSearchValue"));
        QVERIFY(box);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Trace: "needle" is copied whole; cutting offset 0 to 3 leaves "dle" and puts "nee" on
        // the clipboard; end(false) moves the caret to the end without selecting, so pasting
        // appends and gives "dlenee".
        box->setText(QStringLiteral("needle"));

        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("needle"));
        box->setSelection(0, 3);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("dle"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("nee"));
        box->end(false);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("dlenee"));

        // The commands themselves (from a menu or the toolbar) go there too.
        box->setSelection(0, 3);
        // With "dle" selected, copy puts it on the clipboard, cut removes it, and two pastes at
        // offset 0 give "dle" + "dle" + "nee".
        e.action("actCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("dle"));
        e.action("actCut")->trigger();
        e.action("actPaste")->trigger();
        e.action("actPaste")->trigger();
        QCOMPARE(box->text(), QStringLiteral("dledlenee"));
        // The editor kept its own selection throughout, yet none of the commands touched its text.
        QCOMPARE(e.text(), QByteArray("editor text"));
    }

    void pastedLineEndsBecomeCrLf()
    {
        Editing e;
        e.open(QStringLiteral("a.txt"), "x");
        e.editor()->setCaretPosition(1);
        e.editor()->setFocus();
        // Both the bare LF and the bare CR in the pasted text become CR LF.
        QApplication::clipboard()->setText(QStringLiteral("a\nb\rc"));
        e.action("actPaste")->trigger();
        QCOMPARE(e.text(), QByteArray("xa\r\nb\r\nc"));
        // A single undo removes the whole paste.
        e.action("actUndo")->trigger();
        QCOMPARE(e.text(), QByteArray("x"));
    }

    void oneUndoRestoresTheText_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("after");
        // A length of 0 means no selection, and the command then works on the whole text.
        QTest::addColumn<QByteArray>("selected"); // what stays selected afterwards
        const QByteArray text(" b \r\n\ta  \r\nc\r\n");
        QTest::newRow("trim both, whole text") << QStringLiteral("actTrimBoth") << text << 0 << 0 << QByteArray("b\r\na\r\nc\r\n") << QByteArray();
        // The selection covers offsets 0 to 6, ending after "a" on the second row; both rows
        // touched lose their leading blanks and the selection is kept over the rewritten text.
        QTest::newRow("trim left, selection ends mid-line") << QStringLiteral("actTrimLeft") << text << 0 << 7 << QByteArray("b \r\na  \r\nc\r\n") << QByteArray("b \r\na");
        QTest::newRow("trim right") << QStringLiteral("actTrimRight") << text << 0 << 0 << QByteArray(" b\r\n\ta\r\nc\r\n") << QByteArray();
        // Each tab becomes as many blanks as the tab width, not padding to the next stop: "a\tb"
        // gives four blanks after a.
        QTest::newRow("tab to blanks at width 4") << QStringLiteral("actTabToSpace") << QByteArray("a\tb") << 0 << 0 << QByteArray("a    b") << QByteArray();
        // Only the run of four blanks inside the six-byte selection becomes a tab; the run after y
        // stays.
        QTest::newRow("blanks to tab, selection") << QStringLiteral("actSpaceToTab") << QByteArray("x    y    z") << 0 << 6 << QByteArray("x\ty    z") << QByteArray("x\ty");
        QTest::newRow("line ends removed") << QStringLiteral("actDeleteCRLF") << text << 0 << 0 << QByteArray(" b \ta  c") << QByteArray();
        // The selection runs from the line end after "c" to the "a" on the third row; all three
        // rows it touches are sorted, and the selection then spans them without the last line end.
        QTest::newRow("line sort") << QStringLiteral("actLineSort") << QByteArray("c\r\nb\r\na\r\n") << 1 << 6 << QByteArray("a\r\nb\r\nc\r\n") << QByteArray("a\r\nb\r\nc");
        // Offset 3 is on the second row, which goes together with its line end.
        QTest::newRow("line delete") << QStringLiteral("actLineDelete") << QByteArray("1\r\n2\r\n3") << 3 << 0 << QByteArray("1\r\n3") << QByteArray();
        QTest::newRow("delete the selection") << QStringLiteral("actDelete") << QByteArray("abcdef") << 1 << 2 << QByteArray("adef") << QByteArray();
        QTest::newRow("cut") << QStringLiteral("actCut") << QByteArray("abcdef") << 2 << 3 << QByteArray("abf") << QByteArray();
    }
    void oneUndoRestoresTheText()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, selected);
        Editing e;
        e.open(QStringLiteral("a.txt"), text);
        Editor *editor = e.editor();
        // Tab width 4 is what the two tab conversion rows expect.
        editor->view()->setTabWidth(4);
        editor->setCaretPosition(start);
        editor->setSelection(start, length);
        e.form->actions().find(command)->trigger();
        QCOMPARE(e.text(), after);
        QCOMPARE(editor->selectedText(), selected);
        e.action("actUndo")->trigger();
        QCOMPARE(e.text(), text);
    }

    void lineCommands()
    {
        Editing e;
        e.open(QStringLiteral("a.txt"), "one\r\ntwo\r\nthree");
        // Each pushed text is the answer to the next prompt.
        e.prompter.pushText(QStringLiteral("2"));
        e.action("actLineJump")->trigger();
        QCOMPARE(e.prompter.askedTexts().last().caption, QStringLiteral("指定行へ移動"));
        // Rows are counted from 0 here, so line "2" is row 1.
        QCOMPARE(e.editor()->caretRow(), 1);
        QVERIFY(e.panel(1).startsWith(QStringLiteral("2")));
        // A line past the end moves the caret to the last row, row 2.
        e.prompter.pushText(QStringLiteral("99"));
        e.action("actLineJump")->trigger();
        QCOMPARE(e.editor()->caretRow(), 2);

        e.prompter.pushText(QStringLiteral("2"));
        e.action("actLineSelect")->trigger();
        // Selecting a line includes its line end.
        QCOMPARE(e.editor()->selectedText(), QByteArray("two\r\n"));
        e.prompter.pushText(QStringLiteral("4"));
        e.action("actLineSelect")->trigger();
        QCOMPARE(e.prompter.asked().last().text, QStringLiteral("行数は、3行までです。"));

        // Sorting needs a selection of more than one line, and changes nothing otherwise.
        e.editor()->setSelection(0, 0);
        e.action("actLineSort")->trigger();
        QCOMPARE(e.prompter.asked().last().text, QStringLiteral("文字列が選択されていません。"));
        // Five bytes cover "one" and its CR LF, ending at the start of row 2, which still counts
        // as one row.
        e.editor()->setSelection(0, 5); // ends at the start of the second row
        e.action("actLineSort")->trigger();
        QCOMPARE(e.prompter.asked().last().text, QStringLiteral("行が複数行選択されていなければソートされません。"));
        QCOMPARE(e.text(), QByteArray("one\r\ntwo\r\nthree"));

        // Select all twice leaves nothing selected.
        e.action("actSelectAll")->trigger();
        QCOMPARE(e.editor()->selectedText(), e.text());
        // The second select all, made while everything is already selected, clears the selection.
        e.action("actSelectAll")->trigger();
        QVERIFY(!e.editor()->hasSelection());
    }

    void newDocumentsFromTheActiveOne()
    {
        Editing e;
        e.open(QStringLiteral("page.html"), "<html><head><title>T</title></head><body>\r\n<p>x</p>\r\n</body></html>");
        const TMDIChild *source = e.docs().activeChild();
        e.action("actNewwithcurrentheader")->trigger();
        const TMDIChild *made = e.docs().activeChild();
        QVERIFY(made != source);
        QVERIFY(made->isNew());
        QCOMPARE(made->fileType, QStringLiteral("html"));
        // The new document keeps the source's file type, Tag and line end code.
        QCOMPARE(made->Tag, source->Tag);
        QCOMPARE(made->lineEndCode, source->lineEndCode);
        // The head and the body tags are kept while the body's content and the title text are
        // dropped, and the CR LF line ends stay.
        QCOMPARE(e.text(), QByteArray("<html><head><title></title></head><body>\r\n</body></html>"));

        e.open(QStringLiteral("plain.txt"), "no body here");
        e.action("actNewwithcurrentheader")->trigger();
        QCOMPARE(e.prompter.asked().last().text,
                 QStringLiteral("body要素が見つからないか、閉じられていないため正確に取得できませんでした。空白で挿入します。"));
        // Without a body element the message is shown and the new document starts empty, typed as
        // text.
        QCOMPARE(e.text(), QByteArray());
        QCOMPARE(e.docs().activeChild()->fileType, QStringLiteral("text"));

        e.open(QStringLiteral("copy.txt"), "whole\r\ntext");
        // Copies the whole text of the active page into a new document.
        e.action("actCopyCurrentPage")->trigger();
        QVERIFY(e.docs().activeChild()->isNew());
        QCOMPARE(e.text(), QByteArray("whole\r\ntext"));
    }

    void popupMenuOnEveryEditor()
    {
        Editing e;
        e.open(QStringLiteral("a.html"));
        e.docs().BeginSplit();
        const TMDIChild *child = e.docs().activeChild();
        for (const Editor *editor : {child->Editor1(), child->splitEditor()})
            QCOMPARE(editor->view()->contextMenuPolicy(), Qt::CustomContextMenu);
        const QStringList captions = captionsOf(*e.edit.TBPop());
        QVERIFY(captions.contains(QStringLiteral("元に戻す(&U)")));
        QVERIFY(captions.contains(QStringLiteral("ﾀﾌﾞ文字 →　空白文字(&S)")));
        // Every caption, submenu entries included, must contain at least one character beyond
        // ASCII.
        for (const QString &caption : captions)
            QVERIFY2(std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.unicode() > 0x7F; }), qPrintable(caption));
        // Submenus without a built command are left out; separators never stand first or last.
        for (const QAction *action : e.edit.TBPop()->actions())
            if (action->menu())
                QVERIFY(!action->menu()->isEmpty());
        QVERIFY(!e.edit.TBPop()->actions().first()->isSeparator());
        QVERIFY(!e.edit.TBPop()->actions().last()->isSeparator());

        // Emitting the split editor's request signal directly stands for a right click.
        emit child->splitEditor()->view()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(e.edit.TBPop()->isVisible());
        e.edit.TBPop()->close();

        // With drag copy on, both editors show no context menu at all.
        Editing dragCopy([](Settings &s) { s.chkDragCopy = true; });
        dragCopy.open(QStringLiteral("b.html"));
        dragCopy.docs().BeginSplit();
        const TMDIChild *other = dragCopy.docs().activeChild();
        for (const Editor *editor : {other->Editor1(), other->splitEditor()})
            QCOMPARE(editor->view()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void togglesReachEveryEditorAndMainIni()
    {
        // updWrapByte sets the column the fixed-width wrap command uses and names in its caption.
        Editing e([](Settings &s) { s.updWrapByte = 72; });
        e.open(QStringLiteral("a.txt"));
        QVERIFY(e.action("actAutoIndent")->isChecked());
        QVERIFY(e.editor()->autoIndent());
        e.action("actAutoIndent")->trigger();
        QVERIFY(!e.editor()->autoIndent());
        // A split made after the toggle starts with auto indent already off.
        e.docs().BeginSplit();
        QVERIFY(!e.docs().activeChild()->splitEditor()->autoIndent());

        e.action("actWordWrap2")->trigger();
        QCOMPARE(e.action("actWordWrap2")->text(), QStringLiteral("72文字で折り返す(&V)"));
        QCOMPARE(e.editor()->wrapMode(), Editor::WrapMode::FixedWidth);
        QCOMPARE(e.editor()->wrapColumns(), 72);
        // Choosing window-edge wrap unchecks fixed-width wrap; choosing it again turns wrapping
        // off.
        e.action("actWordWrap1")->trigger();
        QVERIFY(!e.action("actWordWrap2")->isChecked());
        QCOMPARE(e.editor()->wrapMode(), Editor::WrapMode::WindowEdge);
        QCOMPARE(e.docs().activeChild()->splitEditor()->wrapMode(), Editor::WrapMode::WindowEdge);
        e.action("actWordWrap1")->trigger();
        QCOMPARE(e.editor()->wrapMode(), Editor::WrapMode::None);

        e.action("actOverWrite")->trigger();
        QVERIFY(e.editor()->overwriteMode());
        QVERIFY(e.docs().activeChild()->splitEditor()->overwriteMode());

        auto *toolbar = e.form->findChild<QToolBar *>(QStringLiteral("tbtEdit"));
        QVERIFY(toolbar && toolbar->isVisible());
        QCOMPARE(toolbar->actions().first()->objectName(), QStringLiteral("actUndo"));
        e.action("actShowtbtEdit")->trigger();
        QVERIFY(!toolbar->isVisible());
        // Showing or hiding the toolbar by other means keeps the command's check mark in step.
        toolbar->show(); // the toolbars' own menu shows it again
        QVERIFY(e.action("actShowtbtEdit")->isChecked());
        toolbar->hide();
        QVERIFY(!e.action("actShowtbtEdit")->isChecked());

        // The default passed is true, so reading false proves false was stored.
        const PropertyStore &props = e.form->mainProps();
        QCOMPARE(props.boolean("actAutoIndent", "Checked", true), false);
        // actWordWrap1 was triggered twice, so it ends unchecked.
        QCOMPARE(props.boolean("actWordWrap1", "Checked", true), false);
        QCOMPARE(props.boolean("actWordWrap2", "Checked", true), false);
        QCOMPARE(props.boolean("actShowtbtEdit", "Checked", true), false);
    }

    void menusHoldTheCommands()
    {
        Editing e;
        const QStringList edit = namesIn(*e.form->menu(QStringLiteral("mnuEdit")));
        for (const char *name : {"actUndo", "actPaste", "actSelectAll", "actTrimBoth", "actDeleteCRLF", "actAutoIndent", "actKeepSelect"})
            QVERIFY2(edit.contains(QString::fromLatin1(name)), name);
        QVERIFY(namesIn(*e.form->menu(QStringLiteral("mnuSearch"))).contains(QStringLiteral("actLineJump")));
        const QStringList view = namesIn(*e.form->menu(QStringLiteral("mnuView")));
        for (const char *name : {"actWordWrap1", "actEditorSplitter", "mnuToolBar", "actShowStatusBar", "mnuTabStyle"})
            QVERIFY2(view.contains(QString::fromLatin1(name)), name);
        // The tab style submenu lives under View, not under Window.
        QVERIFY(!namesIn(*e.form->menu(QStringLiteral("mnuWindow"))).contains(QStringLiteral("mnuTabStyle")));
        const QStringList file = namesIn(*e.form->menu(QStringLiteral("mnuFile")));
        // File menu order: copying the page comes before Exit, and the header-based new document
        // comes after New.
        QVERIFY(file.indexOf(QStringLiteral("actCopyCurrentPage")) < file.indexOf(QStringLiteral("actExit")));
        QVERIFY(file.indexOf(QStringLiteral("actNewwithcurrentheader")) > file.indexOf(QStringLiteral("actNew")));
    }
};

QUILLON_TEST(TestEditShell)
#include "tst_edit_shell.moc"
