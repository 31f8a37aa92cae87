#pragma once

// What an update copies, from the update folder U into the target folder T.
#include <QList>
#include <QString>

namespace quillon {

// The files of the update folder, named as the build lays them out (src/update/CMakeLists.txt).
inline constexpr char NewProgramName[] = "quillon";     // no ".exe" here
inline constexpr char HelpFileName[] = "help.html";     // the help is a local page
inline constexpr char HistoryFileName[] = "history.txt";
inline constexpr char SitemapStylePath[] = "data/sitemap.css";

struct CopyStep {
    QString source;
    QString target;
    bool program = false;       // the program file: stays executable
    bool onlyIfMissing = false; // copied only when the target does not exist (data/sitemap.css)
};

struct CopyPlan {
    QString targetFolder;
    QString programName; // the file name of the old program, which the new program takes
    QList<CopyStep> steps;
};

// U/quillon to T/<name of the old program>, U/help.html, U/history.txt, and U/data/sitemap.css only when
// T/data/sitemap.css is missing.
CopyPlan makeCopyPlan(const QString &updateFolder, const QString &targetProgram);

} // namespace quillon
