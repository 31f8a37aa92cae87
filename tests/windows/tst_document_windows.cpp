// Document windows, the file tab bar and the status panels on real editors in a real main window.
#include "app/document_shell.h"
#include "windows/file_tab_bar.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "windows/status_panels.h"
#include "editor/editor.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <Qsci/qsciscintilla.h>

#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;

namespace {

// The shared main window, with double clicks on tabs closing documents.
struct Shell : testing::Shell {
    // The lambda adjusts Settings when the shell is built; doubleClickRule later turns
    // chkDblClickClose off and on again to test both values.
    Shell() : testing::Shell([](Settings &s) { s.chkDblClickClose = true; }) {}

    // The open-file list, the tabs and the windows correspond one to one, in tab order.
    bool inStep()
    {
        // List order must equal tab order exactly, but windows are only counted, because dragging
        // a tab reorders the list while the windows stay in place.
        const QList<DocId> list = docs().documents();
        if (tabs().documents() != list || form->mdiArea().subWindowList().size() != list.size())
            return false;
        for (int i = 0; i < list.size(); ++i) {
            TMDIChild *c = docs().child(list.at(i));
            // At each position, the tooltip must be the child's full path and the caption only its
            // file name; a listed id with no child also fails.
            if (!c || tabs().tabToolTip(i) != c->path() || tabs().tabText(i) != QFileInfo(c->path()).fileName())
                return false;
        }
        return true;
    }
};

} // namespace

class TestDocumentWindows : public QObject {
    Q_OBJECT
private slots:
    void listTabsAndWindowsStayInStep()
    {
        Shell s;
        // Documents join the list in opening order, and the one opened last becomes active.
        const DocId a = s.open(QStringLiteral("a.html"));
        const DocId b = s.open(QStringLiteral("b.css"), "p { color: red }\r\n");
        const DocId c = s.open(QStringLiteral("c.pl"), "print 1;\r\n");
        QVERIFY(s.inStep());
        QCOMPARE(s.docs().documents(), (QList<DocId>{a, b, c}));
        QCOMPARE(s.docs().activeDocument(), c);

        // Selecting a tab activates its window, not only the tab.
        s.tabs().setCurrentIndex(0);
        QCOMPARE(s.docs().activeDocument(), a);

        // A drag moves the tab; the list entry moves with it, the windows stay where they are.
        s.tabs().moveTab(0, 2);
        QCOMPARE(s.docs().documents(), (QList<DocId>{b, c, a}));
        QVERIFY(s.inStep());
        QCOMPARE(s.docs().activeDocument(), a);

        // Swapping the right-clicked tab keeps the active tab active; nothing happens at the ends.
        s.tabs().setMenuDocument(b);
        // b sits at index 0, so moving it left does nothing; moving it right swaps it with c,
        // giving c, b, a, while the active a stays at index 2.
        s.action("actTabLeft")->trigger();
        QCOMPARE(s.docs().documents(), (QList<DocId>{b, c, a}));
        s.action("actTabRight")->trigger();
        QCOMPARE(s.docs().documents(), (QList<DocId>{c, b, a}));
        QCOMPARE(s.tabs().currentIndex(), 2);
        QCOMPARE(s.docs().activeDocument(), a);
        QVERIFY(s.inStep());

        // Focus moves through the list order and wraps round.
        s.action("actTabMoveRight")->trigger();
        QCOMPARE(s.docs().activeDocument(), c);
        s.action("actTabMoveLeft")->trigger();
        QCOMPARE(s.docs().activeDocument(), a);

        // MDIWindowClose takes the document's name, not its DocId.
        s.docs().MDIWindowClose(s.docs().name(b));
        QCOMPARE(s.docs().documents(), (QList<DocId>{c, a}));
        QVERIFY(s.inStep());
    }

