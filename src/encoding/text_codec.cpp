#include "encoding/text_codec.h"

#include "encoding/cp932_tables.h"
#include "encoding/fast_paths.h"
#include "encoding/recognition.h"
#include "encoding/unicode_forms.h"

namespace quillon {

EncodedText encodeAs(const QByteArray &text, int code, UnmappablePolicy policy, char crlfTarget);

namespace {

// Malformed UTF-8 bytes of text, each reported; with a writing policy they become U+FFFD.
QByteArray checkUtf8(const QByteArray &text, UnmappablePolicy policy, QList<Unmappable> &unmappable)
{
    qsizetype valid = validUtf8Prefix(text);
    if (valid == text.size())
        return text;
    QByteArray repaired;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype good = pos + validUtf8Prefix(QByteArrayView(text).sliced(pos));
        repaired.append(QByteArrayView(text).sliced(pos, good - pos));
        if (good == text.size())
            break;
        unmappable.append({good, 1, Unmappable::MalformedUtf8});
        repaired.append(policy == UnmappablePolicy::QuestionMark ? QByteArrayView("?") : QByteArrayView("\xEF\xBF\xBD"));
        pos = good + 1;
    }
    return repaired;
}

int recordedCode(int target)
{
    switch (target) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        return EncodingCode::Ascii;
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        return EncodingCode::Euc;
    case EncodingCode::Jis:
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be:
    case EncodingCode::Utf8Bom:
    case EncodingCode::Utf8:
        return target;
    default:
        return EncodingCode::Unchanged;
    }
}

// Encodes and applies a line-end target (le 1-3, or 0 for none). Unmappable offsets always refer
// to text as given: the byte encodings convert their line ends after encoding (CR and LF never
// occur inside a Shift-JIS, EUC-JP or JIS character), UTF-16 checks the text first.
EncodedText encodeWithLineEnds(const QByteArray &text, int target, int le, UnmappablePolicy policy)
{
    if (le == 0 || recordedCode(target) == EncodingCode::Unchanged)
        return EncodeAs(text, target, policy);
    // The editor's text has CR LF line ends: ConvertLineEnd then replaces exactly its CR LF pairs,
    // which the single-pass encoders do on the way.
    if (DetectLineEnd(text) == LineEndCode::CrLf) {
        if (le == LineEndCode::CrLf)
            return EncodeAs(text, target, policy);
        return encodeAs(text, target, policy, le == LineEndCode::Lf ? '\n' : '\r');
    }
    if (target == EncodingCode::Utf16Le || target == EncodingCode::Utf16Be) {
        QList<Unmappable> malformed;
        const QByteArray checked = checkUtf8(text, policy, malformed);
        if (!malformed.isEmpty() && policy == UnmappablePolicy::Report) {
            EncodedText r;
            r.unmappable = malformed;
            return r;
        }
        EncodedText r = EncodeAs(ConvertLineEnd(checked, le), target, policy);
        r.unmappable = malformed;
        return r;
    }
    EncodedText r = EncodeAs(text, target, policy);
    if (!r.bytes.isEmpty())
        r.bytes = ConvertLineEnd(r.bytes, le);
    return r;
}

} // namespace

