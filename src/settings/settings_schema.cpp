/*
 * Describes every setting of the options dialog in one constexpr table. Each entry gives its
 * section in setting.ini, the kind of control, its default text, an optional main value, an
 * optional Settings field it fills, and, for numbers, a range or byte limit. The builder functions
 * fill SettingDef's positional fields for each control kind, so each control takes one short line
 * in the table. keyOf names the key under a section that holds the value for each control kind.
 * findSetting finds an entry by section name without regard to ASCII letter case, through a hash
 * built on first use.
 */
#include "settings/settings_schema.h"

#include "settings/ini_file.h"

#include <QHash>

#include <climits>

namespace quillon {

namespace {

using K = ControlKind;
using S = Settings;

// Fields these builders leave out, such as the range and the byte limit, keep SettingDef's own
// defaults. Only Txt sets maxBytes, and only TxtInt and Upd set lo and hi.
constexpr SettingDef Chk(const char *s, const char *on, SettingField f = {}, const char *main = nullptr)
{
    return {s, K::CheckBox, on, main, f};
}
// Each button of a radio group is its own entry under the Checked key. In every group in the
// table, exactly one button defaults to "1", e.g. rdoPerlDQinDQ among the three Perl quoting
// buttons.
constexpr SettingDef Rdo(const char *s, const char *on, SettingField f = {})
{
    return {s, K::RadioButton, on, nullptr, f};
}
// maxBytes stays 0 unless given; txtMail and txtRubyFormat pass 255.
constexpr SettingDef Txt(const char *s, const char *def, SettingField f = {}, int maxBytes = 0,
                         const char *main = nullptr)
{
    return {s, K::Edit, def, main, f, 0, 0, maxBytes};
}
// For an edit that holds a number: the field must be an int member of Settings, and lo and hi give
// its range, e.g. 0 to 255 for txtWheelValue and 0 to INT_MAX for txtLimitFileSize.
constexpr SettingDef TxtInt(const char *s, const char *def, int S::*f, int lo, int hi)
{
    return {s, K::Edit, def, nullptr, f, lo, hi};
}
constexpr SettingDef Cmb(const char *s, const char *def, SettingField f = {})
{
    return {s, K::Combo, def, nullptr, f};
}
// The argument order differs from TxtInt: here the range comes before the field. For example,
// updUndoMax runs from 64 to 32767 with default "64", so its default is the lowest value allowed.
constexpr SettingDef Upd(const char *s, const char *def, int lo, int hi, SettingField f = {})
{
    return {s, K::UpDown, def, nullptr, f, lo, hi};
}
// A colour swatch, stored under Brush.Color. Shape21 also passes a main value, the only Shp entry
// that does.
constexpr SettingDef Shp(const char *s, const char *def, SettingField f = {}, const char *main = nullptr)
{
    return {s, K::Swatch, def, main, f};
}
// Only the colour of the button's font is kept, under the Font.Color key.
constexpr SettingDef FontBtn(const char *s, const char *def, SettingField f = {})
{
    return {s, K::FontColorButton, def, nullptr, f};
}
// The caption itself is the stored value. btnURLCheck and btnMailCheck fill bool fields, with
// default captions "ON" and "OFF".
constexpr SettingDef CapBtn(const char *s, const char *def, SettingField f = {})
{
    return {s, K::CaptionButton, def, nullptr, f};
}
// Stored under Lines.Text. Defaults such as memUseExt's contain \\n in the source, which is a
// backslash followed by n, two characters, between the items.
constexpr SettingDef Mem(const char *s, const char *def, SettingField f = {})
{
    return {s, K::Memo, def, nullptr, f};
}
// The only builder with no Settings field; its default is stored under Font.Style.
constexpr SettingDef Lbl(const char *s, const char *bits)
{
    return {s, K::StyleLabel, bits, nullptr};
}
// Clears written, marking an entry that is read from setting.ini but that no control of the dialog
// writes. Only the final block of the table uses it.
constexpr SettingDef ReadOnly(SettingDef d)
{
    d.written = false;
    return d;
}

// In the dialog's component order. %USER% in a default is the login name.
constexpr SettingDef Schema[] = {
    // Editor: appearance (the dialog's copy of the shared editor properties).
    Chk("chkRulerVisible", "1"),
    Cmb("cmbGaugeRange", "10"),
    Shp("shape16", "clGray"), Shp("shape17", "clWhite"), Shp("shape18", "clBlue"),
    Upd("updRulerLMargin", "2", 0, 100), Upd("updRulerRMargin", "2", 0, 100),
    Chk("chkLeftBarVisible", "1"),
    Cmb("cmbLeftbarFormat", "1"),
    Shp("Shape19", "clWhite"), Shp("Shape20", "clGray"),
    Upd("updCharacter", "0", 0, 100), Upd("updLMargin", "4", 0, 100),
    Upd("updLine", "0", 0, 100), Upd("updTMargin", "2", 0, 100),

    // Editor: behaviour.
    Chk("chkFollowRet", "0"),
    Chk("chkWordBreak", "0"),
    Chk("chkFollowStr", "0"),
    Txt("txtFollowStr", "、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ"),
    Chk("chkLeadStr", "0"),
    Txt("txtLeadStr", "（［｛「『([{｢"),
    Chk("chkPuncStr", "0"),
    Txt("txtPuncStr", "、。，．,.｡､"),
    Upd("updWrapByte", "80", 20, 400, &S::updWrapByte),
    Upd("updUndoMax", "64", 64, 32767, &S::updUndoMax),
    TxtInt("txtLimitFileSize", "1024", &S::txtLimitFileSize, 0, INT_MAX),
    Upd("updTabSpaceCount", "4", 2, 8),
    Chk("chkSoftTab", "0"),
    Chk("chkTabIndent", "0"),
    Chk("chkAutoIndentCalc", "1", &S::chkAutoIndentCalc),
    TxtInt("txtWheelValue", "3", &S::txtWheelValue, 0, 255),
    Chk("chkMenuFont_Zenkaku", "1", &S::chkMenuFont_Zenkaku),

    // Editor: colours and marks.
    Shp("Shape1", "clWhite"), Shp("Shape2", "clNavy"),
    Shp("Shape3", "clBlack"), Shp("Shape4", "clWhite"),
    Shp("Shape5", "clBlack"), Shp("Shape6", "clWhite"),
    Shp("Shape7", "clBlack"), Shp("Shape8", "clWhite"),
    Shp("Shape9", "clNavy"), Shp("Shape10", "clWhite"),
    Shp("Shape11", "clBlack"), Shp("Shape12", "clWhite"),
    Shp("Shape13", "clBlack"), Shp("Shape14", "clWhite"),
    Shp("Shape15", "clWhite"),
    CapBtn("btnURLCheck", "ON", &S::btnURLCheck),
    CapBtn("btnMailCheck", "OFF", &S::btnMailCheck),
    Chk("chkEOFMark", "0"), FontBtn("btnEOFMark", "clGray"),
    Chk("chkReturnMark", "0"), FontBtn("btnRetMark", "clGray"),
    Chk("chkUnderLineMark", "0"), FontBtn("btnUnderMark", "clGray"),
    Chk("chkTabMark", "0", &S::chkTabMark), FontBtn("btnTabMark", "clGray", &S::btnTabMark),
    Chk("chkZenSpaceMark", "0", &S::chkZenSpaceMark), FontBtn("btnSpaceMark", "clGray", &S::btnSpaceMark),

    // Editor: templates.
    Chk("chkAutoTemplate", "0", &S::chkAutoTemplate),
    Mem("memDefHTML", "\xFE", &S::memDefHTML),
    Cmb("cmbNewFileType", "HTML", &S::cmbNewFileType),
    Mem("memCopyRight", "", &S::memCopyRight),
    Txt("txtMail", "", &S::txtMail, 255),

    // Editor: options.
    Chk("chkAutoSaveFunc", "0", &S::chkAutoSaveFunc),
    Upd("updAutoSave", "10", 1, 60, &S::updAutoSave),
    Chk("chkCodeSound", "1", &S::chkCodeSound),
    Chk("chkAutoSaveSound", "0", &S::chkAutoSaveSound),
    Chk("chkRestore", "0", &S::chkRestore),
    Chk("chkMemoryCursorPos", "0", &S::chkMemoryCursorPos),
    Chk("chkDragCopy", "0", &S::chkDragCopy),
    Chk("chkChildMax", "1", &S::chkChildMax),
    Chk("chkReadStream", "0", &S::chkReadStream),
    Chk("chkDblClickClose", "0", &S::chkDblClickClose),
    Chk("chkLastFileDir", "0", &S::chkLastFileDir),
    Chk("chkAutoReload", "1", &S::chkAutoReload),
    Chk("chkMultiBytes", "0", &S::chkMultiBytes),
    Chk("chkViewBytes", "1", &S::chkViewBytes),
    Chk("chkMenuIcon", "0", &S::chkMenuIcon),
    Chk("chkEditorSplitVertical", "0", &S::chkEditorSplitVertical),
    Chk("chkFileTabLock", "1", &S::chkFileTabLock),
    Chk("chkversionup", "0"),

    // HTML: standard settings.
    Txt("txtIMGFormat", "<img src=\"%p\" border=\"0\" alt=\"%f(%b byte)\" width=\"%w\" height=\"%h\">",
        &S::txtIMGFormat),
    Chk("chkabspath", "1", &S::chkabspath),
    Txt("txtRubyFormat", "<ruby%s><rb>%k</rb><rp>(</rp><rt>%h</rt><rp>)</rp></ruby>", &S::txtRubyFormat, 255),
    Chk("chkELMLC", "1", &S::chkELMLC),
    Chk("chkAttrLC", "1", &S::chkAttrLC),
    Chk("chkColorCodeLC", "0", &S::chkColorCodeLC),

    // HTML: colouring. The HTML classes live here; the other parsers keep theirs in their own files.
    Chk("chkColorClassify", "1", &S::chkColorClassify),
    Chk("chkColorClassifyCSS", "1", &S::chkColorClassifyCSS),
    Shp("Shape21", "$00333333", &S::Shape21, "clBlack"),
    Lbl("lblHTMLText", "0"),
    Lbl("lblHTMLTag", "0"), Shp("HTMLTag_c", "clNavy"), Shp("HTMLTag_bc", "clNone"),
    Lbl("lblHTMLElement", "1"), Shp("HTMLElement_c", "clNavy"), Shp("HTMLElement_bc", "clNone"),
    Lbl("lblHTMLAttribute", "0"), Shp("HTMLAttribute_c", "clMaroon"), Shp("HTMLAttribute_bc", "clNone"),
    Lbl("lblHTMLAttributeValue", "0"), Shp("HTMLAttributeValue_c", "clBlue"), Shp("HTMLAttributeValue_bc", "clNone"),
    Lbl("lblHTMLAmpersand", "0"), Shp("HTMLAmpersand_c", "clRed"), Shp("HTMLAmpersand_bc", "clNone"),
    Lbl("lblHTMLReserve", "1"), Shp("HTMLReserve_c", "clPurple"), Shp("HTMLReserve_bc", "clNone"),
    Lbl("lblHTMLComment", "0"), Shp("HTMLComment_c", "clGreen"), Shp("HTMLComment_bc", "clNone"),
    Lbl("lblHTMLImg", "0"), Shp("HTMLImg_c", "clTeal"), Shp("HTMLImg_bc", "clNone"),
    Lbl("lblHTMLScript", "0"), Shp("HTMLScript_c", "clOlive"), Shp("HTMLScript_bc", "clNone"),
    Lbl("lblHTMLDoctype", "0"), Shp("HTMLDoctype_c", "clGray"), Shp("HTMLDoctype_bc", "clNone"),
    Lbl("lblHTMLXmlDecl", "0"), Shp("HTMLXmlDecl_c", "clGray"), Shp("HTMLXmlDecl_bc", "clNone"),
    Lbl("lblHTMLAsp", "0"), Shp("HTMLAsp_c", "clMaroon"), Shp("HTMLAsp_bc", "clNone"),
    Lbl("lblHTMLStyle", "0"), Shp("HTMLStyle_c", "clOlive"), Shp("HTMLStyle_bc", "clNone"),
    Mem("memHTMLReserve", ""),

    // HTML: checkers and XML.
    Txt("txtHTMLlint", "", &S::txtHTMLlint),
    Txt("txtCSSValidator", "", &S::txtCSSValidator),
    Txt("txtActivePerl", "", &S::txtActivePerl),
    Chk("chkColorXML", "1", &S::chkColorXML),

    // HTML: options.
    Chk("chkOverwrap", "1", &S::chkOverwrap),
    Chk("chkAddLink", "0", &S::chkAddLink),
    Chk("chkViewImage", "1", &S::chkViewImage),
    Chk("chkPreSave", "0", &S::chkPreSave),
    Chk("chkHTMLBarTop", "0", &S::chkHTMLBarTop),
    Chk("chkPerl", "1", &S::chkPerl),
    Chk("chkAlwayColorReget", "1", &S::chkAlwayColorReget),
    Chk("chkParseClass", "1", &S::chkParseClass),
    Chk("chkParseStyle", "1", &S::chkParseStyle),
    Chk("chkHTMLColor", "1", &S::chkHTMLColor),
    Chk("chkTreeExpand", "0", &S::chkTreeExpand, "1"),
    Chk("chkSusieInstallCheck", "1", &S::chkSusieInstallCheck),
    Chk("chkCSSColorRGB", "0", &S::chkCSSColorRGB),
    Chk("chkRGBColorPercent", "0", &S::chkRGBColorPercent),

    // CGI: Perl and PHP completion.
    Chk("chkPerlScalar", "1", &S::chkPerlScalar),
    Chk("chkPerlArray", "1", &S::chkPerlArray),
    Chk("chkPerlHash", "1", &S::chkPerlHash),
    Chk("chkPerlSub", "1", &S::chkPerlSub),
    Chk("chkUseRegExp", "1", &S::chkUseRegExp),
    Upd("updPerlWait", "500", 0, 5000, &S::updPerlWait),
    Chk("chkPHPScalar", "1", &S::chkPHPScalar),

    // CGI: common settings.
    Txt("txtPHP", "", &S::txtPHP),
    Rdo("rdoPerlSQinDQ", "0"), Rdo("rdoPerlDQinDQ", "1"), Rdo("rdoPerlNoinDQ", "0"),
    Txt("txtDocumentRoot", "/var/www/html/", &S::txtDocumentRoot),
    Txt("txtAccessMethod", "http://localhost/~%USER%/", &S::txtAccessMethod),
    Chk("chkConfirmModifiedinPerl", "1", &S::chkConfirmModifiedinPerl),
    Chk("chkConfirmAccessMethod", "1", &S::chkConfirmAccessMethod),
    Rdo("rdoAnHTTPdDialog", "1"), Rdo("rdoAnHTTPdExecute", "0"), Rdo("rdoAnHTTPdNothing", "0"),
    Txt("txtAnHTTPd", "", &S::txtAnHTTPd),

    // Internet: browsers.
    Txt("txtIEPath", "", &S::txtIEPath),
    Txt("txtNNPath", "", &S::txtNNPath),
    Txt("txtNNGeckoPath", "", &S::txtNNGeckoPath),
    Txt("txtOperaPath", "/usr/bin/opera", &S::txtOperaPath),
    Txt("txtMozillaPath", "/usr/bin/seamonkey", &S::txtMozillaPath),
    Txt("txtFirebirdPath", "/usr/bin/firefox", &S::txtFirebirdPath),
    Txt("txtSafariPath", "", &S::txtSafariPath),
    Txt("txtChromePath", "", &S::txtChromePath),
    Chk("chkOtherBW", "0", &S::chkOtherBW),
    Txt("txtOtherBWName", "", &S::txtOtherBWName),
    Txt("txtOtherBWPath", "", &S::txtOtherBWPath),

    // Internet: built-in preview.
    Rdo("rdouseIEEngine", "1"), Rdo("rdouseMozillaEngine", "0"), Rdo("rdouseBothEngine", "0"),
    Rdo("chkEveryReleaseAfterView", "1", &S::chkEveryReleaseAfterView), Rdo("chkNotEveryReleaseAfterView", "0"),
    Chk("chkSaveScrollPosMemAfterView", "1", &S::chkSaveScrollPosMemAfterView),
    Chk("chkMozillaStartUpWindow", "1", &S::chkMozillaStartUpWindow),
    Txt("txtMozillaActiveXControlPath", "", &S::txtMozillaActiveXControlPath),

    // File system: standard settings.
    Mem("memUseExt", ".htm\\n.html\\n.shtml\\n.css\\n.xml\\n.cgi\\n.pl\\n.php", &S::memUseExt),
    Txt("txtTextExt", "*.txt; *.log; *.ini;", &S::txtTextExt),
    Txt("txtHTMLExt", "*.htm; *.html; *.shtml; *.wml; *.xhtml; *.xht; *.asp; *.js;", &S::txtHTMLExt),
    Txt("txtCSSExt", "*.css;", &S::txtCSSExt),
    Txt("txtPerlExt", "*.pl; *.cgi; *.pm; *.pod;", &S::txtPerlExt),
    Txt("txtXMLExt", "*.xml;", &S::txtXMLExt),
    Txt("txtPHPExt", "*.php;", &S::txtPHPExt),
    Chk("chkFixedDirectory", "0", &S::chkFixedDirectory),
    Txt("txtFixedDirectory", "", &S::txtFixedDirectory),
    Upd("updMaxRecent", "50", 0, 1000, &S::updMaxRecent),

    // File system: backups.
    Chk("chkbackup", "0", &S::chkbackup),
    Rdo("chkbackupsame", "1", &S::chkbackupsame), Rdo("chkbackupdir", "0", &S::chkbackupdir),
    Txt("txtbackupdir", "", &S::txtbackupdir),
    Txt("txtbackupext", "bak", &S::txtbackupext),
    Txt("txtbackupprefix", "_", &S::txtbackupprefix),
    Chk("chkbackuplimit", "1", &S::chkbackuplimit),
    Upd("updbackuplimit", "256", 0, 32767, &S::updbackuplimit),

    // Extensions: multimedia.
    Txt("txtArrowImageExt", "*.png; *.dib; *.jpg; *.jpeg; *.gif; *.bmp; *.ico; *.emf; *.wmf;", &S::txtArrowImageExt),

    // Read only: no control of the dialog writes these.
    ReadOnly(Mem("memMediaExt", ".jpg\\n.gif\\n.png\\n.wav\\n.mid\\n.mp3", &S::memMediaExt)),
    ReadOnly(Chk("chkAutoELM", "1", &S::chkAutoELM)),
    ReadOnly(Chk("chkAutoAttr", "1", &S::chkAutoAttr)),
    ReadOnly(Chk("chkAutoAttrV", "1", &S::chkAutoAttrV)),
    ReadOnly(Chk("chkAutoHankaku", "1", &S::chkAutoHankaku)),
    ReadOnly(Chk("chkuseDefault", "0")),
    // The single-site FTP keys of older versions (migrated by the FTP site list; never written).
    ReadOnly(Txt("txtHost", "")), ReadOnly(Txt("txtPort", "21")), ReadOnly(Txt("txtUserID", "")),
    ReadOnly(Txt("txtPassword", "")), ReadOnly(Txt("txtTimeOut", "50000")), ReadOnly(Txt("txtProxy", "")),
    ReadOnly(Txt("txtProxyPort", "8080")), ReadOnly(Chk("chkPASV", "0")), ReadOnly(Txt("txtbasehost", "/")),
    ReadOnly(Txt("txtbaselocal", "")), ReadOnly(Txt("txtbaseURL", "")), ReadOnly(Txt("txtcgibasehost", "")),
    ReadOnly(Txt("txtcgibaseurl", "")), ReadOnly(Txt("txtAttributeChangeCommand", "site chmod")),
    ReadOnly(Chk("chkDialUp", "1")), ReadOnly(Chk("chkUseProxy", "0")), ReadOnly(Chk("chkAutoSave", "0")),
    ReadOnly(Chk("chkUpload", "1")), ReadOnly(Chk("chkCareAfter", "1")), ReadOnly(Chk("chkBrowserCheck", "0")),
    ReadOnly(Chk("chkcgi", "0")),
};

} // namespace

// The key under a setting's section that holds its value, e.g. "Position" for an UpDown. A kind
// the switch does not handle gets an empty view.
QByteArrayView keyOf(ControlKind kind)
{
    switch (kind) {
    case K::CheckBox:
    case K::RadioButton:
        return "Checked";
    case K::Edit:
    case K::Combo:
        return "Text";
    case K::UpDown:
        return "Position";
    // Swatch and font-button colours use dotted sub-keys, like the font parts kept by
    // PropertyStore.
    case K::Swatch:
        return "Brush.Color";
    case K::FontColorButton:
        return "Font.Color";
    case K::CaptionButton:
        return "Caption";
    case K::Memo:
        return "Lines.Text";
    case K::StyleLabel:
        return "Font.Style";
    }
    return {};
}

// The span covers the whole table in declaration order, which follows the dialog's component
// order. It views static storage, so it stays valid for the program's lifetime.
std::span<const SettingDef> settingsSchema()
{
    return Schema;
}

// Returns the entry whose section matches regardless of ASCII case, or nullptr when none does;
// "CHKRESTORE" finds chkRestore. The returned pointer points into the static table and never
// dangles.
const SettingDef *findSetting(QByteArrayView section)
{
    // Looked up by name throughout the dialog's life, so an index beats a scan of the table.
    static const QHash<QByteArray, const SettingDef *> index = [] {
        // As a function-local static, the index is built once, on the first call. Keys are
        // lowercased with toLower. If two sections differed only in case, insert would keep the
        // later entry.
        QHash<QByteArray, const SettingDef *> h;
        for (const SettingDef &d : Schema)
            h.insert(QByteArray(d.section).toLower(), &d);
        return h;
    }();
    // Only A to Z are lowered, to match the lowercased index keys; other bytes pass through
    // unchanged.
    QByteArray key = section.toByteArray();
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    // value with a default returns nullptr for an unknown section without inserting anything into
    // the index.
    return index.value(key, nullptr);
}

} // namespace quillon
