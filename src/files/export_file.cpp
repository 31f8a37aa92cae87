#include "files/export_file.h"

#include "settings/dialog_defaults.h"

#include <array>

namespace quillon {

namespace {
constexpr std::array<KeptControl, 2> Kept{{{"rgpMojiCode", KeptKind::ItemIndex}, {"rgpReturnCode", KeptKind::ItemIndex}}};
const QString FormName = QStringLiteral("export");

int inRange(int value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }
} // namespace

QStringList ExportEncodingItems()
{
    return {QStringLiteral("JIS"),         QStringLiteral("EUC"),         QStringLiteral("SJIS"),
            QStringLiteral("Unicode16LE"), QStringLiteral("Unicode16BE"), QStringLiteral("UTF-8"),
            QStringLiteral("UTF-8 (BOM付き)")};
}

QStringList ExportLineEndItems() { return {QStringLiteral("CR"), QStringLiteral("LF"), QStringLiteral("CRLF")}; }

SaveEncodingChoice ExportEncoding(int mojiIndex)
{
    static constexpr SaveEncodingChoice map[] = {SaveEncodingChoice::Jis,   SaveEncodingChoice::Euc,
                                                 SaveEncodingChoice::Sjis,  SaveEncodingChoice::UniLE,
                                                 SaveEncodingChoice::UniBE, SaveEncodingChoice::Utf8N,
                                                 SaveEncodingChoice::Utf8};
    return map[inRange(mojiIndex, 7, ExportChoices{}.moji)];
}

SaveLineEndChoice ExportLineEnd(int returnIndex)
{
    static constexpr SaveLineEndChoice map[] = {SaveLineEndChoice::Cr, SaveLineEndChoice::Lf, SaveLineEndChoice::CrLf};
    return map[inRange(returnIndex, 3, ExportChoices{}.returnCode)];
}

ExportChoices LoadExportChoices(const QString &dataFolder)
{
    const DialogDefaults d = DialogDefaults::load(dataFolder, FormName, Kept);
    const ExportChoices defaults;
    return {inRange(d.integer("rgpMojiCode", defaults.moji), 7, defaults.moji),
            inRange(d.integer("rgpReturnCode", defaults.returnCode), 3, defaults.returnCode)};
}

bool SaveExportChoices(const QString &dataFolder, const ExportChoices &choices, QString *error)
{
    DialogDefaults d = DialogDefaults::load(dataFolder, FormName, Kept);
    d.setInteger("rgpMojiCode", choices.moji);
    d.setInteger("rgpReturnCode", choices.returnCode);
    const IoResult result = d.save(dataFolder, FormName);
    if (!result && error)
        *error = result.error;
    return bool(result);
}

} // namespace quillon