EncodedText encodeAs(const QByteArray &text, int code, UnmappablePolicy policy, char crlfTarget)
{
    EncodedText r;
    switch (code) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis: {
        Cp932Encoded e = detail::encodeUtf8ToCp932CrLf(text, Cp932Repertoire::Cp932, policy, crlfTarget);
        r.bytes = std::move(e.bytes);
        r.unmappable = std::move(e.unmappable);
        break;
    }
    case EncodingCode::Jis: {
        Cp932Encoded e = detail::encodeUtf8ToCp932CrLf(text, Cp932Repertoire::JisX0208, policy, crlfTarget);
        r.unmappable = std::move(e.unmappable);
        if (r.unmappable.isEmpty() || policy != UnmappablePolicy::Report)
            r.bytes = SjisToJis(e.bytes);
        break;
    }
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis: {
        Cp932Encoded e = detail::encodeUtf8ToEucJp(text, policy, crlfTarget);
        r.bytes = std::move(e.bytes);
        r.unmappable = std::move(e.unmappable);
        break;
    }
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be:
        if (auto utf16 = detail::utf8ToUtf16CrLf(text, code == EncodingCode::Utf16Be, true, crlfTarget)) {
            r.bytes = std::move(*utf16);
            break;
        }
        {
            const QByteArray checked = checkUtf8(text, policy, r.unmappable);
            if (!r.unmappable.isEmpty() && policy == UnmappablePolicy::Report)
                break;
            r.bytes = *detail::utf8ToUtf16CrLf(checked, code == EncodingCode::Utf16Be, true, crlfTarget);
        }
        break;
    case EncodingCode::Utf8Bom:
    case EncodingCode::Utf8:
        if (auto utf8 = detail::utf8ConvertCrLf(text, crlfTarget)) {
            r.bytes = code == EncodingCode::Utf8Bom ? Utf8Mark.toByteArray() + *utf8 : std::move(*utf8);
            break;
        }
        {
            const QByteArray checked = checkUtf8(text, policy, r.unmappable);
            if (!r.unmappable.isEmpty() && policy == UnmappablePolicy::Report)
                break;
            const QByteArray converted = *detail::utf8ConvertCrLf(checked, crlfTarget);
            r.bytes = code == EncodingCode::Utf8Bom ? Utf8Mark.toByteArray() + converted : converted;
        }
        break;
    default:
        r.bytes = text;
        break;
    }
    return r;
}

namespace detail {

Recognition recognize(QByteArrayView bytes)
{
    // One strict pass settles IsUtf8Text for well-formed input (it then holds exactly when a
    // multi-byte sequence comes before the first NUL and there is no mark); otherwise the
    // byte walk decides.
    const Utf8Scan scan = scanUtf8(bytes);
    const bool marked = bytes.size() >= 3 && bytes.first(3) == Utf8Mark;
    const bool utf8Text = scan.valid ? (!marked && scan.multiBeforeNul) : IsUtf8Text(bytes);
    const int code = utf8Text ? int(EncodingCode::Utf8) : DetectEncoding(bytes.first(qMin<qsizetype>(bytes.size(), 4096)));
    const QByteArrayView window = bytes.first(qMin<qsizetype>(bytes.size(), 1024));
    // UTF-16 line ends are read from the units of the window: on the bytes, CR LF ("0D 00 0A 00")
    // would look like a lone CR, and saving would then turn every line end into CR.
    const int le = (code == EncodingCode::Utf16Le || code == EncodingCode::Utf16Be)
                       ? DetectLineEnd(Utf16ToUtf8Lossy(window.sliced(2), code == EncodingCode::Utf16Be))
                       : DetectLineEnd(window);
    return {code, le, scan};
}

} // namespace detail

