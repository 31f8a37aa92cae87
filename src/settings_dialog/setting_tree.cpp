#include "settings_dialog/setting_tree.h"

namespace quillon {

const QList<SettingPageEntry> &settingPages()
{
    static const QList<SettingPageEntry> pages = [] {
        const QString editor = QStringLiteral("ｴﾃﾞｨﾀ"), html = QStringLiteral("HTML"),
                      cgi = QStringLiteral("CGI [ 高度 ]"), net = QStringLiteral("ｲﾝﾀｰﾈｯﾄ"),
                      files = QStringLiteral("ﾌｧｲﾙｼｽﾃﾑ"), ext = QStringLiteral("拡張設定");
        const QString colour = QStringLiteral("色・背景色"), options = QStringLiteral("ｵﾌﾟｼｮﾝ"),
                      standard = QStringLiteral("標準設定"), assist = QStringLiteral("入力支援");
        return QList<SettingPageEntry>{
            {"0-0", {editor, QStringLiteral("外観・意匠")}},
            {"0-1", {editor, QStringLiteral("環境・仕様")}},
            {"0-2", {editor, colour}},
            {"0-3", {editor, QStringLiteral("ﾃﾝﾌﾟﾚｰﾄ")}},
            {"0-4", {editor, options}},
            {"1-0", {html, standard}},
            {"1-1", {html, colour}},
            {"1-2", {html, QStringLiteral("文法検証")}},
            {"1-3", {html, options}},
            {"2-0-0", {cgi, QStringLiteral("Perl"), colour}},
            {"2-0-1", {cgi, QStringLiteral("Perl"), assist}},
            {"2-1-0", {cgi, QStringLiteral("PHP"), colour}},
            {"2-1-1", {cgi, QStringLiteral("PHP"), assist}},
            {"2-2", {cgi, QStringLiteral("共通設定")}},
            {"3-0", {net, QStringLiteral("FTP接続")}},
            {"3-1", {net, QStringLiteral("ﾌﾞﾗｳｻﾞ")}},
            {"3-2", {net, QStringLiteral("内蔵ﾌﾟﾚﾋﾞｭｰ")}},
            {"4-0", {files, standard}},
            {"4-1", {files, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ")}},
            {"5-0", {ext, QStringLiteral("ﾏﾙﾁﾒﾃﾞｨｱ")}},
            {"5-1", {ext, QStringLiteral("ﾌﾟﾛｸﾞﾗﾐﾝｸﾞ")}},
        };
    }();
    return pages;
}

} // namespace quillon
