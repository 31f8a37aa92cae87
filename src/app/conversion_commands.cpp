#include "app/conversion_commands.h"

#include "app/document_shell.h"
#include "app/entity_changer.h"
#include "app/main_form.h"
#include "app/selection_conversion.h"
#include "editor/editor.h"
#include "encoding/entities.h"
#include "encoding/width_kana_tables.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "windows/mdi_child.h"

#include <algorithm>

namespace quillon {

namespace {

constexpr int OnDocument = 1;

const char *const TooLargeMessage = "選択文字列が1,024,000バイト（=1MB））を越えています。";
const char *const NotConvertibleMessage = "変換対象外の文字です。英数字のみを変換できます。";
const char *const DoubleByteMessage = "手前の文字が日本語か2バイトコードになっているため変換できません。";

// The character that ends at position in text: its code point and byte length; a byte that is not
// part of well-formed UTF-8 counts as a character of its own (U+FFFD).
struct CharBefore {
    char32_t c = 0;
    int length = 0;
};

CharBefore charBefore(QByteArrayView tail)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(tail.data());
    const auto *end = begin + tail.size();
    const auto *p = end - 1;
    while (p > begin && (*p & 0xC0) == 0x80 && end - p < 4)
        --p;
    char32_t c = 0;
    if (decodeUtf8Char(p, end, c) == end - p)
        return {c, int(end - p)};
    return {0xFFFD, 1};
}

} // namespace

ConversionCommands::ConversionCommands(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    registerActions();
}

void ConversionCommands::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const char *caption, void (ConversionCommands::*slot)()) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), OnDocument);
        connect(action, &QAction::triggered, this, slot);
    };
    add("actZenToHan", "全角文字 → 半角文字(&D)", &ConversionCommands::actZenToHan);
    add("actHanToZen", "半角文字 → 全角文字(&C)", &ConversionCommands::actHanToZen);
    add("actHanKanaToZen", "半角ｶﾀｶﾅ → 全角ｶﾀｶﾅ(&H)", &ConversionCommands::actHanKanaToZen);
    add("actZenHiraToZenKana", "全角ひらがな → 全角ｶﾀｶﾅ(&E)", &ConversionCommands::actZenHiraToZenKana);
    add("actZenKanaToZenHira", "全角ｶﾀｶﾅ → 全角ひらがな(&F)", &ConversionCommands::actZenKanaToZenHira);
    add("actLCToUC", "小文字 →  大文字変換(&A)", &ConversionCommands::actLCToUC);
    add("actUCToLC", "大文字 → 小文字変換(&B)", &ConversionCommands::actUCToLC);
    add("actChangeGreece", "ｷﾞﾘｼｬ文字変換(&G)", &ConversionCommands::actChangeGreece);
    add("actCodeChange", "特殊文字変換(&M)", &ConversionCommands::actCodeChange);
}

Editor *ConversionCommands::editor() const
{
    return m_documents.windows().AEd();
}

TextRepertoire ConversionCommands::repertoire() const
{
    const TMDIChild *child = m_documents.windows().activeChild();
    return child ? RepertoireOf(child->Tag, child->raw) : TextRepertoire{};
}

void ConversionCommands::inform(const QString &text)
{
    (m_form.context().prompter ? *m_form.context().prompter : Prompter::current()).inform(text);
}

void ConversionCommands::reportChanged(qsizetype count)
{
    if (StatusNotes *notes = m_form.context().notes)
        notes->FTPNews(QStringLiteral("%1文字を変換しました。").arg(count));
}

void ConversionCommands::convertSelection(const TextConversion &convert, bool limited)
{
    Editor *e = editor();
    if (!e || e->isReadOnly() || !e->hasSelection())
        return;
    if (const auto changed = ConvertEditorSelection(*e, convert, limited ? SelectionLimit : 0))
        reportChanged(*changed);
    else
        inform(QString::fromUtf8(TooLargeMessage));
}

void ConversionCommands::actZenToHan()
{
    const TextRepertoire r = repertoire();
    convertSelection([&r](QByteArrayView t) { return ZenToHan(t, r); }, true);
}

void ConversionCommands::actHanToZen()
{
    const TextRepertoire r = repertoire();
    convertSelection([&r](QByteArrayView t) { return HanToZen(t, r); }, true);
}

void ConversionCommands::actHanKanaToZen()
{
    convertSelection([](QByteArrayView t) { return HanKanaToZen(t); }, true);
}

void ConversionCommands::actZenHiraToZenKana()
{
    const TextRepertoire r = repertoire();
    convertSelection([&r](QByteArrayView t) { return ZenHiraToZenKana(t, r); }, true);
}

void ConversionCommands::actZenKanaToZenHira()
{
    const TextRepertoire r = repertoire();
    convertSelection([&r](QByteArrayView t) { return ZenKanaToZenHira(t, r); }, true);
}

void ConversionCommands::actLCToUC()
{
    convertSelection([](QByteArrayView t) { return LCToUC(t); }, false);
}

void ConversionCommands::actUCToLC()
{
    convertSelection([](QByteArrayView t) { return UCToLC(t); }, false);
}

void ConversionCommands::actChangeGreece()
{
    Editor *e = editor();
    if (!e || e->isReadOnly())
        return;
    if (e->hasSelection())
        convertSelection([](QByteArrayView t) { return ChangeGreece(t); }, false);
    else
        greekBeforeCaret(*e);
}

void ConversionCommands::actCodeChange()
{
    if (!editor() || editor()->isReadOnly())
        return;
    TEntityChanger dialog(m_form.context().paths.dataFolder(), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!dialog.saveStates(&error))
        inform(error);
    Editor *e = editor();
    if (!e || e->isReadOnly())
        return;
    if (!e->hasSelection())
        e->setSelection(0, e->length());
    const unsigned flags = dialog.flags();
    if (dialog.reverse()) {
        const TextRepertoire r = repertoire();
        convertSelection([flags, &r](QByteArrayView t) { return EncodeEntities(t, flags, r); }, false);
    } else {
        convertSelection([flags](QByteArrayView t) { return DecodeEntities(t, flags); }, false);
    }
}

void ConversionCommands::greekBeforeCaret(Editor &e)
{
    const qsizetype caret = e.caretPosition();
    if (caret == 0)
        return; // nothing stands before the caret
    const qsizetype from = std::max<qsizetype>(0, caret - 4);
    const CharBefore before = charBefore(e.textRange(from, caret - from));
    if (before.c >= 0x80) {
        inform(QString::fromUtf8(IsHalfWidthKatakana(before.c) ? NotConvertibleMessage : DoubleByteMessage));
        return;
    }
    const bool alphanumeric = (before.c >= '0' && before.c <= '9') || (before.c >= 'A' && before.c <= 'Z')
                              || (before.c >= 'a' && before.c <= 'z');
    if (!alphanumeric) {
        inform(QString::fromUtf8(NotConvertibleMessage));
        return;
    }
    const char32_t greek = GreekOf(before.c);
    if (!greek) { // J and V have no counterpart
        reportChanged(0);
        return;
    }
    char buf[4];
    const char *end = appendUtf8(buf, greek);
    {
        UndoGroup group(e);
        e.replaceRange(caret - 1, 1, QByteArrayView(buf, end - buf));
    }
    reportChanged(1);
}

} // namespace quillon