DecodedText RecognizeAndDecode(const QByteArray &fileBytes, bool autoRecognize)
{
    DecodedText d;
    if (!autoRecognize) {
        QByteArray utf8;
        if (detail::sjisToUtf8CrLf(fileBytes, utf8)) {
            d.text = std::move(utf8);
        } else {
            d.text = fileBytes;
            d.raw = true;
        }
        return d;
    }
    const QByteArrayView bytes(fileBytes);
    const detail::Recognition recognition = detail::recognize(bytes);
    const detail::Utf8Scan &scan = recognition.scan;
    const int code = recognition.encodingCode;
    const int le = recognition.lineEndCode;
    std::optional<QByteArray> utf8; // already with CR LF line ends
    QByteArray fast;
    switch (code) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        if (detail::sjisToUtf8CrLf(bytes, fast))
            utf8 = std::move(fast);
        break;
    case EncodingCode::Jis:
        if (detail::jisToUtf8CrLf(bytes, fast))
            utf8 = std::move(fast);
        else if (auto slow = cp932ToUtf8(JisToSjis(bytes), Cp932Repertoire::JisX0208))
            utf8 = NormalizeLineEndsToCrLf(*slow);
        break;
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        if (detail::eucToUtf8CrLf(bytes, fast))
            utf8 = std::move(fast);
        // The lenient walk has no Shift-JIS form for JIS X 0212: such a file opens raw instead.
        else if (auto slow = bytes.contains('\x8F') ? std::nullopt : cp932ToUtf8(EucToSjis(bytes), Cp932Repertoire::JisX0208))
            utf8 = NormalizeLineEndsToCrLf(*slow);
        break;
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be:
        utf8 = detail::utf16ToUtf8CrLf(bytes.sliced(2), code == EncodingCode::Utf16Be);
        break;
    case EncodingCode::Utf8Bom:
        if (scan.valid)
            utf8 = detail::expandLineEnds(fileBytes.sliced(3), scan.loneLineEnds);
        break;
    case EncodingCode::Utf8:
        if (scan.valid)
            utf8 = detail::expandLineEnds(fileBytes, scan.loneLineEnds);
        break;
    default: // 1 and 3: opened unchanged
        break;
    }
    d.encodingCode = code;
    d.lineEndCode = le;
    d.codeSound = code != EncodingCode::Ascii && code != EncodingCode::Sjis;
    if (utf8) {
        d.text = std::move(*utf8);
        d.statusMessage = RecognitionMessage(code, le);
    } else {
        d.text = fileBytes;
        d.raw = true;
        d.statusMessage = UnrecognisedMessage();
    }
    return d;
}

std::variant<DecodedText, FileError> RecognizeAndDecodeFile(const QString &path, bool autoRecognize)
{
    LoadResult loaded = LoadStringFromFile(path);
    if (auto *error = std::get_if<FileError>(&loaded))
        return *error;
    return RecognizeAndDecode(std::get<QByteArray>(loaded), autoRecognize);
}

EncodedText EncodeAs(const QByteArray &text, int code, UnmappablePolicy policy)
{
    return encodeAs(text, code, policy, 0);
}

int SaveTargetCode(SaveEncodingChoice choice, int documentEncodingCode)
{
    switch (choice) {
    case SaveEncodingChoice::Default:
    case SaveEncodingChoice::Sjis:
        return EncodingCode::Sjis;
    case SaveEncodingChoice::Jis:
        return EncodingCode::Jis;
    case SaveEncodingChoice::Euc:
        return EncodingCode::Euc;
    case SaveEncodingChoice::UniLE:
        return EncodingCode::Utf16Le;
    case SaveEncodingChoice::UniBE:
        return EncodingCode::Utf16Be;
    case SaveEncodingChoice::Utf8:
        return EncodingCode::Utf8Bom;
    case SaveEncodingChoice::Utf8N:
        return EncodingCode::Utf8;
    case SaveEncodingChoice::FileOpen:
        switch (documentEncodingCode) {
        case EncodingCode::Ascii:
        case EncodingCode::Sjis:
            return EncodingCode::Sjis;
        case EncodingCode::Jis:
            return EncodingCode::Jis;
        case EncodingCode::Euc:
        case EncodingCode::EucOrSjis:
            return EncodingCode::Euc;
        case EncodingCode::Utf16Le:
        case EncodingCode::Utf16Be:
        case EncodingCode::Utf8Bom:
        case EncodingCode::Utf8:
            return documentEncodingCode;
        default:
            return EncodingCode::Unchanged;
        }
    }
    return EncodingCode::Unchanged;
}

