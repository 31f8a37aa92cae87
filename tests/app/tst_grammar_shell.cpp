// The active document type in the running editor: the type menu, the DOCTYPE of the active
// document, the caption and the skeleton of a new HTML document.
#include "app/grammar_shell.h"
#include "windows/mdi_child.h"
#include "assist/grammar_service.h"
#include "editor/editor.h"
#include "settings/ini_file.h"
#include "shell_fixture.h"

#include <QMenu>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

class TestGrammarShell : public QObject {
    Q_OBJECT
private slots:
    void typeFollowsTheActiveDocument()
    {
        Shell s;
        GrammarShell grammar(*s.form, *s.shell);
        // The automatic choice from the DOCTYPE is an option, off by default.
        QVERIFY(bool(updateIniFile(s.paths.dataPath(QStringLiteral("dtd.ini")),
                                   [](IniFile &ini) { ini.setValue("chkDoctypeJudge", "Checked", "1"); })));
        s.form->tmrSetMainTimer();
        QVERIFY(grammar.grammar().started());

        QMenu *menu = s.form->menu(QStringLiteral("mnuHTMLMode"));
        QVERIFY(menu);
        int checkable = 0;
        for (QAction *a : menu->actions())
            checkable += a->isCheckable() ? 1 : 0;
        QCOMPARE(checkable, 17);

        const QString strictPage = s.write(QStringLiteral("strict.html"),
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n<html><body><p>x</p></body></html>\r\n");
        s.docs().CreateMDIChild(strictPage);
        QTRY_VERIFY(grammar.grammar().grammar().xhtmlSyntax);
        QVERIFY(s.form->windowTitle().startsWith(QStringLiteral("Quillon : ")));
        QVERIFY(s.form->windowTitle().contains(grammar.grammar().grammar().caption));

        // A new HTML document is written in the active type's form.
        const DocId fresh = s.files().CreateNewPage(QStringLiteral("HTML"));
        const QByteArray text = s.docs().child(fresh)->Editor1()->text();
        QVERIFY2(text.contains("XHTML 1.0 Strict"), text.constData());
        QVERIFY(text.contains(" />") || text.contains("xmlns"));
    }
};

QUILLON_TEST(TestGrammarShell)
#include "tst_grammar_shell.moc"
