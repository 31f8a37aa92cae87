#pragma once

// The update (btnUpdate), without the window: it checks the chosen program file, copies the
// update folder's files over the old installation and returns the text to show.
//
// Every copy is checked. All files are first staged as temporary
// files in the target folder; only when every one of them is complete are they renamed into place. A
// failure is reported as such and never as an update.
#include <QString>
#include <QStringList>

namespace quillon {

enum class UpdateResult {
    MissingTarget,     // P names no existing file
    VersionUnreadable, // the file cannot be read, or its marker has no usable value (the "internal error")
    WrongProgram,      // no Quillon marker, or a version of the wrong length
    NotNumeric,        // a version with characters that are not digits
    TooOld,            // version number 654 or less
    CopyFailed,        // a copy failed; the message says what was and was not replaced
    Updated,
};

struct UpdateOutcome {
    UpdateResult result = UpdateResult::MissingTarget;
    QString message;       // the message box text: a refusal, the report, or the failure report
    QString version;       // the version string read from the old program
    QStringList replaced;  // target paths written, in order
    bool sitemapCopied = false;

    // The window closes and the program ends only after an update.
    bool finished() const { return result == UpdateResult::Updated; }
};

// P: the path in the field; updateFolder: U, the folder of the running quillon-update.
UpdateOutcome runUpdate(const QString &programPath, const QString &updateFolder);

} // namespace quillon
