#include "encoding/piecewise_decode.h"

#include "encoding/fast_paths.h"
#include "encoding/recognition.h"

#include <optional>

namespace quillon {

namespace {

enum class Cut { BeforeLowByte, Utf16Le, Utf16Be, Anywhere };

// The end of the piece that starts at from. In Shift-JIS, EUC-JP and UTF-8 a byte below 0x40
// is never the second byte of a character; cutting before an LF could split a CR LF pair.
// UTF-16 is cut before an ASCII unit other than LF, at an even offset.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype from, qsizetype size, Cut cut)
{
    qsizetype at = from + size;
    if (at >= bytes.size())
        return bytes.size();
    auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    switch (cut) {
    case Cut::Anywhere:
        return at;
    case Cut::BeforeLowByte:
        while (at < bytes.size() && !(byte(at) < 0x40 && byte(at) != '\n'))
            ++at;
        return at;
    case Cut::Utf16Le:
    case Cut::Utf16Be:
        for (; at + 1 < bytes.size(); at += 2) {
            const unsigned unit = cut == Cut::Utf16Le ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
            if (unit < 0x80 && unit != '\n')
                return at;
        }
        return bytes.size();
    }
    return bytes.size();
}

// One piece to UTF-8 with CR LF line ends; nullopt when the piece does not decode cleanly.
using PieceDecoder = std::function<std::optional<QByteArray>(QByteArrayView)>;

// Decodes every piece once to learn the size (and that all decode), then again into the
// receiver. Returns false, having given the receiver nothing, when a piece fails.
bool decodeInPieces(QByteArrayView bytes, Cut cut, qsizetype pieceBytes, const PieceDecoder &decode,
                    const DecodeReceiver &receiver, qsizetype fileOffset)
{
    qsizetype total = 0;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype to = pieceEnd(bytes, from, pieceBytes, cut);
        const auto piece = decode(bytes.sliced(from, to - from));
        if (!piece)
            return false;
        total += piece->size();
        if (receiver.consumedUpTo)
            receiver.consumedUpTo(fileOffset + to);
        from = to;
    }
    receiver.reserve(total);
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype to = pieceEnd(bytes, from, pieceBytes, cut);
        receiver.append(*decode(bytes.sliced(from, to - from)));
        if (receiver.consumedUpTo)
            receiver.consumedUpTo(fileOffset + to);
        from = to;
    }
    return true;
}

void giveRaw(QByteArrayView bytes, qsizetype pieceBytes, const DecodeReceiver &receiver)
{
    receiver.reserve(bytes.size());
    for (qsizetype from = 0; from < bytes.size(); from += pieceBytes) {
        const qsizetype to = std::min(bytes.size(), from + pieceBytes);
        receiver.append(bytes.sliced(from, to - from));
        if (receiver.consumedUpTo)
            receiver.consumedUpTo(to);
    }
}

std::optional<QByteArray> sjisPiece(QByteArrayView piece)
{
    QByteArray out;
    if (!detail::sjisToUtf8CrLf(piece, out))
        return std::nullopt;
    return out;
}

std::optional<QByteArray> eucPiece(QByteArrayView piece)
{
    QByteArray out;
    if (!detail::eucToUtf8CrLf(piece, out))
        return std::nullopt;
    return out;
}

std::optional<QByteArray> utf8Piece(QByteArrayView piece)
{
    // Well-formed already (the whole file was scanned); only lone line ends change.
    return detail::expandLineEnds(QByteArray::fromRawData(piece.data(), piece.size()),
                                  detail::scanUtf8(piece).loneLineEnds);
}

} // namespace

DecodedText RecognizeAndDecodeInto(QByteArrayView bytes, bool autoRecognize, const DecodeReceiver &receiver,
                                   qsizetype pieceBytes)
{
    pieceBytes = std::max<qsizetype>(pieceBytes, 1);
    DecodedText d;
    if (!autoRecognize) {
        if (!decodeInPieces(bytes, Cut::BeforeLowByte, pieceBytes, sjisPiece, receiver, 0)) {
            d.raw = true;
            giveRaw(bytes, pieceBytes, receiver);
        }
        return d;
    }
    const detail::Recognition r = detail::recognize(bytes);
    auto whole = [&] {
        DecodedText all = RecognizeAndDecode(QByteArray::fromRawData(bytes.data(), bytes.size()), true);
        receiver.reserve(all.text.size());
        receiver.append(all.text);
        all.text = QByteArray();
        return all;
    };
    bool decoded = false;
    switch (r.encodingCode) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        decoded = decodeInPieces(bytes, Cut::BeforeLowByte, pieceBytes, sjisPiece, receiver, 0);
        break;
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        if (!decodeInPieces(bytes, Cut::BeforeLowByte, pieceBytes, eucPiece, receiver, 0))
            return whole(); // the slow walk, or raw
        decoded = true;
        break;
    case EncodingCode::Jis:
        return whole(); // escape sequences carry state from piece to piece
    case EncodingCode::Utf16Le:
    case EncodingCode::Utf16Be: {
        const bool big = r.encodingCode == EncodingCode::Utf16Be;
        const QByteArrayView units = bytes.sliced(2);
        const qsizetype evenPiece = std::max<qsizetype>(2, pieceBytes & ~qsizetype(1));
        decoded = decodeInPieces(units, big ? Cut::Utf16Be : Cut::Utf16Le, evenPiece,
                                 [big](QByteArrayView piece) { return detail::utf16ToUtf8CrLf(piece, big); },
                                 receiver, 2);
        break;
    }
    case EncodingCode::Utf8Bom:
        decoded = r.scan.valid && decodeInPieces(bytes.sliced(3), Cut::BeforeLowByte, pieceBytes, utf8Piece, receiver, 3);
        break;
    case EncodingCode::Utf8:
        decoded = r.scan.valid && decodeInPieces(bytes, Cut::BeforeLowByte, pieceBytes, utf8Piece, receiver, 0);
        break;
    default: // 1 and 3: opened unchanged
        break;
    }
    d.encodingCode = r.encodingCode;
    d.lineEndCode = r.lineEndCode;
    d.codeSound = r.encodingCode != EncodingCode::Ascii && r.encodingCode != EncodingCode::Sjis;
    if (decoded) {
        d.statusMessage = RecognitionMessage(r.encodingCode, r.lineEndCode);
    } else {
        d.raw = true;
        d.statusMessage = UnrecognisedMessage();
        giveRaw(bytes, pieceBytes, receiver);
    }
    return d;
}

} // namespace quillon
