#include "encoding/file_error_text.h"

#include <cerrno>
#include <cstring>

namespace quillon {

namespace {

struct ErrnoText {
    int error;
    const char16_t *text;
};

// Several codes share one text: what the user can do about them is the same.
constexpr ErrnoText ErrnoTexts[] = {
    {EACCES, u"権限がありません"},
    {EPERM, u"権限がありません"},
    {EISDIR, u"フォルダーです"},
    {ENOSPC, u"空き容量が足りません"},
    {EDQUOT, u"空き容量が足りません"},
    {ENOENT, u"見つかりません"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {ENOTDIR, u"途中にフォルダーでないものがあります"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {EEXIST, u"すでに存在します"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {ETXTBSY, u"使用中です"},
    {EBUSY, u"使用中です"},
    {ELOOP, u"シンボリックリンクが循環しています"},
    {EIO, u"入出力エラーが起きました"},
};

} // namespace

QString fileErrorReason(QFileDevice::FileError kind, int error)
{
    for (const ErrnoText &entry : ErrnoTexts)
        if (entry.error == error)
            return QString::fromUtf16(entry.text);
    switch (kind) {
    case QFileDevice::PermissionsError: return QStringLiteral("権限がありません");
    case QFileDevice::TimeOutError: return QStringLiteral("時間切れになりました");
    default: return QString();
    }
}

int errnoFromSystemText(const QString &systemText)
{
    if (systemText.isEmpty())
        return 0;
    for (const ErrnoText &entry : ErrnoTexts)
        if (systemText == QString::fromLocal8Bit(std::strerror(entry.error)))
            return entry.error;
    return 0;
}

QString withFileErrorReason(const QString &message, QFileDevice::FileError kind, const QString &systemText)
{
    const QString reason = fileErrorReason(kind, errnoFromSystemText(systemText));
    if (!reason.isEmpty())
        return message + QStringLiteral("（") + reason + QStringLiteral("）");
    if (systemText.isEmpty())
        return message;
    return message + QStringLiteral("\n詳細: ") + systemText;
}

QString withFileErrorReason(const QString &message, const QFileDevice &file)
{
    return withFileErrorReason(message, file.error(), file.errorString());
}

} // namespace quillon
