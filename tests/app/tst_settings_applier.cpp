// A confirmed settings dialog changes the open editors at once, and the change survives a restart.
#include "app/document_shell.h"
#include "app/main_form.h"
#include "app/main_settings_applier.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings_commit.h"
#include "settings/settings_store.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestSettingsApplier : public QObject {
    Q_OBJECT
private slots:
    void okChangesOpenEditorsAndSurvivesRestart()
    {
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), dir.path() + QStringLiteral("/data"));
        const AppPaths paths = AppPaths::resolve(dir.path() + QStringLiteral("/program"), env);
        QVERIFY(paths.ensureDataFolder());
        StatusNotes notes;
        ScriptedPrompter prompter;
        Settings settings = SetValue(paths.dataFolder());
        TMainForm form(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
        DocumentShell shell(form);
        QString error;
        QVERIFY(form.FormCreate(&error));

        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(dir.path() + u'/' + name);
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(bytes);
            return file.fileName();
        };
        const DocId doc = shell.windows().CreateMDIChild(write(QStringLiteral("a.html"), "<p>\tx</p>\r\n"));
        const DocId cssDoc = shell.windows().CreateMDIChild(write(QStringLiteral("a.css"), "/* c */ p { }\r\n"));
        Editor *editor = shell.windows().child(doc)->Editor1();
        Editor *cssEditor = shell.windows().child(cssDoc)->Editor1();
        constexpr int cssCommentStyle = 9;
        QCOMPARE(cssEditor->view()->lexer()->color(cssCommentStyle), QColor(0x00, 0x80, 0x00));
        QCOMPARE(editor->view()->tabWidth(), 4);

        DialogResult result;
        result.values = LoadSetting(*readIniFile(paths.dataPath(QStringLiteral("setting.ini"))));
        result.values.setPosition("updUndoMax", 100);
        result.values.setPosition("updTabSpaceCount", 3);
        result.values.setPosition("updAutoSave", 4);
        result.values.setChecked("chkAutoSaveFunc", true);
        for (ParserKind kind : {ParserKind::Css, ParserKind::Perl, ParserKind::Xml, ParserKind::Php}) {
            ParserSettings parser = defaultParser(kind);
            if (kind == ParserKind::Css)
                parser.find(QStringLiteral("Comment"))->colors.color = Color::fromRgb(0x12, 0x34, 0x56);
            result.parsers << parser;
        }

        // Wired as in the running program: the applier drives the shell's own auto-save timer.
        MainSettingsApplier applier(form, shell.windows());
        applier.autoSave = [&](bool on, int ms) { shell.autoSave().configure(on, ms / 60000); };
        QVERIFY(bool(applySettings(result, paths.dataFolder(), applier)));

        // At once, as the user sees it: tab width and colours of the open editors, the running timer.
        QCOMPARE(editor->view()->tabWidth(), 3);
        QCOMPARE(cssEditor->view()->tabWidth(), 3);
        QCOMPARE(cssEditor->view()->lexer()->color(cssCommentStyle), QColor(0x12, 0x34, 0x56));
        QVERIFY(shell.autoSave().tmrAutoSave().isActive());
        QCOMPARE(shell.autoSave().tmrAutoSave().interval(), 4 * 60 * 1000);

        // After a restart: read back from the data folder.
        const Settings again = SetValue(paths.dataFolder());
        QCOMPARE(again.updUndoMax, 100);
        QCOMPARE(again.updAutoSave, 4);
        QVERIFY(again.chkAutoSaveFunc);
        const auto store = PropertyStore::load(paths.dataPath(QString::fromLatin1(PropIniName)));
        QVERIFY(store);
        QCOMPARE(loadEditorProps(*store).tabSpaceCount, 3);
        QVERIFY(prompter.asked().isEmpty());
    }
};

QUILLON_TEST(TestSettingsApplier)
#include "tst_settings_applier.moc"
