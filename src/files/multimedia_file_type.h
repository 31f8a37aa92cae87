#pragma once

// What may be done with a path handed to the opening command, by its extension alone.
#include <QString>

namespace quillon {

enum OpenClass : int {
    OpenClassImage = 0,
    OpenClassSound = 1,
    OpenClassFlash = 3,
    OpenClassProgram = 4,
    OpenClassText = 5,        // opened as a document
    OpenClassUnregistered = 6, // opened after a question
};

// GetMMFileType: the dialog filter decides first, then the picture extensions (txtArrowImageExt),
// the sound extensions, Flash and programs.
int GetMMFileType(const QString &path, const QString &dialogFilter, const QString &arrowImageExt);

} // namespace quillon
