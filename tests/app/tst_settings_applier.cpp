// A confirmed settings dialog changes the open editors at once, and the change survives a restart.
#include "app/document_shell.h"
#include "app/main_form.h"
#include "app/main_settings_applier.h"
#include "app/mdi_child.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings_commit.h"
#include "settings/settings_store.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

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

        QFile page(dir.path() + QStringLiteral("/a.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>\tx</p>\r\n");
        page.close();
        const DocId doc = shell.windows().CreateMDIChild(page.fileName());
        Editor *editor = shell.windows().child(doc)->Editor1();
        QCOMPARE(editor->undoLimit(), settings.updUndoMax);

        DialogResult result;
        result.values = LoadSetting(*readIniFile(paths.dataPath(QStringLiteral("setting.ini"))));
        result.values.setPosition("updUndoMax", 100);
        result.values.setPosition("updTabSpaceCount", 3);
        result.values.setPosition("updAutoSave", 4);
        result.values.setChecked("chkAutoSaveFunc", true);
        for (ParserKind kind : {ParserKind::Css, ParserKind::Perl, ParserKind::Xml, ParserKind::Php})
            result.parsers << defaultParser(kind);

        MainSettingsApplier applier(form, shell.windows());
        std::optional<std::pair<bool, int>> autoSave;
        applier.autoSave = [&](bool on, int ms) { autoSave = {on, ms}; };
        QVERIFY(bool(applySettings(result, paths.dataFolder(), applier)));

        // At once: the open editor, the cached settings and the timer.
        QCOMPARE(editor->undoLimit(), 100);
        QCOMPARE(editor->view()->tabWidth(), 3);
        QCOMPARE(settings.updUndoMax, 100);
        QCOMPARE(autoSave, (std::optional<std::pair<bool, int>>{{true, 4 * 60000}}));
        QVERIFY(editor->view()->lexer());

        // After a restart: read back from the data folder.
        const Settings again = SetValue(paths.dataFolder());
        QCOMPARE(again.updUndoMax, 100);
        QCOMPARE(again.updAutoSave, 4);
        const auto store = PropertyStore::load(paths.dataPath(QString::fromLatin1(PropIniName)));
        QVERIFY(store);
        QCOMPARE(loadEditorProps(*store).tabSpaceCount, 3);
        QVERIFY(prompter.asked().isEmpty());
    }
};

QUILLON_TEST(TestSettingsApplier)
#include "tst_settings_applier.moc"
