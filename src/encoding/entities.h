#pragma once

// The six character entities and numeric character references of the editor's UTF-8 text, both
// ways. Decoding reads the text once, left to right, so a decoded "&" never starts another
// reference: "&amp;quot;" gives "&quot;".
#include "encoding/text_conversions.h"

namespace quillon {

enum EntityFlag : unsigned {
    EntityNbsp = 1,   // "&nbsp;" for the blank
    EntityLt = 2,     // "&lt;"
    EntityGt = 4,     // "&gt;"
    EntityAmp = 8,    // "&amp;"
    EntityQuot = 16,  // "&quot;"
    EntityApos = 32,  // "&apos;"
    EntitySix = 63,
    EntityNumeric = 64, // decoding: "&#N;", "&#xN;", "&#XN;"; encoding: "&#N;" for what the encoding lacks
    EntityNamed = 128,  // the HTML 4 names (html_entities.h) other than the six's names, both ways
};

// References to 0, surrogates, past U+10FFFF, and controls other than TAB (line feeds and
// carriage returns included: line ends are CR LF) stay as written. A character the document's
// encoding cannot hold is still decoded: saving asks about it and can write the reference back.
// Names are case-sensitive and need their ";".
ConvertedText DecodeEntities(QByteArrayView utf8, unsigned flags);
// The six names are read and written only under their own flags, so "&nbsp;" stays the blank and
// U+00A0 is never written as "&nbsp;".
//
// Each checked one of the six characters becomes its entity; with EntityNamed, a character with an
// HTML 4 name becomes "&name;"; with EntityNumeric, any other character the
// document's encoding cannot hold becomes "&#N;" (decimal), as saving writes it; controls stay,
// since decoding would not read them back.
ConvertedText EncodeEntities(QByteArrayView utf8, unsigned flags, const TextRepertoire &repertoire);

// Special character input: the entity a typed character becomes (blank, '"', '&', '\'', '<', '>'),
// or empty for any other character.
QByteArrayView SpecialEntityOf(char typed);
// Backspace in that mode: the length of the one of the six entities that ends the text before the
// caret (the whole entity goes), or 0 (one character goes as usual).
qsizetype SpecialEntityBefore(QByteArrayView textBeforeCaret);

} // namespace quillon