EncodedText EncodeForSave(const QByteArray &text, const DocumentCodes &doc, const EncodingChoiceState &choices,
                          UnmappablePolicy policy)
{
    const QString note = choices.saveEncoding == SaveEncodingChoice::Default
                             ? QString()
                             : QStringLiteral("文字コードを解析してセーブします。");
    const int target = doc.raw ? int(EncodingCode::Unchanged) : SaveTargetCode(choices.saveEncoding, doc.encodingCode);
    if (target == EncodingCode::Unchanged) {
        EncodedText r;
        r.bytes = text;
        r.encodingCode = EncodingCode::Unchanged;
        r.lineEndCode = doc.lineEndCode;
        r.statusMessage = note;
        return r;
    }
    int le = 0;
    switch (choices.saveLineEnd) {
    case SaveLineEndChoice::AutoReturnCode:
        if (doc.lineEndCode == LineEndCode::Cr || doc.lineEndCode == LineEndCode::Lf)
            le = doc.lineEndCode;
        break;
    case SaveLineEndChoice::CrLf:
        le = LineEndCode::CrLf;
        break;
    case SaveLineEndChoice::Cr:
        le = LineEndCode::Cr;
        break;
    case SaveLineEndChoice::Lf:
        le = LineEndCode::Lf;
        break;
    }
    EncodedText r = encodeWithLineEnds(text, target, le, policy);
    r.encodingCode = recordedCode(target);
    r.lineEndApplied = le != 0;
    r.lineEndCode = le != 0 ? le : doc.lineEndCode;
    r.statusMessage = note;
    return r;
}

SaveOutcome SaveCodeEx(const QString &path, const QByteArray &text, int activeEncodingCode, SaveLineEndChoice lineEnd,
                       UnmappablePolicy policy)
{
    int target;
    switch (activeEncodingCode) {
    case EncodingCode::Jis:
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be:
    case EncodingCode::Utf8Bom:
    case EncodingCode::Utf8:
        target = activeEncodingCode;
        break;
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        target = EncodingCode::Sjis; // an ASCII-only document saves as Shift-JIS
        break;
    default:
        target = EncodingCode::Unchanged;
        break;
    }
    const int le = lineEnd == SaveLineEndChoice::Cr ? int(LineEndCode::Cr) : lineEnd == SaveLineEndChoice::Lf ? int(LineEndCode::Lf) : 0;
    EncodedText e = encodeWithLineEnds(text, target, le, policy);
    SaveOutcome outcome;
    outcome.unmappable = e.unmappable;
    if (!e.unmappable.isEmpty() && policy == UnmappablePolicy::Report)
        return outcome;
    outcome.error = SaveStringToFile(path, e.bytes);
    return outcome;
}

DocumentCodes NewDocumentCodes(const EncodingChoiceState &choices)
{
    DocumentCodes d;
    switch (choices.saveEncoding) {
    case SaveEncodingChoice::Default:
    case SaveEncodingChoice::FileOpen:
    case SaveEncodingChoice::Sjis:
        d.encodingCode = EncodingCode::Ascii;
        break;
    case SaveEncodingChoice::Jis:
        d.encodingCode = EncodingCode::Jis;
        break;
    case SaveEncodingChoice::Euc:
        d.encodingCode = EncodingCode::Euc;
        break;
    case SaveEncodingChoice::UniLE:
        d.encodingCode = EncodingCode::Utf16Le;
        break;
    case SaveEncodingChoice::UniBE:
        d.encodingCode = EncodingCode::Utf16Be;
        break;
    case SaveEncodingChoice::Utf8:
        d.encodingCode = EncodingCode::Utf8Bom;
        break;
    case SaveEncodingChoice::Utf8N:
        d.encodingCode = EncodingCode::Utf8;
        break;
    }
    switch (choices.saveLineEnd) {
    case SaveLineEndChoice::AutoReturnCode:
    case SaveLineEndChoice::CrLf:
        d.lineEndCode = LineEndCode::CrLf;
        break;
    case SaveLineEndChoice::Cr:
        d.lineEndCode = LineEndCode::Cr;
        break;
    case SaveLineEndChoice::Lf:
        d.lineEndCode = LineEndCode::Lf;
        break;
    }
    return d;
}

