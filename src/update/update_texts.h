#pragma once

// The updater's texts (half-width katakana included), in one place so that tests compare against them.
#include <QString>

namespace quillon::update_texts {

// Window and application.
inline QString applicationTitle() { return QStringLiteral("Update"); }
inline QString caption() { return QStringLiteral("旧ﾊﾞｰｼﾞｮﾝからのｱｯﾌﾟﾃﾞｰﾄ"); }
inline QString groupCaption() { return QStringLiteral(" 旧ﾊﾞｰｼﾞｮﾝの「Quillon」の実行ﾌｧｲﾙを指定して下さい... "); }
// Programs have no extension on Linux, so the pattern names the program, and an all-files entry reaches a
// renamed old program.
inline QString programFilter()
{
    return QStringLiteral("Quillon実行ﾌｧｲﾙ(quillon*);;すべてのﾌｧｲﾙ(*)");
}

// Refusals.
inline QString missingTarget(const QString &path)
{
    return QStringLiteral("実行ファイル「") + path + QStringLiteral("」は存在しませんでした。");
}
inline QString wrongProgram()
{
    return QStringLiteral("指定した実行ファイルが「Quillon」ではない可能性があります！もう一度指定し直して下さい。");
}
inline QString tooOld()
{
    return QStringLiteral("お使いの「Quillon」のバージョンは大変古くなっています。"
                          "システムが大幅に変わっていますので新しく使って下さい。");
}
// Ours: the "internal error".
inline QString versionUnreadable(const QString &path, const QString &reason)
{
    return QStringLiteral("実行ファイル「") + path + QStringLiteral("」のバージョン情報を読み込めませんでした。")
        + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason);
}
// Ours: the conversion error of a version with characters that are not digits.
inline QString notNumeric(const QString &version)
{
    return QStringLiteral("バージョン「") + version + QStringLiteral("」を数値に変換できませんでした。");
}

// The report.
inline QString reportHead(const QString &version)
{
    return QStringLiteral("「Quillon ver") + version + QStringLiteral("」から最新版への更新を行いました。");
}
inline QString sitemapCopied()
{
    return QStringLiteral("サイトマップ製作に必要な「sitemap.css」をコピーしました。");
}
inline QString startAgain(const QString &programName)
{
    return QStringLiteral("以前使用していた「Quillon」があるフォルダの「") + programName
        + QStringLiteral("」を起動して下さい。");
}

// Ours: the report of a failed update, which never announces an update.
inline QString failureHead(const QString &version)
{
    return QStringLiteral("「Quillon ver") + version + QStringLiteral("」から最新版への更新に失敗しました。");
}
inline QString copyFailed(const QString &target, const QString &reason)
{
    return QStringLiteral("「") + target + QStringLiteral("」にコピーできませんでした（") + reason
        + QStringLiteral("）。");
}
inline QString nothingChanged() { return QStringLiteral("ファイルは何も変更していません。"); }
inline QString alreadyReplaced(const QString &target)
{
    return QStringLiteral("「") + target + QStringLiteral("」は新しいファイルに置き換わっています。");
}
inline QString tryAgain()
{
    return QStringLiteral("書き込みの権限や空き容量を確かめて、もう一度更新して下さい。");
}

} // namespace quillon::update_texts
