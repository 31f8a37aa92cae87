// The grammar viewer on the real compiled grammars: marks, example tag, children and attribute
// table for elements of HTML and XHTML types, under both settings for lower-case names.
#include "assist/dtd_viewer.h"
#include "assist/active_grammar.h"
#include "assist/type_selection.h"
#include "platform/prompter.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// Finds a child widget by type and object name. A missing control stops the whole run with qFatal,
// because each caller dereferences the pointer straight away.
template <typename T>
T *control(const QDialog &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The position is the type's index in the type list. selectDocumentType returns a value that tests
// true only on failure, and any failure aborts the run.
ActiveGrammar grammarOf(int position)
{
    ActiveGrammar grammar;
    if (selectDocumentType(grammar, position))
        qFatal("type %d does not load", position);
    return grammar;
}

// Turns each top-level row into 'name|mark|values', so one data string can match a whole row, for
// example 'ALIGN|○|left / center / right / justify'.
QStringList attributeLines(const QTreeWidget *table)
{
    QStringList lines;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = table->topLevelItem(i);
        lines.append(row->text(0) + "|" + row->text(1) + "|" + row->text(2));
    }
    return lines;
}

// Matching is exact and case-sensitive, so the name must be written as the list shows it. The list
// scrolls first so that the item's rectangle is visible and the click at its centre lands on that
// item.
void clickElement(TDTDSpec &viewer, const QString &name)
{
    auto *list = control<QListWidget>(viewer, "lsElements");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

} // namespace

class TestDtdViewer : public QObject {
    Q_OBJECT
private slots:
    void elementDetails_data()
    {
        // Positions used here: 1 is HTML 4.01, 9 is XHTML 1.0 Strict and 17 is the Living
        // Standard, as the row names say.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("lowerCase");       // the user's settings for element and attribute names
        QTest::addColumn<QString>("element");
        // '○' marks a property that holds and '×' one that does not. For example, P gives '×○×○':
        // not inline, block, not empty, end tag omissible.
        QTest::addColumn<QString>("marks");         // inline, block, empty, omissible end
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("child");         // one child expected in the list; empty: none at all
        // In the middle column, '★' marks a #REQUIRED attribute, '☆' a fixed value, and '○'
        // anything else.
        QTest::addColumn<QString>("attribute");     // one row of the attribute table
        QTest::newRow("HTML 4.01 P, names as declared")
            << 1 << false << "P" << "×○×○" << "<P>...</P>" << "A" << "ALIGN|○|left / center / right / justify";
        QTest::newRow("HTML 4.01 BR, empty without a slash")
            << 1 << false << "BR" << "○×○○" << "<BR>" << "" << "CLEAR|○|left / all / right / none";
        // With the lower-case setting, the element name, its children and its attribute names all
        // come out in lower case, so 'A' becomes 'a'.
        QTest::newRow("HTML 4.01 p, lower-case setting")
            << 1 << true << "p" << "×○×○" << "<p>...</p>" << "a" << "align|○|left / center / right / justify";
        QTest::newRow("HTML 4.01 FORM excludes itself")
            << 1 << false << "FORM" << "×○××" << "<FORM>...</FORM>" << "TABLE" << "ACTION|★|CDATA";
        // XHTML names stay in lower case as declared even with the setting off, and an empty
        // element's example gains ' /'.
        QTest::newRow("XHTML 1.0 Strict br, empty with a slash")
            << 9 << false << "br" << "○×○×" << "<br />" << "" << "id|○|ID";
        QTest::newRow("XHTML 1.0 Strict html, fixed namespace")
            << 9 << false << "html" << "××××" << "<html>...</html>" << "head" << "xmlns|☆|CDATA";
        QTest::newRow("XHTML 1.0 Strict img, required source")
            << 9 << true << "img" << "○×○×" << "<img />" << "" << "src|★|CDATA";
        // The Living Standard: lower case without the user's settings, empty elements without " /".
        QTest::newRow("Living Standard input, empty without a slash")
            << 17 << false << "input" << "○×○×" << "<input>" << "" << "required|○|required";
        QTest::newRow("Living Standard li, omissible end")
            << 17 << false << "li" << "×××○" << "<li>...</li>" << "section" << "value|○|CDATA";
        QTest::newRow("Living Standard button, enumerated type")
            << 17 << false << "button" << "○×××" << "<button>...</button>" << "span" << "type|○|submit / reset / button";
        QTest::newRow("Living Standard section, global values")
            << 17 << false << "section" << "×○××" << "<section>...</section>" << "nav" << "dir|○|ltr / rtl / auto";
    }
    void elementDetails()
    {
        QFETCH(int, position);
        QFETCH(bool, lowerCase);
        QFETCH(QString, element);
        QFETCH(QString, marks);
        QFETCH(QString, example);
        QFETCH(QString, child);
        QFETCH(QString, attribute);
        ActiveGrammar grammar = grammarOf(position);
        // The row's single flag is passed as both case settings. The scripted prompter is set up
        // before any click, so any prompt is recorded in asked() where the test can check it.
        TDTDSpec viewer(grammar, lowerCase, lowerCase);
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        // The caption of the loaded grammar sits inside a fixed prefix and closing bracket.
        QCOMPARE(viewer.windowTitle(), QStringLiteral("現在のHTMLの仕様書 [ ") + grammar.caption + QStringLiteral(" ]"));
        clickElement(viewer, element);
        QCOMPARE(viewer.shownElement(), element);
        // A click on an existing item must not raise any prompt.
        QVERIFY(prompter.asked().isEmpty());
        QCOMPARE(control<QLabel>(viewer, "lblName")->text(), element);
        QString shown;
        // The four labels are joined in the same order as the marks column: inline, block, empty,
        // omissible end.
        for (const char *name : {"lblInline", "lblBlock", "lblEmpty", "lblOmit"})
            shown += control<QLabel>(viewer, name)->text();
        QCOMPARE(shown, marks);
        QCOMPARE(control<QLabel>(viewer, "lblFormat")->text(), example);
        // "<P>" must show as written, not vanish as markup.
        QCOMPARE(control<QLabel>(viewer, "lblFormat")->textFormat(), Qt::PlainText);
        // Children are shown separated by ', '. Because empty pieces are skipped, an empty box
        // gives an empty list.
        const QStringList children =
            control<QPlainTextEdit>(viewer, "memChildren")->toPlainText().split(", ", Qt::SkipEmptyParts);
        if (child.isEmpty())
            QVERIFY(children.isEmpty());
        else
            QVERIFY2(children.contains(child), qPrintable(children.join(' ')));
        // Exclusions are applied: a form never offers another form.
        QVERIFY(!children.contains("FORM", Qt::CaseInsensitive) || element.compare("FORM", Qt::CaseInsensitive));
        // The table is read a second time only to build the failure message.
        QVERIFY2(attributeLines(control<QTreeWidget>(viewer, "lsvAttributes")).contains(attribute),
                 qPrintable(attributeLines(control<QTreeWidget>(viewer, "lsvAttributes")).join('\n')));
    }

