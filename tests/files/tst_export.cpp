// Export on real documents and real files: the chosen encoding and line end for one save, the
// main window's choices given back afterwards, the dialog's groups kept in "data/export.ini".
#include "files/export_file.h"
#include "encoding/encoding_choices.h"
#include "encoding/text_codec.h"

#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// The dialog stand-in: picks the given items through the live callback, as a click would.
struct ScriptedExport {
    QList<ExportRequest> answers;
    QList<ExportChoices> shown;
    EncodingChoiceState duringDialog;
    EncodingChoices *choices = nullptr;

    void install(FileCommands &files, EncodingChoices &c)
    {
        choices = &c;
        files.hooks().exportDialog = [this](const QString &, const ExportChoices &initial,
                                            const std::function<void(const ExportChoices &)> &choose) {
            shown.append(initial);
            const ExportRequest r = answers.isEmpty() ? ExportRequest{} : answers.takeFirst();
            choose(r.choices);
            duringDialog = choices->state();
            return r;
        };
    }
};

const QByteArray Japanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"; // 日本語

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void exportWritesChosenCodesAndRestoresChoices_data()
    {
        QTest::addColumn<int>("mainChoice");
        QTest::addColumn<int>("moji");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray text = Japanese + "\r\nb";
        QTest::newRow("utf-8 with bom while the main choice is utf-8")
            << int(SaveEncodingChoice::Utf8) << 6 << 1 << false << QByteArray("\xef\xbb\xbf" + Japanese + "\nb");
        QTest::newRow("euc-jp with cr to another file")
            << int(SaveEncodingChoice::FileOpen) << 1 << 0 << false << QByteArray("\xc6\xfc\xcb\xdc\xb8\xec\rb");
        QTest::newRow("shift_jis crlf over the document itself")
            << int(SaveEncodingChoice::Utf8N) << 2 << 2 << true << QByteArray("\x93\xfa\x96\x7b\x8c\xea\r\nb");
    }
    void exportWritesChosenCodesAndRestoresChoices()
    {
        QFETCH(int, mainChoice);
        QFETCH(int, moji);
        QFETCH(int, returnCode);
        QFETCH(bool, sameName);
        QFETCH(QByteArray, expected);
        Shell s;
        EncodingChoices &choices = s.shell->encodingChoices();
        choices.setSaveEncoding(SaveEncodingChoice(mainChoice));
        const EncodingChoiceState before = choices.state();
        ScriptedExport dialog;
        dialog.install(s.files(), choices);
        const QString source = s.write(QStringLiteral("a.html"), "old\r\n");
        s.shell->opener().FileOpen(source);
        s.edit(Japanese + "\r\nb");
        const QString target = sameName ? source : s.path(QStringLiteral("out/b.txt"));
        s.saveNames = {target};
        dialog.answers = {{ExportAction::SaveAs, {moji, returnCode}}};

        QVERIFY(s.files().actExport());
        QCOMPARE(readAll(target), expected);
        QCOMPARE(dialog.duringDialog.saveEncoding, ExportEncoding(moji));
        QCOMPARE(choices.state(), before);
        QCOMPARE(LoadExportChoices(s.paths.dataFolder()), (ExportChoices{moji, returnCode}));
        if (!sameName) {
            // The document stays what it was: its own file, its name, its modified mark.
            QCOMPARE(readAll(source), QByteArray("old\r\n"));
            QCOMPARE(s.docs().activeChild()->path(), source);
            QVERIFY(s.editor()->isModified());
        } else {
            QVERIFY(!s.editor()->isModified());
        }
        // The next export starts from what was kept.
        dialog.answers = {};
        QVERIFY(!s.files().actExport());
        QCOMPARE(dialog.shown.last(), (ExportChoices{moji, returnCode}));
    }

    void cancelledDialogKeepsIniAndChoices()
    {
        Shell s;
        EncodingChoices &choices = s.shell->encodingChoices();
        const EncodingChoiceState before = choices.state();
        ScriptedExport dialog;
        dialog.install(s.files(), choices);
        s.shell->opener().FileOpen(s.write(QStringLiteral("a.txt"), "x"));
        dialog.answers = {{ExportAction::Cancelled, {0, 0}}};
        QVERIFY(!s.files().actExport());
        QCOMPARE(dialog.shown.first(), ExportChoices{}); // SJIS, CRLF when nothing was kept
        QCOMPARE(choices.state(), before);
        QVERIFY(!QFile::exists(s.paths.dataFolder() + QStringLiteral("export.ini")));
    }

    void unmappableCharacterAsksBeforeWriting()
    {
        Shell s;
        ScriptedExport dialog;
        dialog.install(s.files(), s.shell->encodingChoices());
        s.shell->opener().FileOpen(s.write(QStringLiteral("a.txt"), "x"));
        s.edit("\xf0\x9f\x98\x80"); // not in Shift_JIS
        const QString target = s.path(QStringLiteral("b.txt"));
        s.saveNames = {target};
        dialog.answers = {{ExportAction::SaveAs, {2, 2}}};
        s.prompter.push(Answer::Cancel);
        QVERIFY(!s.files().actExport());
        QCOMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.prompter.asked().first().kind, PromptKind::Warning);
        QVERIFY(!QFile::exists(target));
    }

    void failedWriteIsShownAndLeavesNoFile()
    {
        Shell s;
        ScriptedExport dialog;
        dialog.install(s.files(), s.shell->encodingChoices());
        s.shell->opener().FileOpen(s.write(QStringLiteral("a.txt"), "x"));
        s.edit("y");
        const QString locked = s.path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(locked).isWritable())
            QSKIP("running with rights that ignore folder permissions");
        s.saveNames = {locked + QStringLiteral("/b.txt")};
        dialog.answers = {{ExportAction::SaveAs, {5, 1}}};
        QVERIFY(!s.files().actExport());
        QCOMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.prompter.asked().first().kind, PromptKind::Error);
        QVERIFY(!QFile::exists(locked + QStringLiteral("/b.txt")));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QUILLON_TEST(TestExport)
#include "tst_export.moc"
