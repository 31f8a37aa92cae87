/*
 * Moves the shared editor properties between an EditorProps value and the TextProp1 component of a
 * PropertyStore, and builds them from the settings dialog's controls. A table pairs each property
 * key with a pointer to the member that holds it. Loading and saving both walk that table and
 * dispatch on the member's type with std::visit, so one table entry serves both directions. Font
 * and the reserved-word list are handled outside the table. The user-language fields are not
 * loaded, saved or taken from the dialog here.
 */
#include "settings/editor_props.h"

#include "settings/settings_store.h"

#include <variant>

namespace quillon {

namespace {

using E = EditorProps;
using Member = std::variant<bool E::*, int E::*, Color E::*, QString E::*, TokenColors E::*>;

// One table entry: the key under TextProp1 and the member it maps to; the variant's alternative
// selects which store accessor is used.
struct PropKey {
    const char *key;
    Member member;
};

// Each TokenColors member expands to three keys: for example, "View.Colors.Str" is stored as
// "View.Colors.Str.Color", "View.Colors.Str.BkColor" and "View.Colors.Str.Style". The plain
// "Color" key holds the editor background.
const PropKey PropKeys[] = {
    {"Ruler.Visible", &E::rulerVisible}, {"Ruler.GaugeRange", &E::rulerGaugeRange},
    {"Ruler.Color", &E::rulerColor}, {"Ruler.BkColor", &E::rulerBkColor}, {"Ruler.MarkColor", &E::rulerMarkColor},
    {"Leftbar.LeftMargin", &E::leftbarLeftMargin}, {"Leftbar.RightMargin", &E::leftbarRightMargin},
    {"Leftbar.Visible", &E::leftbarVisible}, {"Leftbar.ZeroLead", &E::leftbarZeroLead},
    {"Leftbar.ZeroBase", &E::leftbarZeroBase}, {"Leftbar.BkColor", &E::leftbarBkColor},
    {"Leftbar.Color", &E::leftbarColor},
    {"Margin.Character", &E::marginCharacter}, {"Margin.Left", &E::marginLeft}, {"Margin.Line", &E::marginLine},
    {"Margin.Top", &E::marginTop},
    {"WrapOption.FollowRetMark", &E::followRetMark}, {"WrapOption.WordBreak", &E::wordBreak},
    {"WrapOption.FollowStr", &E::followStr}, {"WrapOption.Leading", &E::leading},
    {"WrapOption.LeadStr", &E::leadStr}, {"WrapOption.FollowPunctuation", &E::followPunctuation},
    {"WrapOption.PunctuationStr", &E::punctuationStr},
    {"Caret.TabSpaceCount", &E::tabSpaceCount}, {"Caret.SoftTab", &E::softTab}, {"Caret.TabIndent", &E::tabIndent},
    {"Marks.EofMark.Visible", &E::eofMark}, {"Marks.EofMark.Color", &E::eofMarkColor},
    {"Marks.RetMark.Visible", &E::retMark}, {"Marks.RetMark.Color", &E::retMarkColor},
    {"Marks.Underline.Visible", &E::underline}, {"Marks.Underline.Color", &E::underlineColor},
    {"View.Colors.Select", &E::select}, {"View.Colors.Ank", &E::ank}, {"View.Colors.Symbol", &E::symbol},
    {"View.Colors.Str", &E::str}, {"View.Colors.Int", &E::integer}, {"View.Colors.Url", &E::url},
    {"View.Colors.Mail", &E::mail}, {"View.Colors.DBCS", &E::dbcs},
    {"View.UrlDetect", &E::urlDetect}, {"View.MailDetect", &E::mailDetect}, {"Color", &E::background},
};

// Every key in this file is read and written under this one component name.
constexpr char Component[] = "TextProp1";

// Builds a dotted sub-key: sub("View.Colors.Url", "Style") gives "View.Colors.Url.Style".
QByteArray sub(const char *key, const char *part)
{
    return QByteArray(key) + '.' + part;
}

} // namespace

EditorProps loadEditorProps(const PropertyStore &store)
{
    // The member defaults also serve as the fallback for each missing key, so a missing file
    // yields a default-constructed EditorProps.
    EditorProps p;
    for (const PropKey &k : PropKeys) {
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                // The if constexpr chain is resolved per variant alternative at compile time, so
                // each instantiation of the lambda contains only the store call for its member
                // type.
                if constexpr (std::is_same_v<M, bool E::*>)
                    p.*m = store.boolean(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, int E::*>)
                    p.*m = store.integer(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, Color E::*>)
                    p.*m = store.color(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, QString E::*>)
                    p.*m = store.text(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, TokenColors E::*>) {
                    (p.*m).color = store.color(Component, sub(k.key, "Color"), (p.*m).color);
                    (p.*m).bkColor = store.color(Component, sub(k.key, "BkColor"), (p.*m).bkColor);
                    (p.*m).style = fontStyleFromInt(store.integer(Component, sub(k.key, "Style"), (p.*m).style));
                }
            },
            k.member);
    }
    p.font = store.font(Component, "Font", p.font);
    // The list is replaced only when the key exists, so a missing key keeps the empty default.
    // Words are split at CR LF with empty parts skipped, so "a\r\n\r\nb" gives two words.
    if (store.has(Component, "ReserveWordList"))
        p.reserveWordList = store.text(Component, "ReserveWordList").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return p;
}

