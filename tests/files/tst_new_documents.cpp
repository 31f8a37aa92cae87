// New documents from types, registered languages and templates, on real editors in a real main
// window over a temporary data folder.
#include "windows/file_images.h"
#include "windows/file_tab_bar.h"
#include "files/new_document_commands.h"
#include "files/new_files_dialog.h"
#include "files/template_dialog.h"
#include "files/template_preview.h"
#include "encoding/text_codec.h"
#include "settings/ini_file.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// A .lan file whose Extention section maps *.abc is enough to register a language under the given
// name.
void writeLanguage(Shell &s, const QString &name)
{
    s.write(QStringLiteral("data/language/") + name + QStringLiteral(".lan"), "[Extention]\r\nText=*.abc;\r\n");
}

// Only the bytes of the encoded result are kept.
QByteArray sjis(const QByteArray &utf8)
{
    return EncodeAs(utf8, EncodingCode::Sjis).bytes;
}

// With no active child this gives an empty string, which is how the cancelled row of the new-file
// tests expects nothing to have been created.
QString captionOf(Shell &s)
{
    return s.docs().activeChild() ? s.docs().activeChild()->path() : QString();
}

// The template dialog of the shell, shown but not run, so tests can click it.
struct TemplateDialog {
    TTemplate dialog;
    QTreeWidget *list;
    QPlainTextEdit *memo;
    // The dialog is built over the shell's template list with the main form as parent; list and
    // memo are found by object name and are null if no child has that name.
    explicit TemplateDialog(Shell &s, bool newMode)
        : dialog(s.shell->newDocuments().templates(), newMode, s.form.get())
        , list(dialog.findChild<QTreeWidget *>(QStringLiteral("lsvTemplate")))
        , memo(dialog.findChild<QPlainTextEdit *>(QStringLiteral("memTemplate")))
    {
        // The dialog is shown, not run modally, so the test keeps control and can click its
        // widgets.
        dialog.show();
    }
    QPushButton *button(const char *name) { return dialog.findChild<QPushButton *>(QString::fromLatin1(name)); }
    void select(const QString &fileName)
    {
        const QList<QTreeWidgetItem *> found = list->findItems(fileName, Qt::MatchExactly, 0);
        // No match or more than one match aborts the whole test run instead of failing a single
        // check.
        if (found.size() != 1)
            qFatal("template not listed");
        list->setCurrentItem(found.first());
    }
};

} // namespace