    void identityIsTheCanonicalPath()
    {
        Shell s;
        // The file name contains " >> [ CSS ]", as the name of a new document does, yet the file
        // is typed html by its extension and is not marked new.
        const QString real = s.write(QStringLiteral("site/x >> [ CSS ].html"), "<p>real</p>\r\n");
        const QString link = s.dir.path() + QStringLiteral("/link.html");
        // The second FileOpen goes through this link, so the document's identity has to be the
        // resolved path and not the string that was passed.
        QVERIFY(QFile::link(real, link));

        s.shell->opener().FileOpen(real);
        QCOMPARE(s.docs().documents().size(), 1);
        const DocId doc = s.docs().documents().first();
        // An ordinary file: named by its path, typed by its extension, saved under its own name.
        QVERIFY(!s.docs().isNew(doc));
        QCOMPARE(s.docs().name(doc), real);
        QCOMPARE(s.docs().child(doc)->fileType, QStringLiteral("html"));
        QCOMPARE(s.panel(4), QStringLiteral("HTML"));

        // The same file through a link is not opened twice.
        s.shell->opener().FileOpen(link);
        QCOMPARE(s.docs().documents().size(), 1);
        // find also accepts the link path and returns the existing id.
        QCOMPARE(s.docs().find(link), doc);

        // A new document is found by its name and carries the flag.
        const DocId fresh = s.docs().CreateNewDocument(QStringLiteral("HTML"));
        QVERIFY(s.docs().isNew(fresh));
        QCOMPARE(s.docs().name(fresh), QStringLiteral("Nontitle1 >> [ HTML ]"));
        QCOMPARE(s.docs().find(QStringLiteral("Nontitle1 >> [ HTML ]")), fresh);
    }

    void sameNameInTwoFolders()
    {
        Shell s;
        const DocId one = s.open(QStringLiteral("one/index.html"));
        const DocId two = s.open(QStringLiteral("two/index.html"));
        // Both captions read index.html; only the tooltips, which hold full paths, tell the tabs
        // apart, and selection goes by tab position.
        QCOMPARE(s.tabs().tabText(0), s.tabs().tabText(1));
        QVERIFY(s.tabs().tabToolTip(0).endsWith(QStringLiteral("/one/index.html")));
        QVERIFY(s.tabs().tabToolTip(1).endsWith(QStringLiteral("/two/index.html")));
        s.tabs().setCurrentIndex(0);
        QCOMPARE(s.docs().activeDocument(), one);
        s.tabs().setCurrentIndex(1);
        QCOMPARE(s.docs().activeDocument(), two);
    }

    void actionLevelsFollowTheActiveDocument()
    {
        Shell s;
        // The variable names pair these actions with tags 0, 1 and 2; actTestAlways is added with
        // 99 and must stay enabled at every level checked here.
        QAction *tag0 = s.action("actWindowCascade");
        QAction *tag1 = s.action("actWindowClose");
        QAction *tag2 = s.action("actMDI_HTML");
        QAction *always = s.form->actions().add(QStringLiteral("actTestAlways"), QStringLiteral("x"), 99);
        QWidget *search = s.form->findChild<QWidget *>(QStringLiteral("txtSearchValue"));
        // At level 0, with no document open, only tag 0 and the added action are enabled, and the
        // search box is disabled.
        QVERIFY(tag0->isEnabled() && !tag1->isEnabled() && !tag2->isEnabled() && always->isEnabled());
        QVERIFY(!search->isEnabled());

        const DocId text = s.open(QStringLiteral("notes.txt"), "plain\r\n");
        // A plain text document gives level 1, which enables tag 1 but still hides the HTML tab
        // and leaves tag 2 off.
        QCOMPARE(s.form->actions().level(), 1);
        QVERIFY(tag1->isEnabled() && !tag2->isEnabled() && search->isEnabled());
        QVERIFY(!s.docs().child(text)->tabHTML()->isVisible());
        // (A maximised document window adds " - [path]", as MDI frames do.)
        QCOMPARE(s.form->windowTitle().section(QStringLiteral(" - ["), 0, 0), QStringLiteral("Quillon"));

        const DocId html = s.open(QStringLiteral("page.html"));
        // An HTML document raises the level to 2, enabling tag 2 and showing the HTML tag menu.
        QCOMPARE(s.form->actions().level(), 2);
        QVERIFY(tag2->isEnabled());
        QVERIFY(s.form->menu(QStringLiteral("mnuHTMLTag"))->menuAction()->isVisible());
        QVERIFY(s.docs().child(html)->tabHTML()->isVisible());
        // No lint program is configured here, so the check button stays hidden.
        TMDIChild *page = s.docs().child(html);
        QVERIFY(!page->isBarItemVisible(page->button("btnlint")));
        QCOMPARE(page->button("btnHTMLMode")->text(), QStringLiteral("HTML編集"));

        // The preview sheet: level 3 keeps Tag 0 and the preview commands, nothing else.
        TMDIChild *c = s.docs().child(html);
        // The preview sheet is shown first and EditorMode then recomputes the level, which gives
        // 3.
        c->showPreviewSheet(true);
        s.docs().EditorMode();
        QCOMPARE(s.form->actions().level(), 3);
        QVERIFY(tag0->isEnabled() && !tag1->isEnabled() && tag2->isEnabled() && always->isEnabled());
        // On the preview sheet, panel 1 is empty and panel 2 holds a cross mark instead of a size.
        QVERIFY(s.panel(1).isEmpty());
        QVERIFY(s.panel(2).contains(u'×'));

        // Back to the text document: its own level, no HTML menus.
        s.docs().focus(text);
        // Focusing the text document recomputes the level from that document, which drops it back
        // to 1.
        QCOMPARE(s.form->actions().level(), 1);
        QVERIFY(!s.form->menu(QStringLiteral("mnuHTMLTag"))->menuAction()->isVisible());
    }

