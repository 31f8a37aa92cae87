#include "update/updater.h"

#include "update/copy_plan.h"
#include "update/file_version.h"
#include "update/staged_copy.h"
#include "update/update_texts.h"
#include "update/version_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <vector>

namespace quillon {

namespace {

const QString CrLf = QStringLiteral("\r\n");

UpdateOutcome refuse(UpdateResult result, const QString &message, const QString &version = {})
{
    UpdateOutcome outcome;
    outcome.result = result;
    outcome.message = message;
    outcome.version = version;
    return outcome;
}

} // namespace

UpdateOutcome runUpdate(const QString &programPath, const QString &updateFolder)
{
    namespace texts = update_texts;

    // 1. The old program must exist.
    const QFileInfo chosen(programPath);
    if (programPath.isEmpty() || !chosen.isFile())
        return refuse(UpdateResult::MissingTarget, texts::missingTarget(programPath));
    // A link is followed, so that the installation it points into is the one updated.
    const QString program = chosen.canonicalFilePath();

    // 2. Its version, from the marker in its bytes.
    const FileVersion read = readFileVersion(program);
    switch (read.status) {
    case FileVersion::Status::Unreadable:
        return refuse(UpdateResult::VersionUnreadable, texts::versionUnreadable(programPath, read.error));
    case FileVersion::Status::NoMarker:
        return refuse(UpdateResult::WrongProgram, texts::wrongProgram());
    case FileVersion::Status::Found:
        break;
    }

    // 3. The version rules.
    switch (checkVersion(read.version).verdict) {
    case VersionVerdict::WrongLength:
        return refuse(UpdateResult::WrongProgram, texts::wrongProgram(), read.version);
    case VersionVerdict::NotNumeric:
        return refuse(UpdateResult::NotNumeric, texts::notNumeric(read.version), read.version);
    case VersionVerdict::TooOld:
        return refuse(UpdateResult::TooOld, texts::tooOld(), read.version);
    case VersionVerdict::Accepted:
        break;
    }

    // 4 and 6. Stage every copy; nothing is replaced unless all of them are complete.
    const CopyPlan plan = makeCopyPlan(updateFolder, program);
    UpdateOutcome outcome;
    outcome.version = read.version;
    QStringList failures;
    std::vector<StagedCopy> staged;
    QString createdFolder;
    // Leftovers of a run that was killed or lost its power half-way.
    QSet<QString> swept;
    for (const CopyStep &step : plan.steps) {
        const QString folder = QFileInfo(step.target).absolutePath();
        if (!swept.contains(folder)) {
            swept.insert(folder);
            removeStaleStagedCopies(folder);
        }
    }
    for (const CopyStep &step : plan.steps) {
        if (step.onlyIfMissing && QFileInfo::exists(step.target))
            continue;
        const QString folder = QFileInfo(step.target).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            if (!QDir().mkpath(folder)) {
                failures << texts::copyFailed(step.target, QStringLiteral("cannot create the folder"));
                continue;
            }
            createdFolder = folder;
        }
        StagedCopy copy;
        if (copy.stage(step.source, step.target, permissionsForCopy(step.source, step.target, step.program))) {
            if (step.onlyIfMissing)
                outcome.sitemapCopied = true;
            staged.push_back(std::move(copy));
        } else {
            failures << texts::copyFailed(step.target, copy.errorString());
        }
    }

    if (failures.isEmpty()) {
        for (StagedCopy &copy : staged) {
            if (!copy.commit()) {
                failures << texts::copyFailed(copy.target(), copy.errorString());
                break; // the rest stay as they were
            }
            outcome.replaced << copy.target();
        }
    }

    if (!failures.isEmpty()) {
        staged.clear(); // removes the temporary files not renamed
        if (!createdFolder.isEmpty())
            QDir().rmdir(createdFolder); // only if still empty, as the style sheet is renamed last
        outcome.result = UpdateResult::CopyFailed;
        outcome.sitemapCopied = outcome.sitemapCopied
            && outcome.replaced.contains(QDir(plan.targetFolder).filePath(QString::fromLatin1(SitemapStylePath)));
        QStringList lines{texts::failureHead(outcome.version)};
        lines << failures;
        if (outcome.replaced.isEmpty())
            lines << texts::nothingChanged();
        for (const QString &target : std::as_const(outcome.replaced))
            lines << texts::alreadyReplaced(target);
        lines << texts::tryAgain();
        outcome.message = lines.join(CrLf);
        return outcome;
    }

    // 5 to 7. The report.
    outcome.result = UpdateResult::Updated;
    outcome.message = texts::reportHead(outcome.version);
    if (outcome.sitemapCopied)
        outcome.message += CrLf + texts::sitemapCopied();
    outcome.message += CrLf + CrLf + texts::startAgain(plan.programName);
    return outcome;
}

} // namespace quillon