void saveEditorProps(const EditorProps &p, PropertyStore &store)
{
    for (const PropKey &k : PropKeys) {
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, bool E::*>)
                    store.setBoolean(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, int E::*>)
                    store.setInteger(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, Color E::*>)
                    store.setColor(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, QString E::*>)
                    store.setText(Component, k.key, p.*m);
                else if constexpr (std::is_same_v<M, TokenColors E::*>) {
                    store.setColor(Component, sub(k.key, "Color"), (p.*m).color);
                    store.setColor(Component, sub(k.key, "BkColor"), (p.*m).bkColor);
                    // The style is written as a plain int and read back through fontStyleFromInt.
                    store.setInteger(Component, sub(k.key, "Style"), (p.*m).style);
                }
            },
            k.member);
    }
    store.setFont(Component, "Font", p.font);
    // The words are joined with CR LF to match the split in loadEditorProps; an empty list writes
    // an empty value, which loads back as an empty list.
    store.setText(Component, "ReserveWordList", p.reserveWordList.join(QStringLiteral("\r\n")));
}

// Starts from base, so members no control covers (font, reserved words, user-language fields) keep
// base's values; every other member is overwritten from the named controls.
EditorProps editorPropsFromDialog(const SettingValues &v, EditorProps p)
{
    p.rulerVisible = v.checked("chkRulerVisible");
    bool ok = false;
    const int gauge = v.text("cmbGaugeRange").toInt(&ok);
    // Gauge text that is not an integer, such as an empty string, falls back to 10.
    p.rulerGaugeRange = ok ? gauge : 10;
    p.rulerColor = v.color("shape16");
    p.rulerBkColor = v.color("shape17");
    p.rulerMarkColor = v.color("shape18");
    p.leftbarLeftMargin = v.position("updRulerLMargin");
    p.leftbarRightMargin = v.position("updRulerRMargin");
    p.leftbarVisible = v.checked("chkLeftBarVisible");
    const QString format = v.text("cmbLeftbarFormat");
    // The left-bar format is read from the combo's text: four characters mean zero-padded numbers,
    // and text that converts to 0 means counting from zero. So "0000" sets both flags, and "1"
    // sets neither.
    p.leftbarZeroLead = format.size() == 4;
    p.leftbarZeroBase = format.toInt() == 0;
    p.leftbarBkColor = v.color("Shape19");
    p.leftbarColor = v.color("Shape20");
    p.marginCharacter = v.position("updCharacter");
    p.marginLeft = v.position("updLMargin");
    p.marginLine = v.position("updLine");
    p.marginTop = v.position("updTMargin");
    p.followRetMark = v.checked("chkFollowRet");
    p.wordBreak = v.checked("chkWordBreak");
    // Each wrap string is kept only while its checkbox is on and is otherwise cleared.
    // chkFollowStr has no member of its own, so its state survives only as whether followStr is
    // empty.
    p.followStr = v.checked("chkFollowStr") ? v.text("txtFollowStr") : QString();
    p.leading = v.checked("chkLeadStr");
    p.leadStr = p.leading ? v.text("txtLeadStr") : QString();
    p.followPunctuation = v.checked("chkPuncStr");
    p.punctuationStr = p.followPunctuation ? v.text("txtPuncStr") : QString();
    p.tabSpaceCount = v.position("updTabSpaceCount");
    p.softTab = v.checked("chkSoftTab");
    p.tabIndent = v.checked("chkTabIndent");
    p.eofMark = v.checked("chkEOFMark");
    p.eofMarkColor = v.color("btnEOFMark");
    p.retMark = v.checked("chkReturnMark");
    p.retMarkColor = v.color("btnRetMark");
    p.underline = v.checked("chkUnderLineMark");
    p.underlineColor = v.color("btnUnderMark");
    p.select = {v.color("Shape1"), v.color("Shape2")};
    // ank and symbol take the same pair of controls. The brace lists set only colour and
    // background, so the style of each assigned TokenColors becomes 0.
    p.ank = p.symbol = {v.color("Shape3"), v.color("Shape4")};
    p.str = {v.color("Shape5"), v.color("Shape6")};
    p.integer = {v.color("Shape7"), v.color("Shape8")};
    // URL and mail colours apply only while their detection is on.
    p.urlDetect = v.text("btnURLCheck") == QLatin1String("ON");
    // When detection is off, the url colours keep base's values instead of being read from the
    // dialog.
    if (p.urlDetect)
        p.url = {v.color("Shape9"), v.color("Shape10")};
    p.mailDetect = v.text("btnMailCheck") == QLatin1String("ON");
    if (p.mailDetect)
        p.mail = {v.color("Shape11"), v.color("Shape12")};
    p.dbcs = {v.color("Shape13"), v.color("Shape14")};
    // Shape15 holds the editor background, stored under the plain "Color" key.
    p.background = v.color("Shape15");
    return p;
}

} // namespace quillon
