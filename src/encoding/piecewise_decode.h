#pragma once

// Opening a large file without a whole decoded copy: the text is decoded piece by piece into a
// receiver (the editor), which learns the exact size first so that it can allocate once.
#include "encoding/text_codec.h"

#include <QByteArrayView>

#include <functional>

namespace quillon {

struct DecodeReceiver {
    std::function<void(qsizetype)> reserve;       // once, with the whole decoded size, before any append
    std::function<void(QByteArrayView)> append;   // the decoded text, in order
    std::function<void(qsizetype)> consumedUpTo;  // optional: the file bytes before this offset are done with
};

// What RecognizeAndDecode gives, with the text handed to receiver instead of held in the result
// (result.text stays empty). Pieces are about pieceBytes of the file, cut only where no
// character or CR LF pair can straddle the cut. JIS, and EUC-JP that needs the slow walk, are
// decoded whole. A piece's decoding buffer holds three bytes per byte of the piece, so pieces stay
// small: the buffer adds to the peak beside the editor's own copy.
DecodedText RecognizeAndDecodeInto(QByteArrayView fileBytes, bool autoRecognize, const DecodeReceiver &receiver,
                                   qsizetype pieceBytes = 256 * 1024);

} // namespace quillon
