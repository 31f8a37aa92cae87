// libFuzzer target for the text conversions, over well-formed UTF-8 in the editor's line-end form
// (CR LF only):
//  - with every entity box checked, decoding what encoding wrote gives the text back, whatever the
//    document's encoding;
//  - no conversion writes malformed UTF-8 or a lone CR or LF;
//  - what a Japanese document's conversions produce always encodes in its repertoire, when the
//    input did.
#include "encoding/cp932.h"
#include "encoding/entities.h"
#include "encoding/text_conversions.h"

#include <cstdio>
#include <cstdlib>

using namespace quillon;

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_conversions: %s\n", what);
        std::abort();
    }
}

bool lineEndsWhole(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

bool holds(QByteArrayView text, const TextRepertoire &r)
{
    return !r || encodeUtf8ToCp932(text, *r).ok();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!isValidUtf8(text) || !lineEndsWhole(text))
        return 0;
    const TextRepertoire repertoires[] = {std::nullopt, Cp932Repertoire::Cp932, Cp932Repertoire::JisX0208};
    const unsigned all = EntitySix | EntityNumeric | EntityNamed;
    for (const TextRepertoire &r : repertoires) {
        const ConvertedText encoded = EncodeEntities(text, all, r);
        check(DecodeEntities(encoded.text, all).text == text, "entity round trip");
        const bool heldBefore = holds(text, r);
        // Decoding may give what the encoding lacks (saving asks about it); nothing else may.
        const struct {
            ConvertedText out;
            bool keepsRepertoire;
        } results[] = {{encoded, true},           {DecodeEntities(text, all), false}, {ZenToHan(text, r), true},
                       {HanToZen(text, r), true}, {ZenHiraToZenKana(text, r), true},  {ZenKanaToZenHira(text, r), true},
                       {LCToUC(text), true},      {UCToLC(text), true},               {ChangeGreece(text), true},
                       {HanKanaToZen(text), true}};
        for (const auto &[out, keepsRepertoire] : results) {
            check(isValidUtf8(out.text), "malformed UTF-8 written");
            check(lineEndsWhole(out.text), "lone CR or LF written");
            if (keepsRepertoire && heldBefore)
                check(holds(out.text, r), "result outside the repertoire");
        }
        // Controls stay as written (decoding never reads a reference to one); anything else the
        // encoding lacks is written as a reference.
        if (r)
            for (const Unmappable &u : encodeUtf8ToCp932(encoded.text, *r).unmappable)
                check(u.codePoint < 0x20 || (u.codePoint >= 0x7F && u.codePoint <= 0x9F),
                      "encoded entities outside the repertoire");
    }
    return 0;
}
