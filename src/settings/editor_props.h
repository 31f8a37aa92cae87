#pragma once

// The shared editor properties (TextProp1): given to every HTML, style sheet, Perl, PHP and XML
// editor, edited on the settings dialog's editor pages, kept in prop.ini.
#include "settings/color.h"
#include "settings/ini_file.h"
#include "settings/property_store.h"

#include <QStringList>

namespace quillon {

class SettingValues;

struct TokenColors {
    Color color;
    Color bkColor;
    int style = 0;
    friend bool operator==(const TokenColors &, const TokenColors &) = default;
};

// A range coloured from a left to a right delimiter (user languages, HTML bracket ranges).
struct BracketRange {
    QString left, right;
    TokenColors colors;
    friend bool operator==(const BracketRange &, const BracketRange &) = default;
};

struct EditorProps {
    // Ruler
    bool rulerVisible = true;
    int rulerGaugeRange = 10;
    Color rulerColor{0x808080}, rulerBkColor{0xFFFFFF}, rulerMarkColor{0xFF0000};
    // Leftbar
    int leftbarLeftMargin = 2, leftbarRightMargin = 2;
    bool leftbarVisible = true, leftbarZeroLead = false, leftbarZeroBase = false;
    Color leftbarBkColor{0xFFFFFF}, leftbarColor{0x808080};
    // Margin
    int marginCharacter = 0, marginLeft = 4, marginLine = 0, marginTop = 2;
    // WrapOption
    bool followRetMark = false, wordBreak = false, leading = false, followPunctuation = false;
    QString followStr, leadStr, punctuationStr;
    // Caret
    int tabSpaceCount = 4;
    bool softTab = false, tabIndent = false;
    // Marks
    bool eofMark = false, retMark = false, underline = false;
    Color eofMarkColor{0x808080}, retMarkColor{0x808080}, underlineColor{0x808080};
    // View.Colors and the editor background (Color)
    TokenColors select{{0xFFFFFF}, {0x800000}}, ank{{0}, {0xFFFFFF}}, symbol{{0}, {0xFFFFFF}}, str{{0}, {0xFFFFFF}},
        integer{{0}, {0xFFFFFF}}, url{{0x800000}, {0xFFFFFF}}, mail{{0}, {0xFFFFFF}}, dbcs{{0}, {0xFFFFFF}};
    bool urlDetect = true, mailDetect = false;
    Color background{0xFFFFFF};
    // Font and ReserveWordList
    FontValue font{QStringLiteral("Monospace"), 10, 0, Color{0}};
    QStringList reserveWordList;

    // Set only for documents of a user language (SetLangProps).
    TokenColors reserve;
    QString commentPrefix;
    TokenColors comment;
    QList<BracketRange> brackets;

    friend bool operator==(const EditorProps &, const EditorProps &) = default;
};

// prop.ini, component "TextProp1". A missing file or key keeps the default.
EditorProps loadEditorProps(const PropertyStore &store);
void saveEditorProps(const EditorProps &props, PropertyStore &store);

// What the dialog's OK copies from its editor pages into TextProp1.
EditorProps editorPropsFromDialog(const SettingValues &values, EditorProps base);

} // namespace quillon
