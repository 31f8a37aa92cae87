#include "files/recovery_offer.h"

#include "editor/editor.h"
#include "platform/prompter.h"
#include "windows/document_windows.h"
#include "windows/mdi_child.h"

#include <QRegularExpression>

namespace quillon {

namespace {

// "Nontitle3 >> [ HTML ]" gives "HTML"; a new document comes back as a new one of the same kind.
QString newDocumentType(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral(R"( >> \[ (.*) \]$)"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("HTML");
}

void restoreOne(DocumentWindows &windows, const RecoveryEntry &entry)
{
    DocId doc = entry.isNew ? windows.CreateNewDocument(newDocumentType(entry.path)) : windows.find(entry.path);
    if (!doc)
        doc = windows.CreateMDIChild(entry.path); // a file that is gone opens empty and saves there
    TMDIChild *c = windows.child(doc);
    if (!c)
        return;
    Editor &editor = *c->Editor1();
    // Replacing the text is an edit: the document is modified and the file's own text is one undo away.
    if (editor.text() != entry.text)
        editor.replaceRange(0, editor.length(), entry.text);
    c->Tag = entry.encodingCode;
    c->lineEndCode = entry.lineEndCode;
    c->raw = entry.raw;
    editor.setCaretPosition(qBound<qint64>(0, entry.caret, editor.length()));
    windows.StatusView();
}

} // namespace

QString RecoveryQuestion(const QList<RecoveryEntry> &entries)
{
    QString text = QStringLiteral("前回、保存されずに終了した文書があります。復元しますか？\n");
    for (const RecoveryEntry &e : entries)
        text += QStringLiteral("\n") + e.path;
    return text;
}

int OfferRecovery(DocumentWindows &windows, Prompter &prompter, const RecoveryStore &store)
{
    const QList<RecoveryEntry> entries = store.readAll();
    if (entries.isEmpty())
        return 0;
    Question q;
    q.kind = PromptKind::Confirmation;
    q.text = RecoveryQuestion(entries);
    q.buttons = Answer::Yes | Answer::No;
    q.caption = QStringLiteral("文書の復元");
    q.labels = {{Answer::Yes, QStringLiteral("復元(&R)")}, {Answer::No, QStringLiteral("破棄(&D)")}};
    const bool restore = prompter.ask(q) == Answer::Yes;
    int restored = 0;
    for (const RecoveryEntry &entry : entries) {
        if (restore) {
            restoreOne(windows, entry);
            ++restored;
        }
        store.remove(entry.key);
    }
    return restored;
}

} // namespace quillon
