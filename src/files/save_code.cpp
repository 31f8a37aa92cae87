#include "files/save_code.h"

#include <QFileInfo>

namespace quillon {

SaveOutput SaveCode(const QString &rawPath, const SaveInput &in, const BackupSettings &backup,
                    const AskUnmappable &ask)
{
    const QString path = CutAsterisk(rawPath);
    SaveOutput out;
    EncodedText encoded = EncodeForSave(in.text, in.codes, in.choices);
    // How the text is encoded once the user answered; the charset edit below changes ASCII only,
    // so the same way serves the edited text.
    std::function<EncodedText(const QByteArray &)> encodeAgain = [&](const QByteArray &text) {
        return EncodeForSave(text, in.codes, in.choices);
    };
    if (!encoded.ok()) {
        const UnmappableChoice choice =
            ask ? ask(path, in.text, encoded.unmappable, in.html) : UnmappableChoice::Cancel;
        if (choice == UnmappableChoice::Cancel || (choice == UnmappableChoice::CharacterReferences && !in.html)) {
            out.cancelled = true;
            out.error = QStringLiteral("保存を中止しました。");
            return out;
        }
        if (choice == UnmappableChoice::SaveAsUtf8) {
            EncodingChoiceState utf8 = in.choices;
            utf8.saveEncoding = SaveEncodingChoice::Utf8N;
            encoded = EncodeForSave(in.text, in.codes, utf8);
            encodeAgain = [&in, utf8](const QByteArray &text) { return EncodeForSave(text, in.codes, utf8); };
        } else {
            encoded = EncodeForSave(in.text, in.codes, in.choices, UnmappablePolicy::CharacterReference);
            encoded.unmappable.clear();
            encodeAgain = [&in](const QByteArray &text) {
                EncodedText e = EncodeForSave(text, in.codes, in.choices, UnmappablePolicy::CharacterReference);
                e.unmappable.clear();
                return e;
            };
        }
        if (!encoded.ok()) {
            out.error = DescribeUnmappable(in.text, encoded.unmappable);
            return out;
        }
    }
    if (in.followMetaCharset) {
        if (auto edit = followMetaCharset(in.text, CharsetName(encoded.encodingCode))) {
            QByteArray text = in.text;
            text.replace(edit->start, edit->length, edit->value);
            encoded = encodeAgain(text);
            out.metaCharset = edit;
        }
    }
    // The backup copies the old file, so it comes after every question and before the write.
    if (in.modified) {
        if (const auto failure = MakeBackup(path, backup)) {
            out.error = failure->message;
            return out;
        }
    }
    if (const auto failure = SaveStringToFile(path, encoded.bytes)) {
        out.error = failure->message;
        return out;
    }
    out.ok = true;
    out.encodingCode = encoded.encodingCode;
    out.lineEndCode = encoded.lineEndCode;
    out.statusMessage = encoded.statusMessage;
    return out;
}

QString UnmappableQuestion(const QString &path, const QByteArray &text, const QList<Unmappable> &unmappable, bool html)
{
    QString q = QStringLiteral("「") + path + QStringLiteral("」には、保存する文字コードで表せない文字があります。\n")
                + DescribeUnmappable(text, unmappable) + QStringLiteral("\n\n「はい」: UTF-8 で保存します。\n");
    if (html)
        q += QStringLiteral("「いいえ」: 表せない文字を数値文字参照 (&#番号;) にして保存します。\n");
    q += QStringLiteral("「キャンセル」: 保存しません。");
    return q;
}

} // namespace quillon
