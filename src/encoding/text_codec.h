#pragma once

// The file boundary of the text model: file bytes in any supported
// encoding to the editor's UTF-8 text with CR LF line ends and back.
#include "encoding/cp932.h"
#include "encoding/encoding_choices.h"
#include "encoding/file_io.h"
#include "encoding/japanese_codes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <variant>

namespace quillon {

// What opening a file gives a document.
struct DecodedText {
    // UTF-8 with CR LF line ends; for a raw document the file's bytes, byte for byte.
    QByteArray text;
    int encodingCode = EncodingCode::Ascii;
    int lineEndCode = LineEndCode::None;
    // The transient status message (empty when auto-recognition is off).
    QString statusMessage;
    // Codes 1, 3 and 255, and bytes that do not decode cleanly in the recognised encoding.
    bool raw = false;
    // the code sound plays (when chkCodeSound is on) for codes other than 0 and 5.
    bool codeSound = false;
};

// Decodes the bytes of a file. With autoRecognize off the bytes are decoded as CP932 and the
// document is raw when that fails; its codes stay 0 and 0.
DecodedText RecognizeAndDecode(const QByteArray &fileBytes, bool autoRecognize = true);
// The same, reading the file first (LoadStringFromFile's errors).
std::variant<DecodedText, FileError> RecognizeAndDecodeFile(const QString &path, bool autoRecognize = true);

// What a document records about its file.
struct DocumentCodes {
    int encodingCode = EncodingCode::Ascii;
    int lineEndCode = LineEndCode::None;
    bool raw = false;
    friend bool operator==(const DocumentCodes &, const DocumentCodes &) = default;
};

// What saving gives: the bytes to write and what the document records afterwards.
struct EncodedText {
    QByteArray bytes;           // empty when unmappable is not empty under UnmappablePolicy::Report
    int encodingCode = EncodingCode::Ascii;
    int lineEndCode = LineEndCode::None;
    bool lineEndApplied = false; // a line-end conversion target was applied
    QString statusMessage;      // panel 0 note: "文字コードを解析してセーブします。" unless actCS_Default
    QList<Unmappable> unmappable; // every character the target cannot hold, offsets in the text
    bool ok() const { return unmappable.isEmpty(); }
};

// Converts from the document's recorded encoding, never by detecting its own text again.
// A raw document is written byte for byte whatever the choice (code 255).
EncodedText EncodeForSave(const QByteArray &text, const DocumentCodes &doc, const EncodingChoiceState &choices,
                          UnmappablePolicy policy = UnmappablePolicy::Report);

// The core of saving: UTF-8 text whose line ends are already the file's to the bytes of an
// encoding code (0 and 5 Shift-JIS, 2 JIS, 4 and 6 EUC-JP, 7 and 8 UTF-16, 9 and 10 UTF-8; any
// other code writes the text unchanged). The document codes of the result are not filled in.
EncodedText EncodeAs(const QByteArray &text, int encodingCode, UnmappablePolicy policy = UnmappablePolicy::Report);

// writes a text (not a document) in the encoding of the active document, with the line
// ends of the actCR / actLF choices. Unmappable characters are reported like saving.
struct SaveOutcome {
    std::optional<FileError> error;
    QList<Unmappable> unmappable;
    bool ok() const { return !error && unmappable.isEmpty(); }
};
SaveOutcome SaveCodeEx(const QString &path, const QByteArray &text, int activeEncodingCode,
                       SaveLineEndChoice lineEnd, UnmappablePolicy policy = UnmappablePolicy::Report);

// the codes of a new document.
DocumentCodes NewDocumentCodes(const EncodingChoiceState &choices);

// The target encoding code of saving under a choice ("unchanged" 255 for codes without one).
int SaveTargetCode(SaveEncodingChoice choice, int documentEncodingCode);

// Labels and names.
QString EncodingLabel(int encodingCode); // status panel 6: "SJIS", "JIS", "EUC", "Uni-LE", ...
QString LineEndLabel(int lineEndCode);   // status panel 7: "CRLF" for 0 and 1, "CR", "LF"
QString LineEndName(int lineEndCode);    // "CRLF", "CR", "LF" or empty
QString RecognitionMessage(int encodingCode, int lineEndCode);
QString UnrecognisedMessage();           // "＊文字コードを認識できませんでした。そのまま開きます。"
QString CharsetName(int encodingCode);   // the HTML skeleton's charset: "Shift_JIS", "ISO-2022-JP", ...

// "U+9AD9 '髙' (3 行 5 桁)"-style descriptions for the save question, at most maxItems of them.
QString DescribeUnmappable(const QByteArray &text, const QList<Unmappable> &unmappable, int maxItems = 10);

} // namespace quillon