QString EncodingLabel(int code)
{
    switch (code) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        return QStringLiteral("SJIS");
    case EncodingCode::Jis:
        return QStringLiteral("JIS");
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        return QStringLiteral("EUC");
    case EncodingCode::Utf16Le:
        return QStringLiteral("Uni-LE");
    case EncodingCode::Utf16Be:
        return QStringLiteral("Uni-BE");
    case EncodingCode::Utf8Bom:
        return QStringLiteral("#UTF-8");
    case EncodingCode::Utf8:
        return QStringLiteral("UTF-8");
    default:
        return QStringLiteral("Binary");
    }
}

QString LineEndLabel(int code)
{
    switch (code) {
    case LineEndCode::Cr:
        return QStringLiteral("CR");
    case LineEndCode::Lf:
        return QStringLiteral("LF");
    default:
        return QStringLiteral("CRLF");
    }
}

QString LineEndName(int code)
{
    return code == LineEndCode::None ? QString() : LineEndLabel(code);
}

QString UnrecognisedMessage()
{
    return QStringLiteral("＊文字コードを認識できませんでした。そのまま開きます。");
}

QString RecognitionMessage(int code, int lineEnd)
{
    QString name;
    switch (code) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        name = QStringLiteral("Shift-JIS");
        break;
    case EncodingCode::Jis:
        name = QStringLiteral("JIS");
        break;
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        name = QStringLiteral("EUC");
        break;
    case EncodingCode::Utf16Le:
        name = QStringLiteral("Unicode16-LE");
        break;
    case EncodingCode::Utf16Be:
        name = QStringLiteral("Unicode16-BE");
        break;
    case EncodingCode::Utf8Bom:
        name = QStringLiteral("UTF-8 <BOM付き>");
        break;
    case EncodingCode::Utf8:
        name = QStringLiteral("UTF-8");
        break;
    default:
        return UnrecognisedMessage();
    }
    return QStringLiteral("＊文字コードは") + name + QStringLiteral("（") + LineEndName(lineEnd)
           + QStringLiteral("）と認識しました。");
}

QString CharsetName(int code)
{
    switch (code) {
    case EncodingCode::Jis:
        return QStringLiteral("ISO-2022-JP");
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        return QStringLiteral("EUC-JP");
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be:
        return QStringLiteral("UTF-16");
    case EncodingCode::Utf8Bom:
    case EncodingCode::Utf8:
        return QStringLiteral("UTF-8");
    default:
        return QStringLiteral("Shift_JIS");
    }
}

QString DescribeUnmappable(const QByteArray &text, const QList<Unmappable> &unmappable, int maxItems)
{
    QStringList lines;
    qsizetype pos = 0;
    int line = 1;
    qsizetype lineStart = 0;
    for (const Unmappable &u : unmappable) {
        if (lines.size() >= maxItems) {
            lines << QStringLiteral("ほか %1 文字").arg(unmappable.size() - maxItems);
            break;
        }
        for (; pos < u.offset && pos < text.size(); ++pos) {
            if (text.at(pos) == '\n') {
                ++line;
                lineStart = pos + 1;
            }
        }
        const int column = int(QString::fromUtf8(text.mid(lineStart, u.offset - lineStart)).size()) + 1;
        QString what;
        if (u.codePoint == Unmappable::MalformedUtf8)
            what = QStringLiteral("不正なバイト 0x%1").arg(QString::number(uchar(text.at(u.offset)), 16).toUpper());
        else
            what = QStringLiteral("U+%1 「%2」")
                       .arg(QString::number(uint(u.codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                            QString::fromUcs4(&u.codePoint, 1));
        lines << QStringLiteral("%1 行 %2 桁: %3").arg(line).arg(column).arg(what);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillon
