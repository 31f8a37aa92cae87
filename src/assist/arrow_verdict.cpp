#include "arrow_verdict.h"

#include "dtd_queries.h"
#include "dtd_settings.h"

#include <algorithm>

namespace quillon {

namespace {

QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

ArrowVerdict ask(QString question)
{
    ArrowVerdict v;
    v.kind = ArrowVerdict::Kind::Ask;
    v.question = std::move(question);
    return v;
}

} // namespace

ArrowVerdict judgeArrowTag(std::string_view name, std::string_view text, std::size_t caret, DocumentMode mode,
                           ActiveGrammar &grammar, const DtdSettings &settings)
{
    if (!settings.checked("chkArrowELM") || name == "!--" || name == "![CDATA[" || mode == DocumentMode::Perl
        || mode == DocumentMode::Php)
        return {};

    const bool parentWarning = settings.checked("chkParentWarning");
    if (parentWarning && !declarationIndex(grammar, name))
        return ask(QStringLiteral("入力しようとしている要素「") + q(name) + QStringLiteral("」は、「") + grammar.caption
                   + QStringLiteral("」の中では定義されていません。続けますか？"));

    ArrowVerdict verdict;
    verdict.parent = GetParentTag(text, caret, mode, grammar).name;
    const std::string &parent = verdict.parent;
    const bool parentKnown = !parent.empty() && declarationIndex(grammar, parent).has_value();

    if (parentKnown) {
        if (settings.checked("chkWarning"))
            verdict.note = QStringLiteral("親要素 : ") + q(parent) + QStringLiteral(" を検出しました...");
        if (parentWarning) {
            std::string lowerName = lowerAscii(name);
            auto children = allowedChildren(grammar, parent, true);
            bool allowed = std::find(children.begin(), children.end(), lowerName) != children.end()
                           || (lowerName == "tr" && lowerAscii(parent) == "table");
            if (!allowed) {
                verdict.kind = ArrowVerdict::Kind::Ask;
                verdict.question = QStringLiteral("定義エラー : 「") + grammar.caption + QStringLiteral("」では、要素「")
                                   + q(name) + QStringLiteral("」を親要素「") + q(parent)
                                   + QStringLiteral("」の中に入れる事は定義されていません。続けますか？");
            }
            return verdict;
        }
    } else if (!parent.empty() && parent != "!--" && parent != "![CDATA[" && parent != "%") {
        if (parentWarning) {
            verdict.kind = ArrowVerdict::Kind::Ask;
            verdict.question = QStringLiteral("定義エラー : 親要素「") + q(parent) + QStringLiteral("」が検出されましたが、これは「")
                               + grammar.caption + QStringLiteral("」では定義されていません。続けますか？");
        }
        verdict.noteWhenAllowed = QStringLiteral("親要素 : ") + q(parent) + QStringLiteral(" は定義されていませんが、強制的に実行します...");
    }

    std::string lowerName = lowerAscii(name);
    if (parent.empty() && lowerName != "html" && lowerName != "?xml" && lowerName != "!doctype") {
        verdict.kind = ArrowVerdict::Kind::Ask;
        verdict.question = QStringLiteral("対象外の位置に貼り付けようとしています。続けますか？対象外とはHTML文書ではないものや、本来指定するべき場所ではない部分に貼り付けようとしている事を意味します。");
        return verdict;
    }
    grammar.excludedTags.clear();
    grammar.includedTags.clear();
    return verdict;
}

} // namespace quillon
