#include "app/grammar_shell.h"

#include "platform/help_page.h"

#include "app/document_shell.h"
#include "windows/document_windows.h"
#include "files/file_commands.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "assist/document_type_menu.h"
#include "assist/dtd_list_dialog.h"
#include "assist/dtd_viewer.h"
#include "assist/grammar_service.h"
#include "assist/document_types.h"
#include "editor/editor.h"
#include "settings/settings.h"

#include <QMenu>

namespace quillon {

GrammarShell::GrammarShell(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    m_grammar = new GrammarService(form.context().paths.dataFolder(), this);
    m_typeMenu = new DocumentTypeMenu(form.actions(), *m_grammar, this);
    buildMenu();

    form.mainSetupSteps().add(MainSetupStep::LoadDtd, QStringLiteral("document type"), [this] { m_grammar->startUp(); });
    form.finalSteps().add(FinalStep::SaveProps, QStringLiteral("document type"), [this] { m_grammar->close(); });

    DocumentWindows &windows = documents.windows();
    windows.hooks().documentTypeName = [this] { return m_grammar->started() ? m_grammar->grammar().caption : QString(); };
    windows.hooks().followActive = [this](DocId) { followActive(); };
    documents.files().hooks().skeletonFlags = [this] {
        const ActiveGrammar &g = m_grammar->grammar();
        SkeletonFlags flags;
        flags.xhtml = g.xhtmlSyntax || g.modularXhtml || g.wmlMode;
        flags.wmlNamespace = g.wmlMode;
        flags.xmlLangOnly = g.modularXhtml;
        flags.doctypeLine = QString::fromStdString(g.doctypeLine);
        flags.livingStandard = m_grammar->position() == kLivingStandardPosition;
        return flags;
    };
    connect(m_grammar, &GrammarService::typeChanged, this, [this](int, const QString &caption) {
        const TMDIChild *active = m_documents.windows().activeChild();
        if (active && active->mode == DocumentMode::Html)
            m_form.setWindowTitle(QStringLiteral("Quillon : ") + caption);
    });
}

void GrammarShell::buildMenu()
{
    QMenu *menu = m_form.menu(QStringLiteral("mnuHTMLMode"));
    if (!menu)
        return;
    QAction *edit = m_form.actions().add(QStringLiteral("actEditDTD"), QStringLiteral("HTMLの文法設定(&S)"), 0);
    QAction *viewer = m_form.actions().add(QStringLiteral("actDTDSpec"), QStringLiteral("現在のHTMLの仕様書(&D)"), 0);
    menu->addAction(edit);
    menu->addAction(viewer);
    menu->addSeparator();
    m_typeMenu->fill(menu);
    connect(edit, &QAction::triggered, this, [this] {
        TDTDList dialog(*m_grammar, &m_form);
        connect(&dialog, &TDTDList::helpRequested, &dialog, [](const QString &topic) { OpenHelp(topic); });
        dialog.exec();
    });
    connect(viewer, &QAction::triggered, this, [this] {
        const Settings &s = *m_form.context().settings;
        TDTDSpec dialog(m_grammar->grammar(), s.chkELMLC, s.chkAttrLC, &m_form);
        dialog.exec();
    });
}

void GrammarShell::followActive()
{
    TMDIChild *active = m_documents.windows().activeChild();
    if (!active || !active->Editor1())
        return;
    m_grammar->followDocument(active->Editor1()->text(), active->mode == DocumentMode::Html, m_form.isRestoring());
}

} // namespace quillon
