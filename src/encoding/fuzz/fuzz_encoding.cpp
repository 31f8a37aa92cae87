// libFuzzer target for detection and decoding: no crash, no out-of-bounds read (ASan), and
//  - whatever opens as a decoded document is well-formed UTF-8 and saves to UTF-8 without fail;
//  - a raw document saves byte for byte;
//  - the CP932 tables agree with glibc iconv on the input;
//  - what the CP932 and EUC-JP encoders accept reads back as the same text;
//  - UTF-16 decoding is lossless where it succeeds.
#include "encoding/cp932.h"
#include "encoding/cp932_tables.h"
#include "encoding/fast_paths.h"
#include "encoding/japanese_codes.h"
#include "encoding/text_codec.h"
#include "encoding/unicode_forms.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>

using namespace quillon;

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_encoding: %s\n", what);
        std::abort();
    }
}

std::optional<QByteArray> iconvCp932ToUtf8(QByteArrayView in)
{
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray out(in.size() * 4 + 8, Qt::Uninitialized);
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t srcLeft = size_t(in.size()), dstLeft = size_t(out.size());
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0)
        return std::nullopt;
    out.truncate(dst - out.data());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view of exactly the fuzzer's buffer, so any read past its end is caught.
    const QByteArrayView view(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray bytes = view.toByteArray();

    // Detection and the byte walks.
    const int code = DetectEncoding(view);
    check(code >= 0 && code <= 9, "DetectEncoding out of range");
    (void)IsUtf8Text(view);
    check(DetectLineEnd(view) >= 0 && DetectLineEnd(view) <= 3, "DetectLineEnd out of range");
    for (int t = 1; t <= 3; ++t)
        (void)ConvertLineEnd(view, t);
    (void)JisToSjis(view);
    (void)JisToEuc(view);
    (void)EucToSjis(view);
    (void)SjisToEuc(view);
    (void)SjisToJis(view);
    (void)EucToJis(view);
    (void)ConvertCode(view, 2);
    (void)ConvertCode(view, 4);
    (void)ConvertCode(view, 5);

    // Opening, then saving.
    for (bool autoRecognize : {true, false}) {
        const DecodedText d = RecognizeAndDecode(bytes, autoRecognize);
        const DocumentCodes doc{d.encodingCode, d.lineEndCode, d.raw};
        if (d.raw) {
            check(d.text == bytes, "raw text differs from the file");
            const EncodedText e = EncodeForSave(d.text, doc, EncodingChoiceState{});
            check(e.ok() && e.bytes == bytes, "raw document not saved byte for byte");
            continue;
        }
        check(isValidUtf8(d.text), "decoded text is not UTF-8");
        EncodingChoiceState utf8;
        utf8.saveEncoding = SaveEncodingChoice::Utf8N;
        const EncodedText e = EncodeForSave(d.text, doc, utf8);
        check(e.ok(), "decode-then-encode to UTF-8 failed");
        check(RecognizeAndDecode(e.bytes).text.size() >= 0, "re-open");
        const EncodedText again = EncodeForSave(d.text, doc, EncodingChoiceState{}, UnmappablePolicy::CharacterReference);
        check(!again.bytes.isEmpty() || d.text.isEmpty(), "save with references produced nothing");
    }

    // The CP932 tables against iconv, and the encoders' round trips.
    const std::optional<QByteArray> ours = cp932ToUtf8(view);
    check(ours == iconvCp932ToUtf8(view), "cp932ToUtf8 differs from iconv");
    if (ours) {
        const std::optional<QByteArray> back = utf8ToCp932(*ours);
        if (back)
            check(cp932ToUtf8(*back) == ours, "CP932 round trip");
    }
    for (auto repertoire : {Cp932Repertoire::Cp932, Cp932Repertoire::JisX0208}) {
        const Cp932Encoded enc = encodeUtf8ToCp932(view, repertoire, UnmappablePolicy::Report);
        if (enc.ok()) {
            check(cp932ToUtf8(enc.bytes, repertoire) == std::optional<QByteArray>(bytes), "encoded text reads back differently");
            if (repertoire == Cp932Repertoire::JisX0208)
                check(EucToSjis(SjisToEuc(enc.bytes)) == enc.bytes, "EUC-JP round trip");
        }
        (void)encodeUtf8ToCp932(view, repertoire, UnmappablePolicy::CharacterReference);
    }

    // The single-pass paths give exactly what the walks, the CP932 conversion and the line-end
    // passes give.
    {
        QByteArray fast;
        const bool ok = detail::sjisToUtf8CrLf(view, fast);
        check(ok == ours.has_value(), "sjis fast path acceptance");
        if (ok)
            check(fast == NormalizeLineEndsToCrLf(*ours), "sjis fast path");
        // The walk has no Shift-JIS form for JIS X 0212 (0x8F), which only the single pass reads.
        if (detail::eucToUtf8CrLf(view, fast) && !view.contains('\x8F')) {
            const auto slow = cp932ToUtf8(EucToSjis(view), Cp932Repertoire::JisX0208);
            check(slow && fast == NormalizeLineEndsToCrLf(*slow), "euc fast path");
        }
        {
            const Cp932Encoded euc = detail::encodeUtf8ToEucJp(view, UnmappablePolicy::Report, 0);
            if (euc.ok())
                check(detail::eucToUtf8CrLf(euc.bytes, fast) && fast == NormalizeLineEndsToCrLf(bytes), "EUC-JP encoder round trip");
        }
        if (detail::jisToUtf8CrLf(view, fast)) {
            const auto slow = cp932ToUtf8(JisToSjis(view), Cp932Repertoire::JisX0208);
            check(slow && fast == NormalizeLineEndsToCrLf(*slow), "jis fast path");
        }
        for (bool be : {false, true}) {
            const auto f16 = detail::utf16ToUtf8CrLf(view, be);
            const auto s16 = Utf16ToUtf8(view, be);
            check(f16.has_value() == s16.has_value(), "utf16 fast path acceptance");
            if (f16)
                check(*f16 == NormalizeLineEndsToCrLf(*s16), "utf16 fast path");
        }
        const detail::Utf8Scan scan = detail::scanUtf8(view);
        check(scan.valid == isValidUtf8(view), "scan validity");
        if (scan.valid) {
            const bool marked = size >= 3 && view.first(3) == QByteArrayView("\xEF\xBB\xBF");
            check((scan.multiBeforeNul && !marked) == IsUtf8Text(view), "scan IsUtf8Text");
            check(detail::expandLineEnds(bytes, scan.loneLineEnds) == NormalizeLineEndsToCrLf(bytes), "expandLineEnds");
        }
        if (DetectLineEnd(view) == LineEndCode::CrLf) {
            for (char t : {'\n', '\r'}) {
                const int le = t == '\n' ? LineEndCode::Lf : LineEndCode::Cr;
                const auto conv = detail::utf8ConvertCrLf(bytes, t);
                check(conv.has_value() == scan.valid, "utf8ConvertCrLf acceptance");
                if (conv)
                    check(*conv == ConvertLineEnd(view, le), "utf8ConvertCrLf");
                const Cp932Encoded a = detail::encodeUtf8ToCp932CrLf(view, Cp932Repertoire::Cp932, UnmappablePolicy::Report, t);
                const Cp932Encoded b = encodeUtf8ToCp932(view);
                check(a.unmappable == b.unmappable, "cp932 CR LF encoder unmappable");
                if (a.ok())
                    check(a.bytes == ConvertLineEnd(b.bytes, le), "cp932 CR LF encoder");
                const auto u16 = detail::utf8ToUtf16CrLf(view, false, true, t);
                if (u16)
                    check(*u16 == *Utf8ToUtf16(ConvertLineEnd(view, le), false, true), "utf16 CR LF encoder");
            }
        }
    }

    // UTF-16.
    for (bool be : {false, true}) {
        const std::optional<QByteArray> u = Utf16ToUtf8(view, be);
        const QByteArray lossy = Utf16ToUtf8Lossy(view, be);
        if (u) {
            check(*u == lossy, "strict and lossy UTF-16 differ");
            check(Utf8ToUtf16(*u, be, false) == std::optional<QByteArray>(bytes), "UTF-16 round trip");
        }
        check(isValidUtf8(lossy), "lossy UTF-16 gives invalid UTF-8");
    }
    return 0;
}
