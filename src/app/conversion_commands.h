#pragma once

// The character conversions of the Edit menu's "文字列変換" submenu on the active editor: width,
// kana, half-width katakana, case, and Greek letters with Roman numerals. Each acts on the
// selection (a box selection row by row), keeps the document's encoding, is one undo step, leaves
// the result selected and says in panel 0 how many characters it changed.
#include "app/selection_conversion.h"

#include <QObject>

namespace quillon {

class DocumentShell;
class Editor;
class TMainForm;

class ConversionCommands : public QObject {
    Q_OBJECT
public:
    // The width and kana conversions refuse larger selections (display columns).
    static constexpr qsizetype SelectionLimit = 1024000;

    ConversionCommands(TMainForm &form, DocumentShell &documents);

    void actZenToHan();
    void actHanToZen();
    void actHanKanaToZen();
    void actZenHiraToZenKana();
    void actZenKanaToZenHira();
    void actLCToUC();
    void actUCToLC();
    void actChangeGreece();
    // The "特殊文字変換" dialog; without a selection the whole text is converted.
    void actCodeChange();

private:
    void registerActions();
    Editor *editor() const;
    TextRepertoire repertoire() const;
    // Converts the selection; limited: refuse a selection wider than SelectionLimit.
    void convertSelection(const TextConversion &convert, bool limited);
    // Greek without a selection: the one character before the caret.
    void greekBeforeCaret(Editor &e);
    void reportChanged(qsizetype count);
    void inform(const QString &text);

    TMainForm &m_form;
    DocumentShell &m_documents;
};

} // namespace quillon
