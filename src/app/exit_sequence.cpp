#include "app/exit_sequence.h"

#include "platform/prompter.h"

namespace quillon {

namespace {

QString quoted(const QString &name)
{
    return QStringLiteral("「") + name + QStringLiteral("」");
}

} // namespace

bool ExitSequence::run(bool restoreOnNextStart, bool &lintRunning)
{
    if (lintRunning) {
        const Answer a = m_prompter.ask(PromptKind::Warning, QStringLiteral("文法をチェック中ですが強制的に終了しますか？"),
                                        Answer::Yes | Answer::Cancel);
        if (a != Answer::Yes)
            return false;
        lintRunning = false;
    }
    m_yesToAll = false;
    m_noToAll = false;
    return restoreOnNextStart ? restoreWalk() : closeWalk();
}

bool ExitSequence::saveOrReport(DocId doc, const QString &path)
{
    const SaveResult outcome = m_docs.save(doc, path);
    if (outcome)
        return true;
    if (outcome.cancelled)
        return false;
    // A failed save must never be followed by discarding the text: report and keep the program open.
    m_prompter.ask(PromptKind::Error,
                   quoted(path) + QStringLiteral("を保存できませんでした。\n") + outcome.error, Answer::Ok);
    return false;
}

bool ExitSequence::restoreWalk()
{
    const QList<DocId> docs = m_docs.documents();
    std::optional<DocId> firstNew;
    std::optional<DocId> firstModified;
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        m_docs.deletePreviewFile(*it);
        if (m_docs.isNew(*it)) {
            firstNew = *it;
            break;
        }
        if (!firstModified && m_docs.isModified(*it))
            firstModified = *it;
    }
    if (firstNew) {
        m_prompter.ask(PromptKind::Warning,
                       QStringLiteral("新規ファイルがあります。次回起動時に復元するためには一度保存して下さい。"), Answer::Ok);
        return false;
    }
    if (firstModified) {
        const Answer a = m_prompter.ask(
            PromptKind::Warning,
            QStringLiteral("変更されたファイルが見つかりました。次回起動時に復元するためにはすべて保存した状態で終了して下さい。"
                           "それとも今すべて保存しますか？"),
            Answer::Yes | Answer::No | Answer::Cancel);
        if (a == Answer::Cancel)
            return false;
        if (a == Answer::Yes) {
            for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
                // Unmodified documents (read-only ones among them) have nothing to write.
                if (!m_docs.isModified(*it))
                    continue;
                if (!saveOrReport(*it, m_docs.name(*it)))
                    return false;
                m_docs.setModified(*it, false);
            }
        }
    }
    if (m_hooks.writeRestore)
        m_hooks.writeRestore();
    return true;
}

bool ExitSequence::closeWalk()
{
    const QList<DocId> docs = m_docs.documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        const DocId doc = *it;
        m_docs.focus(doc);
        const QString name = m_docs.name(doc);
        if (m_docs.isNew(doc)) {
            const Answer a = m_prompter.ask(PromptKind::Confirmation,
                                            quoted(name) + QStringLiteral("は新規ファイルです。保存しますか？"),
                                            Answer::Yes | Answer::No | Answer::Cancel);
            if (a == Answer::Cancel)
                return false;
            if (a == Answer::Yes) {
                const std::optional<QString> path = m_docs.askSaveName(doc);
                if (!path || !saveOrReport(doc, *path))
                    return false;
                m_docs.setModified(doc, false);
                if (m_hooks.recent)
                    m_hooks.recent(*path);
            } else {
                m_docs.setModified(doc, false);
            }
            m_docs.close(doc);
            continue;
        }

        m_docs.deletePreviewFile(doc);
        if (!m_docs.isModified(doc))
            continue;
        Answer a = Answer::Yes;
        if (m_noToAll) {
            a = Answer::No;
        } else if (!m_yesToAll) {
            a = m_prompter.ask(PromptKind::Confirmation, quoted(name) + QStringLiteral("は変更されています。保存しますか？"),
                               Answer::Yes | Answer::No | Answer::Cancel | Answer::NoToAll | Answer::YesToAll);
        }
        switch (a) {
        case Answer::YesToAll:
            m_yesToAll = true;
            [[fallthrough]];
        case Answer::Yes:
            if (!saveOrReport(doc, name))
                return false;
            m_docs.setModified(doc, false);
            break;
        case Answer::NoToAll:
            m_noToAll = true;
            [[fallthrough]];
        case Answer::No:
            m_docs.setModified(doc, false);
            break;
        default:
            return false;
        }
        m_docs.close(doc);
    }
    return true;
}

} // namespace quillon
