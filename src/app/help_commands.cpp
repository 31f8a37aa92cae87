#include "app/help_commands.h"

#include "app/about_box.h"
#include "app/main_form.h"
#include "platform/busy_gate.h"
#include "platform/help_page.h"

#include "quillon_version_marker.h"

#include <QPointer>

namespace quillon {

HelpCommands::HelpCommands(TMainForm &form) : QObject(&form), m_form(form)
{
    QAction *help = form.actions().add(QStringLiteral("actHelp"), QStringLiteral("ﾍﾙﾌﾟの表示(&H)"), 0);
    connect(help, &QAction::triggered, this, &HelpCommands::actHelp);
    QAction *about = form.actions().add(QStringLiteral("actAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), 0);
    connect(about, &QAction::triggered, this, &HelpCommands::actAbout);
}

void HelpCommands::actHelp()
{
    OpenHelpIn(m_form.context().paths.programFolder(), QString::fromLatin1(ContentsTopic));
}

void HelpCommands::actAbout()
{
    auto hold = BusyGate::instance().hold();
    QPointer<TAboutBox> box = new TAboutBox(m_form.context().paths.dataFolder(), &m_form);
    box->showAboutDetails(QString::fromLatin1(version_marker::fileVersion));
    box->setWindowModality(Qt::ApplicationModal);
    // Over the main window, not the screen's centre where the start-up box stands.
    box->move(m_form.frameGeometry().center() - box->rect().center());
    box->exec(); // the box deletes itself when it closes
}

} // namespace quillon
