#include "app/insertion_shell.h"

#include "app/active_document.h"
#include "app/grammar_shell.h"
#include "app/insertion_dialogs.h"
#include "app/main_form.h"
#include "assist/date_format.h"
#include "assist/grammar_service.h"
#include "assist/insertion.h"
#include "assist/shortcut_insert.h"
#include "encoding/text_codec.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <QMenu>

namespace quillon {

namespace {
constexpr char kInsertDate[] = "actInsertDate";
constexpr char kKeepSelect[] = "actKeepSelect";
} // namespace

InsertionShell::InsertionShell(TMainForm &form, DocumentShell &documents, GrammarShell &grammar)
    : QObject(&form), m_form(form), m_documents(documents)
{
    const ShellContext &context = form.context();
    InsertionDialogs::Sources sources;
    sources.parent = &form;
    sources.dataFolder = context.paths.dataFolder();
    sources.prompter = context.prompter;
    sources.dialogFilter = [this] { return openDialogFilter(m_documents); };
    sources.colorStyle = [this] {
        const Settings &s = *m_form.context().settings;
        const bool styleSheet = activeDocumentFacts(m_documents).mode == DocumentMode::Css;
        return ColorTextStyle{s.chkColorCodeLC, styleSheet, s.chkCSSColorRGB, s.chkRGBColorPercent};
    };
    sources.standardDateChosen = [this](const QString &format) { setStandardDateFormat(format); };
    m_dialogs = std::make_unique<InsertionDialogs>(std::move(sources));

    GrammarService &service = grammar.grammar();
    StatusNotes *notes = context.notes;
    AssistEnvironment env{&service.grammar(), &service.dtdData().settings, context.prompter,
                          [notes](const QString &text) {
                              if (notes)
                                  notes->FTPNews(text);
                          }};
    m_inserter = std::make_unique<TagInserter>(std::move(env), *context.settings);
    m_boilerplate = std::make_unique<BoilerplateInserter>(*m_inserter, *m_dialogs);

    registerActions();
    installSteps();
}

InsertionShell::~InsertionShell() = default;

InsertionPrompts &InsertionShell::prompts()
{
    return *m_dialogs;
}

InsertionTarget InsertionShell::target() const
{
    const ActiveDocumentFacts facts = activeDocumentFacts(m_documents);
    InsertionTarget target;
    target.editor = facts.editor;
    if (facts.editor)
        target.mode = facts.mode;
    target.path = facts.path;
    target.isNew = facts.isNew;
    target.charset = CharsetName(facts.encodingCode);
    return target;
}

void InsertionShell::ShortCutInsert(QByteArrayView text)
{
    m_boilerplate->ShortCutInsert(target(), text);
}

void InsertionShell::actGetDay()
{
    if (!target().editor)
        return;
    // The dialog may run for a while; insert into whatever is active when it closes.
    if (const std::optional<QString> date = m_dialogs->runDateDialog())
        m_inserter->InsLetter(target(), date->toUtf8());
}

void InsertionShell::setStandardDateFormat(const QString &format)
{
    m_boilerplate->setStandardDateFormat(format);
    if (QAction *action = m_form.actions().find(QString::fromLatin1(kInsertDate)))
        action->setStatusTip(format);
    m_form.mainProps().setText(kInsertDate, "Hint", format);
}

QString InsertionShell::standardDateFormat() const
{
    return m_boilerplate->standardDateFormat();
}

void InsertionShell::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    QAction *getDay = actions.add(QStringLiteral("actGetDay"), QStringLiteral("日付の編集(&Y)"), 1);
    QAction *insertDate = actions.add(QString::fromLatin1(kInsertDate), QStringLiteral("日付の挿入(&E)"), 1);
    QAction *reTag = actions.add(QStringLiteral("actReTag"), QStringLiteral("ﾀｸﾞの再入力(&R)"), 1);
    QAction *keepSelect = actions.add(QString::fromLatin1(kKeepSelect), QStringLiteral("ﾀｸﾞ挿入後も選択状態を維持(&K)"), 0);
    insertDate->setStatusTip(QString::fromUtf8(kStandardDateHint));
    keepSelect->setCheckable(true);

    connect(getDay, &QAction::triggered, this, &InsertionShell::actGetDay);
    connect(insertDate, &QAction::triggered, this, [this] { m_boilerplate->actInsertDate(target()); });
    connect(reTag, &QAction::triggered, this, [this] { m_inserter->actReTag(target()); });
    connect(keepSelect, &QAction::toggled, this, [this](bool on) {
        m_inserter->setKeepSelection(on);
        m_form.mainProps().setBoolean(kKeepSelect, "Checked", on);
    });

    if (QMenu *insert = m_form.menu(QStringLiteral("mnuInsert"))) {
        QMenu *data = insert->addMenu(QStringLiteral("ﾃﾞｰﾀ添付"));
        data->setObjectName(QStringLiteral("mnuInsertData"));
        data->addAction(getDay);
        data->addAction(insertDate);
    }
    if (QMenu *tag = m_form.menu(QStringLiteral("mnuHTMLTag"))) {
        QMenu *process = tag->addMenu(QStringLiteral("ﾀｸﾞの処理"));
        process->setObjectName(QStringLiteral("mnuTagProcess"));
        process->addAction(reTag);
        tag->addAction(keepSelect);
    }
}

void InsertionShell::installSteps()
{
    // After main.ini has been read into the form's store; changes go back into that store at
    // once, and the store is written at exit.
    m_form.createSteps().add(CreateStep::MainIni, QStringLiteral("insertion commands"), [this] {
        const PropertyStore &props = m_form.mainProps();
        if (props.has(kInsertDate, "Hint"))
            setStandardDateFormat(props.text(kInsertDate, "Hint"));
        if (QAction *keep = m_form.actions().find(QString::fromLatin1(kKeepSelect)))
            keep->setChecked(props.boolean(kKeepSelect, "Checked", true));
    });
}

} // namespace quillon