    void previewNameIsFoundUnderItsPlainPath()
    {
        Shell s;
        const DocId doc = s.open(QStringLiteral("p.html"));
        const QString path = s.docs().name(doc);
        s.open(QStringLiteral("q.html"));
        TMDIChild *c = s.docs().child(doc);
        c->showPreviewSheet(true);
        // While the preview shows, the window title gains a leading *, but MDIFocus and
        // GetMDINumber still find the document by its plain path, at index 0; an unknown path
        // gives -1.
        QCOMPARE(c->windowTitle(), u'*' + path);
        QVERIFY(s.docs().MDIFocus(path));
        QCOMPARE(s.docs().activeDocument(), doc);
        QCOMPARE(s.docs().GetMDINumber(path), 0);
        QCOMPARE(s.docs().GetMDINumber(QStringLiteral("/nowhere.html")), -1);
        // With the preview sheet in front, MDICheck is false and AEd yields no editor.
        QVERIFY(!s.docs().MDICheck());
        QVERIFY(!s.docs().AEd());

        // Only a preview file the program made is deleted; a user's file of the same name stays.
        const QString preview = s.docs().previewFiles().nameFor(path, false);
        s.write(QStringLiteral("____.html"), "user's own");
        // The window is closed by its starred title, which leaves only q.html open.
        QVERIFY(s.docs().MDIWindowClose(u'*' + path));
        QVERIFY(QFile::exists(preview));
        QCOMPARE(s.docs().documents().size(), 1);

        const DocId other = s.docs().documents().first();
        s.docs().previewFiles().noteCreated(preview);
        s.docs().close(other);
        QVERIFY(!QFile::exists(preview));
    }