    void listIsSortedAndHeadedRight()
    {
        // Because HTML 3.2 mixes cases, the order is checked ignoring case: each neighbouring pair
        // must not descend. The count must also equal the number of declared names.
        ActiveGrammar grammar = grammarOf(0);   // HTML 3.2 mixes "TT" and "table"
        TDTDSpec viewer(grammar, false, false);
        auto *list = control<QListWidget>(viewer, "lsElements");
        QCOMPARE(list->count(), int(grammar.elementNames.size()));
        for (int i = 1; i < list->count(); ++i)
            QVERIFY(list->item(i - 1)->text().compare(list->item(i)->text(), Qt::CaseInsensitive) <= 0);
        const QTreeWidgetItem *header = control<QTreeWidget>(viewer, "lsvAttributes")->headerItem();
        // The three header texts are fixed whatever grammar is loaded.
        QCOMPARE((QStringList{header->text(0), header->text(1), header->text(2)}), (QStringList{"属性", "ﾀｲﾌﾟ", "属性値"}));
    }

    void clickWithoutSelection()
    {
        ActiveGrammar grammar = grammarOf(1);
        TDTDSpec viewer(grammar, false, false);
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        // Calling the click handler with no item selected must raise exactly one prompt, with the
        // no-selection message.
        viewer.lsElementsClick();
        QCOMPARE(prompter.asked().size(), 1);
        QCOMPARE(prompter.asked().at(0).text, QStringLiteral("要素が選択されていません！"));
        // Clicking the element already shown keeps the table as it is (no second fill).
        clickElement(viewer, "TABLE");
        auto *table = control<QTreeWidget>(viewer, "lsvAttributes");
        // The first row is kept by pointer. A second fill of the table would replace its items,
        // and the identity check below would then fail.
        QTreeWidgetItem *first = table->topLevelItem(0);
        clickElement(viewer, "TABLE");
        QCOMPARE(table->topLevelItem(0), first);
        // The repeat click must add no prompt.
        QCOMPARE(prompter.asked().size(), 1);
    }
};

QUILLON_TEST(TestDtdViewer)
#include "tst_dtd_viewer.moc"
