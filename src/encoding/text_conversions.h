#pragma once

// The width, kana, case and Greek conversions of the editor's UTF-8 text. Each returns the new
// text and how many characters of the input it rewrote (the status bar shows the count, 0 too).
// Bytes that are not well-formed UTF-8 are copied as they are.
//
// The document's encoding decides: a character its encoding cannot hold is never produced. A
// half-width pair whose one full-width kana the encoding lacks (ﾜﾞ: ヷ in Shift-JIS) becomes its
// two members (ワ゛); a single character without a holdable result stays.
#include "encoding/cp932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillon {

struct ConvertedText {
    QByteArray text;
    qsizetype changed = 0; // input characters rewritten
};

// What a conversion may produce in a document: nullopt when it holds every character (raw,
// UTF-8 and UTF-16 documents), otherwise the CP932 repertoire saving writes it with.
using TextRepertoire = std::optional<Cp932Repertoire>;
TextRepertoire RepertoireOf(int encodingCode, bool raw);
bool RepertoireHolds(const TextRepertoire &repertoire, char32_t c);

ConvertedText ZenToHan(QByteArrayView utf8, const TextRepertoire &repertoire);
ConvertedText HanToZen(QByteArrayView utf8, const TextRepertoire &repertoire);
ConvertedText ZenHiraToZenKana(QByteArrayView utf8, const TextRepertoire &repertoire);
ConvertedText ZenKanaToZenHira(QByteArrayView utf8, const TextRepertoire &repertoire);
ConvertedText LCToUC(QByteArrayView utf8);
ConvertedText UCToLC(QByteArrayView utf8);
ConvertedText ChangeGreece(QByteArrayView utf8);

// Half-width katakana only, to full-width, left to right. ｶ-ﾄ and ﾊ-ﾎ merge with a following ﾞ
// (and ﾊ-ﾎ with ﾟ); any other kana followed by a mark gives the kana and the separate full-width
// mark (ｳﾞ: ウ゛, ｶﾟ: カ゜). Punctuation and ｰ take their full-width forms; a mark standing alone
// is copied. Every result exists in every Japanese encoding.
ConvertedText HanKanaToZen(QByteArrayView utf8);
QString HanKanaToZen(const QString &text);
inline ConvertedText HanKanaToZen(const QByteArray &utf8) // QByteArray would also convert to QString
{
    return HanKanaToZen(QByteArrayView(utf8));
}

} // namespace quillon
