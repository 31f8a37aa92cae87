#pragma once

// Colouring of a document: QScintilla's lexers for HTML (with PHP and script inside), CSS, Perl
// and XML, coloured from the parser files of the settings, and the user-language lexer.
#include "settings/editor_props.h"
#include "settings/parser_files.h"

class QsciLexer;
class QColor;

namespace quillon {

class Editor;

// Gives the editor the lexer of a parser kind (PHP documents use the HTML lexer's PHP states)
// with the parser's colours and the editor properties' font and background. The lexer belongs to
// the editor's view; a lexer it had before is deleted.
QsciLexer *applyParserColouring(Editor &editor, ParserKind kind, const ParserSettings &parser,
                                const EditorProps &props);

// The properties SetLangProps gives a document of no built-in type: reserved words, the line
// comment and the bracket ranges of its user language, through UserLanguageLexer.
QsciLexer *applyUserLanguage(Editor &editor, const EditorProps &props);

// No colouring (the parser is switched off by a setting): plain text in the properties' font.
void clearColouring(Editor &editor, const EditorProps &props);

// Stored colours to Qt's; nullopt for "none" and the other special values (leave unchanged).
std::optional<QColor> toQColor(Color color);

} // namespace quillon
