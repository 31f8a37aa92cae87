#include "windows/status_view.h"

namespace quillon {

QString caretPanelText(int row, int column)
{
    return QStringLiteral("%1行 : %2桁").arg(row + 1).arg(column);
}

QString sizePanelText(qint64 total, qint64 selected, bool characters)
{
    const QString unit = characters ? QStringLiteral(" 文字") : QStringLiteral(" ﾊﾞｲﾄ");
    if (selected > 0)
        return QStringLiteral("%1 / %2").arg(selected).arg(total) + unit;
    return QString::number(total) + unit;
}

QString previewSizePanelText(int width, int height)
{
    return QStringLiteral("%1×%2").arg(width).arg(height);
}

QString modifiedPanelText(bool modified)
{
    return modified ? QStringLiteral("変更あり") : QStringLiteral("変更なし");
}

QString documentStatePanelText(bool modified, bool readOnly)
{
    return readOnly && !modified ? QStringLiteral("読み取り専用") : modifiedPanelText(modified);
}

QString inputModeText(InputMode mode)
{
    switch (mode) {
    case InputMode::Half: return QStringLiteral("半角");
    case InputMode::Full: return QStringLiteral("全角");
    case InputMode::Special: return QStringLiteral("特殊");
    }
    return {};
}

InputMode nextInputMode(InputMode mode, bool htmlDocument)
{
    switch (mode) {
    case InputMode::Half: return InputMode::Full;
    case InputMode::Full: return htmlDocument ? InputMode::Special : InputMode::Half;
    case InputMode::Special: return InputMode::Half;
    }
    return InputMode::Half;
}

} // namespace quillon
