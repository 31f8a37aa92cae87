#pragma once

// SaveCode: backup, encoding and the single atomic write of a document's text. Pure logic; the
// question about characters the target encoding cannot hold is asked through a callback.
#include "files/backup.h"
#include "files/meta_charset.h"
#include "windows/file_type.h"
#include "encoding/text_codec.h"

#include <functional>

namespace quillon {

enum class UnmappableChoice { SaveAsUtf8, CharacterReferences, Cancel };

struct SaveInput {
    QByteArray text;          // the editor's UTF-8 text with CR LF
    DocumentCodes codes;      // what the document recorded
    EncodingChoiceState choices;
    bool modified = true;     // a backup is taken only for a modified text
    bool html = false;        // numeric character references are offered
    bool followMetaCharset = false;   // an HTML page's <meta charset> names the saved encoding
};

struct SaveOutput {
    bool ok = false;
    bool cancelled = false;   // the user declined; nothing was written
    QString error;
    int encodingCode = 0;     // what the document records after a successful save
    int lineEndCode = 0;
    QString statusMessage;
    std::optional<MetaCharsetEdit> metaCharset;   // applied to the saved text; the editor follows
};

using AskUnmappable = std::function<UnmappableChoice(const QString &path, const QByteArray &text,
                                                     const QList<Unmappable> &unmappable, bool html)>;

// Nothing is written until every character has a home in the target or the user chose one of
// the ways out; the file is replaced atomically or left as it was.
SaveOutput SaveCode(const QString &path, const SaveInput &input, const BackupSettings &backup,
                    const AskUnmappable &ask);

// The question text for the unmappable characters.
QString UnmappableQuestion(const QString &path, const QByteArray &text, const QList<Unmappable> &unmappable,
                           bool html);

} // namespace quillon
