#include "update/copy_plan.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

CopyPlan makeCopyPlan(const QString &updateFolder, const QString &targetProgram)
{
    const QFileInfo program(targetProgram);
    const QDir from(updateFolder);
    const QDir to(program.absolutePath());
    auto step = [&](const QString &sourceName, const QString &targetName) {
        return CopyStep{QDir::cleanPath(from.filePath(sourceName)), QDir::cleanPath(to.filePath(targetName))};
    };

    CopyPlan plan;
    plan.targetFolder = to.absolutePath();
    plan.programName = program.fileName();
    CopyStep newProgram = step(QString::fromLatin1(NewProgramName), plan.programName);
    newProgram.program = true;
    plan.steps << newProgram;
    plan.steps << step(QString::fromLatin1(HelpFileName), QString::fromLatin1(HelpFileName));
    plan.steps << step(QString::fromLatin1(HistoryFileName), QString::fromLatin1(HistoryFileName));
    CopyStep sitemap = step(QString::fromLatin1(SitemapStylePath), QString::fromLatin1(SitemapStylePath));
    sitemap.onlyIfMissing = true;
    plan.steps << sitemap;
    return plan;
}

} // namespace quillon