// Every slot builds a fresh Shell over a temporary data folder; languages, templates and settings
// are written into it before the commands that read them run.
class TestNewDocuments : public QObject {
    Q_OBJECT
private slots:
    void languagesGiveImagesAndNewItems()
    {
        Shell s;
        // The colour of the bottom-right pixel is the transparent one wherever it occurs.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        picture.setPixel(3, 3, qRgb(0, 0, 255));
        QDir().mkpath(s.path(QStringLiteral("data/language")));
        QVERIFY(picture.save(s.path(QStringLiteral("data/language/Pascal.bmp")), "BMP"));
        writeLanguage(s, QStringLiteral("Pascal"));
        writeLanguage(s, QStringLiteral("Ada"));
        // SetDialogFilter reads the languages from data/language and rebuilds the images and the
        // New menu from them.
        s.shell->SetDialogFilter();

        const FileImageList &images = FileImageList::imlFiles();
        // Twelve images: ten built-in ones at 0 to 9, then Ada at 10 and Pascal at 11, in name
        // order.
        QCOMPARE(images.count(), 12);
        // Ada has no .bmp, so its image is the same as built-in image 3.
        QCOMPARE(images.image(10), images.image(3)); // Ada: no picture, the generic image
        const QImage pascal = images.image(11);
        // Both corners are transparent, while the blue pixel keeps its colour.
        QCOMPARE(qAlpha(pascal.pixel(7, 7)), 0);
        QCOMPARE(qAlpha(pascal.pixel(0, 0)), 0);
        QCOMPARE(pascal.pixel(3, 3), qRgb(0, 0, 255));

        auto *btnNew = s.form->findChild<QToolButton *>(QStringLiteral("btnNew"));
        QVERIFY(btnNew && btnNew->menu());
        QMenu *menu = btnNew->menu();
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("mnuCreateNewText")));
        // Rebuilt, not added to, on a second call.
        s.shell->SetDialogFilter();
        QList<QAction *> items = menu->actions();
        // Nine items: the built-in ones at 0 to 6, then Ada at 7 and Pascal at 8, which carries
        // its name as text and tooltip.
        QCOMPARE(items.size(), 9);
        QCOMPARE(items.at(0)->objectName(), QStringLiteral("mnuCreateNewText"));
        QCOMPARE(items.at(7)->text(), QStringLiteral("Ada"));
        QCOMPARE(items.at(8)->toolTip(), QStringLiteral("Pascal"));

        // Triggering the Pascal item creates Nontitle1 with the Pascal type, and its tab shows
        // Pascal's image 11.
        items.at(8)->trigger();
        QCOMPARE(captionOf(s), QStringLiteral("Nontitle1 >> [ Pascal ]"));
        QCOMPARE(s.docs().tabs().imageIndexAt(0), 11);
        QCOMPARE(s.docs().activeChild()->fileType, QStringLiteral("Pascal"));

        // A language removed: its item and the images beyond the built-in ones go.
        QVERIFY(QFile::remove(s.path(QStringLiteral("data/language/Ada.lan"))));
        s.shell->SetDialogFilter();
        // With Ada gone there are eight items and eleven images, and Pascal's picture moves down
        // to index 10.
        QCOMPARE(menu->actions().size(), 8);
        QCOMPARE(images.count(), 11);
        QCOMPARE(images.image(10).pixel(3, 3), qRgb(0, 0, 255));
    }

    void newFilesPreselection_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("caption");
        // Each setting selects the entry with this caption; an unknown language falls back to the
        // HTML entry.
        QTest::newRow("HTML") << "HTML" << "HTML（通常）";
        QTest::newRow("Text") << "Text" << "ﾃｷｽﾄ";
        QTest::newRow("Perl") << "Perl" << "Perl/CGI";
        QTest::newRow("XML") << "XML" << "XML";
        QTest::newRow("a language") << "Pascal" << "Pascal";
        QTest::newRow("a deleted language") << "Gone" << "HTML（通常）";
    }
    void newFilesPreselection()
    {
        QFETCH(QString, setting);
        QFETCH(QString, caption);
        // One registered language makes ten entries, one more than the nine given for no
        // languages.
        const QList<NewFileEntry> entries = NewFilesEntries({QStringLiteral("Pascal")});
        QCOMPARE(entries.size(), 10);
        const int row = PreselectedNewFilesEntry(entries, setting);
        QCOMPARE(entries.at(row).caption, caption);
        // The dialog shows it selected, and OK gives it back.
        TNewFiles dialog(entries, {}, row);
        QCOMPARE(dialog.chosen(), row);
    }

    void newFilesDialogSkipsTheEntriesThatMakeNothing()
    {
        const QList<NewFileEntry> entries = NewFilesEntries({});
        // Without languages there are nine entries, with the template entry at row 7.
        TNewFiles dialog(entries, {}, 1);
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lsFileType"));
        QCOMPARE(list->item(7)->text(), QStringLiteral("ﾃﾝﾌﾟﾚｰﾄからの読み込み"));
        for (int row : {2, 8}) { // the frame page and the separator
            list->setCurrentRow(row);
            QCOMPARE(dialog.chosen(), -1);
        }
        // A double click on a kind chooses it and closes.
        const QRect rect = list->visualItemRect(list->item(3));
        // A single click selects the item first; the double click then accepts the dialog with
        // that row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), 3);
    }

    void newFileTypeCreatesEachKind_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("created");
        QTest::newRow("text") << "ﾃｷｽﾄ" << "Nontitle1 >> [ Text ]";
        QTest::newRow("html") << "HTML（通常）" << "Nontitle1 >> [ HTML ]";
        QTest::newRow("css") << "CSS" << "Nontitle1 >> [ CSS ]";
        QTest::newRow("perl") << "Perl/CGI" << "Nontitle1 >> [ Perl ]";
        QTest::newRow("php") << "PHP" << "Nontitle1 >> [ PHP ]";
        QTest::newRow("xml") << "XML" << "Nontitle1 >> [ XML ]";
        QTest::newRow("language") << "Pascal" << "Nontitle1 >> [ Pascal ]";
        QTest::newRow("template") << "ﾃﾝﾌﾟﾚｰﾄからの読み込み" << "template dialog, new mode";
        QTest::newRow("cancelled") << "" << "";
    }
    void newFileTypeCreatesEachKind()
    {
        QFETCH(QString, caption);
        QFETCH(QString, created);
        Shell s;
        writeLanguage(s, QStringLiteral("Pascal"));
        s.shell->SetDialogFilter();
        NewDocumentCommands &commands = s.shell->newDocuments();
        // The hook stands in for the dialog: it returns the index of the entry with the wanted
        // caption, or -1 when none matches, as in the cancelled row with its empty caption.
        commands.hooks().chooseNewFile = [&](const QList<NewFileEntry> &entries, const QList<int> &images, int) {
            // When images are given for every entry, the last language entry, Pascal here, must
            // have image 10; anything else aborts the run.
            if (images.size() == entries.size() && entries.last().kind == NewKind::Language && images.last() != 10)
                qFatal("a language entry without its image");
            for (int i = 0; i < entries.size(); ++i)
                if (entries.at(i).caption == caption)
                    return i;
            return -1;
        };
        QString dialog;
        // The hook records the mode instead of showing the dialog, so the template row can be
        // checked as text.
        commands.hooks().templateDialog = [&](bool newMode) {
            dialog = newMode ? QStringLiteral("template dialog, new mode") : QStringLiteral("template dialog");
        };
        s.form->actions().find(QStringLiteral("actNewFileType"))->trigger();
        // Either a new document's caption or the dialog note is filled in, so their joined text
        // names what happened; the cancelled row expects both to be empty.
        QCOMPARE(captionOf(s) + dialog, created);
    }

    void actNewOpensTheTemplateDialogWhenAsked()
    {
        Shell s;
        bool opened = false;
        s.shell->newDocuments().hooks().templateDialog = [&](bool newMode) { opened = newMode; };
        // With this setting, actNew opens the template dialog in new mode and creates no document
        // itself.
        s.settings.chkAutoTemplate = true;
        s.files().actNew();
        QVERIFY(opened);
        QVERIFY(s.docs().documents().isEmpty());
        // Both commands stand beside actNew in the File menu.
        const QList<QAction *> file = s.form->menu(QStringLiteral("mnuFile"))->actions();
        // The two commands must follow actNew in this order in the File menu.
        const qsizetype at = file.indexOf(s.form->actions().find(QStringLiteral("actNew")));
        QCOMPARE(file.at(at + 1)->objectName(), QStringLiteral("actNewFileType"));
        QCOMPARE(file.at(at + 2)->objectName(), QStringLiteral("actTemplate"));
    }

    void templatesListedWithTypesAndShownDecoded()
    {
        Shell s;
        writeLanguage(s, QStringLiteral("Pascal"));
        s.shell->SetDialogFilter();
        // The template folder does not exist yet, and building the dialog is what creates it.
        QVERIFY(!QFileInfo::exists(s.path(QStringLiteral("data/template"))));
        {
            TemplateDialog t(s, false);
            QCOMPARE(t.list->topLevelItemCount(), 0);
        }
        QVERIFY(QFileInfo(s.path(QStringLiteral("data/template"))).isDir());
        const QByteArray page = "<p>日本語のテンプレートです。</p>\r\n<p>二行目</p>\r\n";
        // The page is stored in Shift_JIS bytes so the memo must decode it to show it.
        s.write(QStringLiteral("data/template/page.html"), sjis(page));
        s.write(QStringLiteral("data/template/b.txt"), "b");
        s.write(QStringLiteral("data/template/C.css"), "c");
        s.write(QStringLiteral("data/template/d.abc"), "d");
        s.write(QStringLiteral("data/template/e.zzz"), "e");

        TemplateDialog t(s, false);
        QStringList rows;
        for (int i = 0; i < t.list->topLevelItemCount(); ++i)
            rows << t.list->topLevelItem(i)->text(0) + u':' + t.list->topLevelItem(i)->text(1);
        // Rows are sorted without regard to case, so C.css comes between b.txt and d.abc; the
        // second column gives the type, with .abc read as Pascal through the language and an
        // unknown extension read as other.
        QCOMPARE(rows, (QStringList{"b.txt:text", "C.css:css", "d.abc:Pascal", "e.zzz:other", "page.html:html"}));
        QVERIFY(!t.button("btnPaste")->isEnabled()); // no document open
        QVERIFY(!t.button("btnDefault")->isEnabled());
        QVERIFY(t.button("btnHelp")->isEnabled()); // opens the help page

        t.select(QStringLiteral("page.html"));
        QVERIFY(t.button("btnDefault")->isEnabled());
        // The memo shows the decoded text, with each CRLF turned into a single line feed.
        QCOMPARE(t.memo->toPlainText(), QStringLiteral("<p>日本語のテンプレートです。</p>\n<p>二行目</p>\n"));
        QCOMPARE(t.dialog.findChild<QLineEdit *>(QStringLiteral("txtPath"))->text(),
                 QFileInfo(s.path(QStringLiteral("data/template/page.html"))).absoluteFilePath());
        // The browser engine waits until its sheet is shown.
        QVERIFY(!t.dialog.findChild<TemplatePreview *>()->engineCreated());
    }

    void templateNewDocument()
    {
        Shell s;
        s.write(QStringLiteral("data/template/page.html"), "<p>page</p>\r\n");
        s.write(QStringLiteral("data/template/look.css"), "p {}\r\n");
        TemplateDialog t(s, false);

        // With a selection: the template's type and the memo's text as edited.
        t.select(QStringLiteral("page.html"));
        // The new document takes the memo's edited text and not the file's, with its line feeds
        // written as CRLF.
        t.memo->setPlainText(QStringLiteral("<p>edited</p>\n"));
        t.button("btnNew")->click();
        QCOMPARE(captionOf(s), QStringLiteral("Nontitle1 >> [ HTML ]"));
        QCOMPARE(s.editor()->text(), QByteArray("<p>edited</p>\r\n"));
        t.select(QStringLiteral("look.css"));
        t.button("btnNew")->click();
        // The type comes from the template's extension, in lower case, unlike the CSS type of the
        // New menu.
        QCOMPARE(captionOf(s), QStringLiteral("Nontitle2 >> [ css ]"));
        QCOMPARE(s.docs().activeChild()->fileType, QStringLiteral("css"));
        QVERIFY(t.dialog.isVisible()); // the button leaves the dialog open

        // Without one: the default type, holding memDefHTML.
        t.list->clearSelection();
        s.settings.cmbNewFileType = QStringLiteral("Text");
        s.settings.memDefHTML = QStringLiteral("<p>default</p>\r\n");
        t.button("btnNew")->click();
        QCOMPARE(captionOf(s), QStringLiteral("Nontitle3 >> [ Text ]"));
        QCOMPARE(s.editor()->text(), QByteArray("<p>default</p>\r\n"));
    }

    void templatePastedAtTheCaret()
    {
        Shell s;
        s.write(QStringLiteral("data/template/part.html"), "<b>x</b>");
        s.shell->opener().FileOpen(s.write(QStringLiteral("doc.html"), "abcdef"));
        // The caret sits at byte 3; after the 8-byte paste it ends at 3 + 8 = 11.
        s.editor()->setCaretPosition(3);
        TemplateDialog t(s, false);
        QVERIFY(t.button("btnPaste")->isEnabled());
        t.select(QStringLiteral("part.html"));
        t.button("btnPaste")->click();
        QCOMPARE(s.editor()->text(), QByteArray("abc<b>x</b>def"));
        QCOMPARE(s.editor()->caretPosition(), 11);
        // One undo removes the whole paste.
        s.editor()->undo();
        QCOMPARE(s.editor()->text(), QByteArray("abcdef"));
    }

    void templateSavedAfterTheQuestion()
    {
        Shell s;
        const QByteArray original = "<p>日本語のテンプレートです。</p>\n";
        const QString file = s.write(QStringLiteral("data/template/page.html"), sjis(original));
        TemplateDialog t(s, false);
        t.select(QStringLiteral("page.html"));
        t.memo->setPlainText(QStringLiteral("<p>書き換えたテンプレートです。</p>\n<p>二行目</p>"));

        // Answering No writes nothing, and the question names the file it would have saved to.
        s.prompter.push(Answer::No);
        t.button("btnSave")->click();
        QCOMPARE(s.prompter.asked().last().text,
                 QStringLiteral("「ﾃﾝﾌﾟﾚｰﾄﾌﾟﾚﾋﾞｭｰ」で表示されているものを「") + file + QStringLiteral("」に保存します。よろしいですか？"));
        QCOMPARE(readAll(file), sjis(original));

        // Yes: written in the template's own encoding and line ends.
        s.prompter.push(Answer::Yes);
        t.button("btnSave")->click();
        // The file is written back in Shift_JIS with the memo's bare line feeds, as the original
        // had them.
        QCOMPARE(readAll(file), sjis("<p>書き換えたテンプレートです。</p>\n<p>二行目</p>"));
        QCOMPARE(s.prompter.asked().size(), 2);

        // A write that fails says so and leaves the file alone.
        QVERIFY(QFile::rename(s.path(QStringLiteral("data/template")), s.path(QStringLiteral("moved"))));
        s.write(QStringLiteral("data/template"), "a file where the folder was");
        s.prompter.push(Answer::Yes);
        t.button("btnSave")->click();
        // Four questions: the Yes question for this save plus the error that reports the failure.
        QCOMPARE(s.prompter.asked().size(), 4);
        QCOMPARE(s.prompter.asked().last().kind, PromptKind::Error);
        QVERIFY(s.prompter.asked().last().text.startsWith(QStringLiteral("「") + file + QStringLiteral("」を保存できませんでした。")));
    }

    void defaultTemplateStoredWithoutLosingOtherSettings()
    {
        Shell s;
        const QString ini = s.path(QStringLiteral("data/setting.ini"));
        // The settings file already holds other sections, which storing the default template must
        // keep.
        s.write(QStringLiteral("data/setting.ini"), "[chkRestore]\r\nChecked=0\r\n[SomeoneElse]\r\nKey=kept\r\n");
        s.write(QStringLiteral("data/template/page.html"), "<html>\r\n<body></body>\r\n</html>\r\n");
        TemplateDialog t(s, false);
        t.select(QStringLiteral("page.html"));

        s.prompter.push(Answer::No);
        t.button("btnDefault")->click();
        QCOMPARE(s.prompter.asked().last().text,
                 QStringLiteral("現在のテンプレートを「HTMLﾌｧｲﾙ（ﾉｰﾏﾙ）」時に自動的に組み込むようにします。以前「詳細設定」→「テンプレート」で登録していたデータは消えます。"));
        // After No, memDefHTML stays unset and the key never reaches the file.
        QVERIFY(!s.settings.memDefHTML);
        QVERIFY(!readAll(ini).contains("memDefHTML"));

        s.prompter.push(Answer::Yes);
        t.button("btnDefault")->click();
        const std::optional<IniFile> stored = readIniFile(ini);
        QVERIFY(stored);
        // The template is stored under Lines.Text with each CRLF replaced by a 0xFF byte.
        QCOMPARE(stored->value("memDefHTML", "Lines.Text").value_or("<none>"), QByteArray("<html>\xFF<body></body>\xFF</html>\xFF"));
        QCOMPARE(stored->value("SomeoneElse", "Key").value_or("<none>"), QByteArray("kept"));
        QCOMPARE(stored->value("chkRestore", "Checked").value_or("<none>"), QByteArray("0"));
        // The running editor and the next start agree.
        QCOMPARE(s.settings.memDefHTML, SetValue(s.paths.dataFolder()).memDefHTML);
        // A new HTML page receives the stored template with its CRLF line ends restored.
        s.files().CreateNewPage(QStringLiteral("HTML"));
        QCOMPARE(s.editor()->text(), QByteArray("<html>\r\n<body></body>\r\n</html>\r\n"));
    }

    void doubleClickCloses_data()
    {
        QTest::addColumn<bool>("newMode");
        QTest::addColumn<bool>("documentOpen");
        QTest::addColumn<bool>("closes");
        // The double click closes the dialog in new mode or when no document is open, but not for
        // the template command with a document open.
        QTest::newRow("new mode") << true << true << true;
        QTest::newRow("no document") << false << false << true;
        QTest::newRow("template command with a document") << false << true << false;
    }
    void doubleClickCloses()
    {
        QFETCH(bool, newMode);
        QFETCH(bool, documentOpen);
        QFETCH(bool, closes);
        Shell s;
        s.write(QStringLiteral("data/template/note.txt"), "note");
        if (documentOpen)
            s.shell->opener().FileOpen(s.write(QStringLiteral("doc.txt"), "doc"));
        // The count before the clicks shows whether the double click created a document.
        const int before = int(s.docs().documents().size());
        TemplateDialog t(s, newMode);
        const QRect rect = t.list->visualItemRect(t.list->topLevelItem(0));
        QTest::mouseClick(t.list->viewport(), Qt::LeftButton, {}, rect.center());
        // The single click selects the item before the double click acts on it.
        QTest::mouseDClick(t.list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(t.dialog.isVisible(), !closes);
        QCOMPARE(int(s.docs().documents().size()), before + (closes ? 1 : 0));
        if (closes)
            QCOMPARE(s.editor()->text(), QByteArray("note"));
        // Enter acts the same.
        if (!closes) {
            // With a document open, Return leaves the dialog open, as the double click did.
            QTest::keyClick(t.list, Qt::Key_Return);
            QVERIFY(t.dialog.isVisible());
        }
    }
};

QUILLON_TEST(TestNewDocuments)
#include "tst_new_documents.moc"
