#pragma once

// Export: one save with an encoding and a line end chosen for it alone. The dialog's two radio
// groups are kept in "data/export.ini".
#include "encoding/encoding_choices.h"

#include <QStringList>

namespace quillon {

struct ExportChoices {
    int moji = 2;       // rgpMojiCode: JIS, EUC, SJIS, Unicode16LE, Unicode16BE, UTF-8, UTF-8 (BOM付き)
    int returnCode = 2; // rgpReturnCode: CR, LF, CRLF
    friend bool operator==(const ExportChoices &, const ExportChoices &) = default;
};

enum class ExportAction { Cancelled, Overwrite, SaveAs };

struct ExportRequest {
    ExportAction action = ExportAction::Cancelled;
    ExportChoices choices;
};

QStringList ExportEncodingItems();
QStringList ExportLineEndItems();
SaveEncodingChoice ExportEncoding(int mojiIndex);
SaveLineEndChoice ExportLineEnd(int returnIndex);

// A missing or unreadable file, or an index out of range, gives the defaults.
ExportChoices LoadExportChoices(const QString &dataFolder);
bool SaveExportChoices(const QString &dataFolder, const ExportChoices &choices, QString *error = nullptr);

} // namespace quillon
