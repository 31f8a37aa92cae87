// The active document type in the running editor: the type menu, the DOCTYPE of the active
// document, the caption and the skeleton of a new HTML document.
#include "app/grammar_shell.h"
#include "windows/mdi_child.h"
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/grammar_service.h"
#include "editor/editor.h"
#include "settings/ini_file.h"
#include "shell_fixture.h"

#include <QMenu>
#include <algorithm>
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
        QCOMPARE(checkable, kDocumentTypeCount);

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

    // A page of today: its short DOCTYPE selects the Living Standard type, whose body offers the
    // new elements and whose new documents get the modern skeleton.
    void livingStandardPage()
    {
        Shell s;
        GrammarShell grammar(*s.form, *s.shell);
        QVERIFY(bool(updateIniFile(s.paths.dataPath(QStringLiteral("dtd.ini")),
                                   [](IniFile &ini) { ini.setValue("chkDoctypeJudge", "Checked", "1"); })));
        s.form->tmrSetMainTimer();
        const QString page = s.write(QStringLiteral("page.html"),
                                     "<!doctype html>\r\n<html lang=\"ja\">\r\n<head><title>t</title></head>\r\n<body>\r\n<se\r\n</body></html>\r\n");
        s.docs().CreateMDIChild(page);
        QTRY_COMPARE(grammar.grammar().position(), kLivingStandardPosition);
        ActiveGrammar g = grammar.grammar().grammar();
        QCOMPARE(g.caption, QStringLiteral("HTML (Living Standard)"));
        QVERIFY2(s.form->windowTitle().contains(QStringLiteral("HTML (Living Standard)")), qPrintable(s.form->windowTitle()));
        QVERIFY(!g.xhtmlSyntax);
        QVERIFY(g.lowerCaseNames);
        QAction *html5 = s.form->actions().find(QStringLiteral("actHTML5"));
        QVERIFY(html5 && html5->isChecked());
        // The completion list after "<se" in body draws on these children (the list itself is
        // not part of the editor yet).
        std::vector<std::string> offered;
        for (const auto &name : allowedChildren(g, "body", false))
            if (name.rfind("se", 0) == 0)
                offered.push_back(name);
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, (std::vector<std::string>{"search", "section", "select"}));

        const DocId fresh = s.files().CreateNewPage(QStringLiteral("HTML"));
        const QByteArray text = s.docs().child(fresh)->Editor1()->text();
        QVERIFY2(text.startsWith("<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n\t<meta charset=\""), text.constData());
        QVERIFY(text.contains("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
        QVERIFY(text.contains("<title></title>"));
        QVERIFY(!text.contains(" />"));
    }
};

QUILLON_TEST(TestGrammarShell)
#include "tst_grammar_shell.moc"