    void closingTheLastDocumentReturnsToLevelZero()
    {
        Shell s;
        s.open(QStringLiteral("a.html"));
        // Panels 1 and 3 hold text before the close, so their emptiness afterwards shows that the
        // close cleared them.
        QCOMPARE(s.panel(3), QStringLiteral("変更なし"));
        QVERIFY(!s.panel(1).isEmpty());
        s.action("actWindowClose")->trigger();
        QVERIFY(s.docs().documents().isEmpty());
        QCOMPARE(s.tabs().count(), 0);
        QCOMPARE(s.form->actions().level(), 0);
        QCOMPARE(s.form->windowTitle(), QStringLiteral("Quillon"));
        // This covers panels 0 through 7 inclusive, and QVERIFY2 reports which index failed.
        for (int i = 0; i <= 7; ++i)
            QVERIFY2(s.panel(i).isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(!s.form->menu(QStringLiteral("mnuHTMLTag"))->menuAction()->isVisible());
    }

    void closeQuestionAndSaving()
    {
        Shell s;
        const DocId doc = s.open(QStringLiteral("m.html"));
        const QString path = s.docs().name(doc);
        // Inserting at offset 0 puts X in front of the file's original bytes, which is what the
        // saved file is compared with.
        s.docs().AEd()->replaceRange(0, 0, "X");

        // Cancel keeps the window, its tab and its entry.
        s.prompter.push(Answer::Cancel);
        s.action("actWindowClose")->trigger();
        QCOMPARE(s.docs().documents(), QList<DocId>{doc});
        QVERIFY(s.inStep());
        // asked() records every question, and the last one quotes the document's full path.
        QCOMPARE(s.prompter.asked().last().text,
                 QStringLiteral("「") + path + QStringLiteral("」の内容が変更されています。\n変更を保存しますか？"));

        // Yes saves under its own name and reports it.
        s.prompter.push(Answer::Yes);
        s.action("actWindowClose")->trigger();
        QVERIFY(s.docs().documents().isEmpty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The expected bytes are the X followed by the content the fixture gave the file, which
        // shows the save wrote under the document's own path.
        QCOMPARE(saved.readAll(), QByteArray("X<p>x</p>\r\n"));
    }

    void newDocumentTakesTheChosenNameWithItsExtension()
    {
        Shell s;
        QStringList recent;
        // The recent hook collects the paths it is given, and askSaveName hands out queued names,
        // returning nullopt once the queue is empty.
        s.docs().hooks().recent = [&](const QString &p) { recent << p; };
        QStringList names{s.dir.path() + QStringLiteral("/fresh")};
        s.docs().hooks().askSaveName = [&](TMDIChild &) -> std::optional<QString> {
            if (names.isEmpty())
                return std::nullopt;
            return names.takeFirst();
        };
        const DocId doc = s.docs().CreateNewDocument(QStringLiteral("HTML"));
        s.docs().AEd()->replaceRange(0, 0, "<p>new</p>");

        // A cancelled save dialog acts as Cancel.
        names.clear();
        s.prompter.push(Answer::Yes);
        s.action("actWindowClose")->trigger();
        QCOMPARE(s.docs().documents(), QList<DocId>{doc});

        names = {s.dir.path() + QStringLiteral("/fresh")};
        s.prompter.push(Answer::Yes);
        s.action("actWindowClose")->trigger();
        QVERIFY(s.docs().documents().isEmpty());
        // The chosen name "fresh" has no extension, so the HTML document is saved as fresh.htm,
        // and the recent list receives that file's canonical path.
        QVERIFY(QFile::exists(s.dir.path() + QStringLiteral("/fresh.htm")));
        QCOMPARE(recent, QStringList{QFileInfo(s.dir.path() + QStringLiteral("/fresh.htm")).canonicalFilePath()});
    }

    void failedSaveKeepsTheWindowAndStopsCloseAll()
    {
        Shell s;
        // blocker is a plain file, so a path beneath it, blocker/x.html, cannot be created and the
        // save fails.
        const QString blocker = s.write(QStringLiteral("blocker"), "a file, not a folder");
        s.docs().hooks().askSaveName = [&](TMDIChild &) -> std::optional<QString> {
            return blocker + QStringLiteral("/x.html");
        };
        const DocId a = s.open(QStringLiteral("a.html"));
        const DocId fresh = s.docs().CreateNewDocument(QStringLiteral("HTML"));
        s.docs().AEd()->replaceRange(0, 0, "unsaved");
        const DocId c = s.open(QStringLiteral("c.html"));
        s.docs().focus(a);

        // The walk starts at the back of the stack, with the new document, whose save fails: the
        // walk stops there, so c (unmodified, it would close without a question) stays open too.
        s.prompter.push(Answer::Yes);
        // closeAll returns false when the walk stops; the list keeps its order, the new document
        // stays modified, and the failure is reported as an Error question.
        QVERIFY(!s.docs().closeAll());
        QCOMPARE(s.docs().documents(), (QList<DocId>{a, fresh, c}));
        QVERIFY(s.docs().isModified(fresh));
        QCOMPARE(s.prompter.asked().last().kind, PromptKind::Error);
        QVERIFY(s.inStep());
    }

    void opensDuringCloseAllWait()
    {
        Shell s;
        const DocId a = s.open(QStringLiteral("a.html"));
        // Both documents are modified, so each of them gets its own question during closeAll.
        s.docs().AEd()->replaceRange(0, 0, "changed");
        const DocId b = s.open(QStringLiteral("b.html"));
        s.docs().AEd()->replaceRange(0, 0, "changed");
        const QString late = s.write(QStringLiteral("late.html"), "<p>late</p>");
        // onAsk runs on every question; at the first it calls openLater, so an open request
        // arrives while closeAll is still walking.
        s.prompter.onAsk = [&](const Question &) {
            if (s.prompter.asked().size() == 1)
                s.form->openLater(late);
        };
        // No closes one document without saving, and Cancel stops the walk at the second, leaving
        // that document plus late.html, which makes two.
        s.prompter.push(Answer::No);
        s.prompter.push(Answer::Cancel);
        QVERIFY(!s.docs().closeAll());
        // The cancel at the second question stopped the walk; the late file opened afterwards.
        QCOMPARE(s.prompter.asked().size(), 2);
        QTRY_COMPARE(s.docs().documents().size(), 2);
        QVERIFY(s.docs().find(late));
        // The negations turn each pointer into a bool, so the check passes when exactly one of a
        // and b still has a child; which one survives depends on the walk order.
        QVERIFY(!s.docs().child(a) != !s.docs().child(b));
        QVERIFY(s.inStep());
    }

    void closeAllButActiveKeepsTheActiveOne()
    {
        Shell s;
        s.open(QStringLiteral("a.html"));
        const DocId b = s.open(QStringLiteral("b.html"));
        s.open(QStringLiteral("c.html"));
        s.docs().focus(b);
        // With b active, this action closes a and c.
        s.action("actWindowCloseNoActive")->trigger();
        QCOMPARE(s.docs().documents(), QList<DocId>{b});
        QVERIFY(s.inStep());
    }

    void doubleClickRule()
    {
        Shell s;
        for (const char *name : {"a.html", "b.html", "c.html", "d.html"})
            s.open(QString::fromLatin1(name));
        QTabBar &bar = s.tabs();
        // The point is taken once; after a close, a click there lands on whichever tab now sits at
        // index 0.
        const QPoint onTab = bar.tabRect(0).center();

        // Three quick clicks close only one document.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        // The first two clicks form a double click and close one document; the third must not pair
        // with the second, so three of the four remain.
        QCOMPARE(s.docs().documents().size(), 3);
        QVERIFY(s.inStep());

        // Off by the setting, clicks only select.
        s.settings.chkDblClickClose = false;
        // Waiting longer than IntervalMs keeps the next clicks from pairing with the earlier ones.
        QTest::qWait(TabClickRule::IntervalMs + 50);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QCOMPARE(s.docs().documents().size(), 3);

        // A modified document gets the usual question.
        s.settings.chkDblClickClose = true;
        QTest::qWait(TabClickRule::IntervalMs + 50);
        // Modifying the active document makes the double click ask first; Cancel keeps all three,
        // and exactly one question is asked.
        s.docs().AEd()->replaceRange(0, 0, "x");
        s.prompter.push(Answer::Cancel);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, onTab);
        QCOMPARE(s.docs().documents().size(), 3);
        QCOMPARE(s.prompter.asked().size(), 1);
    }

    void splitSharesOneDocument()
    {
        Shell s;
        // With the vertical setting on, the new view is placed to the left, which the x comparison
        // below checks.
        s.settings.chkEditorSplitVertical = true;
        const DocId doc = s.open(QStringLiteral("s.html"), "<p>one</p>\r\n");
        TMDIChild *c = s.docs().child(doc);
        s.action("actEditorSplitter")->trigger();
        QVERIFY(s.docs().CheckWindowSplit());
        Editor *second = c->splitEditor();
        QVERIFY(second && second != c->Editor1());
        QVERIFY(second->x() < c->Editor1()->x()); // vertical split: the new view on the left

        // Both views show the same document, so text inserted in the second appears in Editor1 and
        // marks it modified.
        second->replaceRange(0, 0, "two");
        QCOMPARE(c->Editor1()->text(), QByteArray("two<p>one</p>\r\n"));
        QVERIFY(c->Editor1()->isModified());
        QVERIFY(second->view()->lexer() != nullptr);

        second->view()->setFocus();
        // Focus changes arrive through events, hence QTRY_VERIFY; once the split has focus, AEd
        // returns the split editor.
        QTRY_VERIFY(c->splitFocused());
        QCOMPARE(s.docs().AEd(), second);

        // A second trigger removes the split, AEd returns to Editor1, and the edit survives.
        s.action("actEditorSplitter")->trigger();
        QVERIFY(!s.docs().CheckWindowSplit());
        QCOMPARE(s.docs().AEd(), c->Editor1());
        QCOMPARE(c->Editor1()->text(), QByteArray("two<p>one</p>\r\n"));
    }

    void statusPanelsDescribeTheActiveDocument()
    {
        Shell s;
        // "日本語" in Shift-JIS: three characters, six columns.
        const DocId doc = s.open(QStringLiteral("j.html"), QByteArray("<p>\x93\xfa\x96\x7b\x8c\xea</p>\r\n"));
        Editor *editor = s.docs().AEd();
        QCOMPARE(s.panel(6), EncodingLabel(s.docs().child(doc)->Tag));
        QCOMPARE(s.panel(7), QStringLiteral("CRLF"));
        // 15 bytes: 3 for <p>, 6 for the text, 4 for </p> and 2 for CRLF.
        QCOMPARE(s.panel(2), QStringLiteral("15 ﾊﾞｲﾄ"));
        // Offsets 3 to 9 cover the six bytes between the tags, so panel 2 shows the selection
        // before the total.
        editor->setSelection(3, 9); // the three characters
        QCOMPARE(s.panel(2), QStringLiteral("6 / 15 ﾊﾞｲﾄ"));
        editor->setSelection(0, 0);
        editor->setCaret(0, 9);
        // Column 9 counts bytes: 3 for <p> and 6 for the characters.
        QCOMPARE(s.panel(1), QStringLiteral("1行 : 9桁"));

        // A click on panel 2 counts characters.
        emit s.form->statusPanels().panelClicked(2);
        // Counting characters instead gives 3 + 3 + 4 + 2 = 12, and the caret column becomes 3 + 3
        // = 6.
        QCOMPARE(s.panel(2), QStringLiteral("12 文字"));
        QCOMPARE(s.panel(1), QStringLiteral("1行 : 6桁"));
        editor->replaceRange(0, 0, "a");
        // The insertion flips panel 3 to the modified label.
        QCOMPARE(s.panel(3), QStringLiteral("変更あり"));

        // Panel 5 cycles the input mode; special input only in HTML.
        emit s.form->statusPanels().panelClicked(5);
        // Each click advances the input mode one step, and the second click reaches the mode that
        // the comment limits to HTML.
        QCOMPARE(s.panel(5), QStringLiteral("全角"));
        emit s.form->statusPanels().panelClicked(5);
        QCOMPARE(s.panel(5), QStringLiteral("特殊"));
    }

    void selectionPreviewIsNeverOfferedForStyleSheets()
    {
        Shell s;
        const DocId css = s.open(QStringLiteral("x.css"), "p { color: red }\r\n");
        s.docs().AEd()->setSelection(0, 5);
        // A style sheet keeps the selection preview button disabled even with text selected; in an
        // HTML document it is enabled only once there is a selection.
        QVERIFY(!s.docs().child(css)->button("btnSelPrevMode")->isEnabled());
        const DocId html = s.open(QStringLiteral("x.html"), "<p>text</p>\r\n");
        QToolButton *sel = s.docs().child(html)->button("btnSelPrevMode");
        QVERIFY(!sel->isEnabled());
        s.docs().AEd()->setSelection(0, 5);
        QVERIFY(sel->isEnabled());
    }

    void wheelScrollsBySetting()
    {
        Shell s;
        // txtWheelValue 5 scrolls 5 rows per 120-unit notch: -240 is two notches down, to row 10,
        // and +120 one notch up, back to row 5.
        s.settings.txtWheelValue = 5;
        QByteArray text;
        // 200 lines give the view enough room to scroll down 10 rows.
        for (int i = 0; i < 200; ++i)
            text += "line\r\n";
        s.open(QStringLiteral("long.txt"), text);
        Editor *editor = s.docs().AEd();
        QWidget *viewport = editor->view()->viewport();
        QWheelEvent down(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &down);
        QCOMPARE(editor->topRow(), 10);
        QWheelEvent up(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
        QCOMPARE(editor->topRow(), 5);
    }

    void customWindowSize()
    {
        Shell s;
        WindowCommands &commands = s.shell->commands();
        // screenArea is replaced by a fixed 1280x900 area; centring 800x600 in it gives
        // (1280-800)/2 = 240 and (900-600)/2 = 150.
        commands.screenArea = [] { return QRect(0, 0, 1280, 900); };
        s.prompter.pushText(QStringLiteral("800"));
        s.prompter.pushText(QStringLiteral("600"));
        const QString widthBefore = QString::number(s.form->width());
        s.action("actWindowSizeCustom")->trigger();
        // The first question offers the window's current width as its default.
        QCOMPARE(s.prompter.askedTexts().first().defaultText, widthBefore);
        QStringList asked;
        for (const auto &q : s.prompter.askedTexts())
            asked << q.caption;
        QCOMPARE(asked, (QStringList{QStringLiteral("横方向のサイズ"), QStringLiteral("縦方向のサイズ")}));
        QCOMPARE(s.form->size(), QSize(800, 600));
        QCOMPARE(s.form->pos(), QPoint(240, 150));

        // Cancelling the second question changes nothing; an oversized value keeps that side.
        s.prompter.pushText(QStringLiteral("700"));
        // Only a width is queued, so the second question goes unanswered and the size stays at
        // 800x600.
        s.action("actWindowSizeCustom")->trigger();
        QCOMPARE(s.form->size(), QSize(800, 600));
        s.prompter.pushText(QStringLiteral("5000"));
        s.prompter.pushText(QStringLiteral("500"));
        // 5000 is wider than the 1280 screen, so the width stays at 800 while the height of 500
        // applies.
        s.action("actWindowSizeCustom")->trigger();
        QCOMPARE(s.form->size(), QSize(800, 500));
    }

    void tabStyleIsKeptInMainIni()
    {
        Shell s;
        // The default tab style is Buttons.
        QCOMPARE(s.tabs().tabStyle(), FileTabBar::Style::Buttons);
        s.action("actTabstyle_FLATBUTTON")->trigger();
        s.action("actTabIcon")->trigger();
        QVERIFY(!s.tabs().iconsShown());
        // Running the final steps writes main.ini, where Files1/Style must hold tsFlatButtons.
        s.form->finalSteps().run();
        const auto store = PropertyStore::load(s.paths.dataPath(QStringLiteral("main.ini")));
        QVERIFY(store);
        QCOMPARE(store->value("Files1", "Style"), QByteArray("tsFlatButtons"));

        // The next start reads them back, with the actions' check marks.
        Shell next;
        // next's data folder is emptied and then given only the copied main.ini before
        // createSteps, so the style read back can come only from that file.
        QDir(next.paths.dataFolder()).removeRecursively();
        QDir().mkpath(next.paths.dataFolder());
        QFile::copy(s.paths.dataPath(QStringLiteral("main.ini")), next.paths.dataPath(QStringLiteral("main.ini")));
        next.form->createSteps().run();
        QCOMPARE(next.tabs().tabStyle(), FileTabBar::Style::FlatButtons);
        QVERIFY(next.action("actTabstyle_FLATBUTTON")->isChecked());
        QVERIFY(!next.action("actTabIcon")->isChecked());
    }
};

QUILLON_TEST(TestDocumentWindows)
#include "tst_document_windows.moc"
