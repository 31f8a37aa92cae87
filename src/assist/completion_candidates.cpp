/*
 * Builds the completion lists at the caret: element, attribute, attribute-value and script-name
 * candidates. Each entry point takes a CompletionRequest holding the text, caret, mode, grammar,
 * options and facts. It reads the caret context through the caret helpers and the grammar queries,
 * then returns a CandidateList of caption and insert-text pairs with notes. Value and script-name
 * lists go through lskouhoTriming, so each caption appears only once.
 */
#include "completion_candidates.h"

#include "attribute_triples.h"
#include "date_format.h"
#include "dtd_queries.h"
#include "style_sheet_rules.h"
#include "tag_parser.h"

#include <algorithm>
#include <unordered_set>

namespace quillon {

namespace {

// Only ASCII letters change case, and UTF-8 multibyte sequences pass through unchanged.
std::string caseOf(std::string_view s, bool lower)
{
    std::string out(s);
    for (char &c : out) {
        if (lower && c >= 'A' && c <= 'Z')
            c = char(c + 32);
        else if (!lower && c >= 'a' && c <= 'z')
            c = char(c - 32);
    }
    return out;
}

std::string lowerText(std::string_view s)
{
    return caseOf(s, true);
}

QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool checked(const CompletionOptions &o, const char *section)
{
    return o.dtd && o.dtd->checked(section);
}

// XHTML syntax forces lower case, whatever the option says.
bool lowerElements(const CompletionRequest &r)
{
    return r.grammar->xhtmlSyntax || r.options.lowerCaseElements;
}

bool lowerAttributes(const CompletionRequest &r)
{
    return r.grammar->xhtmlSyntax || r.options.lowerCaseAttributes;
}

// The four ready-made meta items of a head, in the configured tag case.
void addMetaItems(std::vector<Candidate> &items, const CompletionRequest &r)
{
    const bool lower = lowerElements(r);
    const bool xhtml = r.grammar->xhtmlSyntax;
    auto meta = [&](std::string_view equiv, std::string_view content) {
        return "<" + caseOf("meta", lower) + " " + caseOf("http-equiv", lower) + "=\"" + std::string(equiv) + "\" "
               + caseOf("content", lower) + "=\"" + std::string(content) + "\"" + (xhtml ? " />" : ">");
    };
    items.push_back({"meta-content", meta("content-type", "text/html; charset=" + r.options.charset), true});
    items.push_back({"meta-style", meta("content-style-type", "text/css"), true});
    items.push_back({"meta-script", meta("content-script-type", "text/javascript"), true});
    // The cache item inserts two meta tags joined by CR LF.
    items.push_back({"meta-cache", meta("pragma", "no-cache") + "\r\n" + meta("cache-control", "no-cache"), true});
}

// Duplicates are dropped case-insensitively, and the content-model tokens #PCDATA and CDATA are
// skipped. With excludeHeadingsFrom 3, h3 to h6 are dropped and h1 and h2 stay; 0 turns the filter
// off.
void addElementNames(std::vector<Candidate> &items, const CompletionRequest &r, const std::vector<std::string> &names,
                     int excludeHeadingsFrom)
{
    const bool lower = lowerElements(r);
    std::unordered_set<std::string> seen;
    for (const std::string &name : names) {
        if (name.empty() || name == "#PCDATA" || name == "CDATA")
            continue;
        const std::string caption = caseOf(name, lower);
        if (!seen.insert(lowerText(caption)).second)
            continue;
        const std::string l = lowerText(caption);
        if (excludeHeadingsFrom > 0 && l.size() == 2 && l[0] == 'h' && l[1] >= '1' && l[1] <= '6'
            && l[1] - '0' >= excludeHeadingsFrom)
            continue;
        std::string text;
        // An empty element gets a single tag, written with " />" under XHTML. Other elements get a
        // start and end pair around a "|".
        if (IsEmptytag(*r.grammar, "<" + caption))
            text = r.grammar->xhtmlSyntax ? "<" + caption + " />" : "<" + caption + ">";
        else
            text = "<" + caption + ">|</" + caption + ">";
        items.push_back({caption, std::move(text), false});
    }
}

void addTopLevelItems(std::vector<Candidate> &items, const CompletionRequest &r)
{
    const ActiveGrammar &g = *r.grammar;
    const bool lower = lowerElements(r);
    if (!g.doctypeLine.empty())
        items.push_back({"!DOCTYPE", g.doctypeLine, true});
    const std::string html = caseOf("html", lower);
    items.push_back({html, "<" + html + ">|</" + html + ">", false});
    items.push_back({"html w", r.options.defaultDocument, true});
    if (g.xhtmlSyntax) {
        std::string start = "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\"";
        if (!g.modularXhtml)
            start += " lang=\"ja\"";
        items.push_back({"html x", start + ">\\n|\\n</html>", false});
        // The XML declaration is offered only at offset 0, because it must open the document.
        if (r.caret == 0)
            items.push_back({"?xml", "<?xml version=\"1.0\" encoding=\"" + r.options.charset + "\"?>", true});
    }
    if (r.mode == DocumentMode::Php)
        items.push_back({"?php", "<?php\\n|\\n?>", false});
}

} // namespace

CandidateList elementCandidates(const CompletionRequest &r)
{
    CandidateList list;
    list.kind = CandidateKind::Element;
    const CompletionOptions &o = r.options;
    const ActiveGrammar &g = *r.grammar;
    const ParentTag parent = r.facts->parentTag(r.caret);
    bool scriptString = false;
    // In Perl code, or in a PHP block, markup is offered only inside a print / echo string;
    // anywhere else the list is empty.
    if (r.mode == DocumentMode::Perl || (r.mode == DocumentMode::Php && IsInPHP(r.text, r.caret))) {
        if (!parent.inScriptString)
            return list;   // script code, not markup
        scriptString = true;
    }
    std::string name = parent.name;
    // DOCTYPE and the XML declaration are not parents, so the caret counts as top level.
    if (name == "!DOCTYPE" || name == "?xml")
        name.clear();

    if (!name.empty())
        list.items.push_back({"/" + name, "</" + caseOf(name, lowerElements(r)) + ">", false});
    list.items.push_back({"!--", "<!-- | -->", false});
    if (g.xhtmlSyntax)
        list.items.push_back({"!CDATA", "<![CDATA[ | ]]>", false});

    // With neither a parent nor a script string, only the top-level items apply.
    if (!name.empty() || scriptString) {
        // If parent checking is off, or the caret is in a script string with no parent, every
        // element name is offered.
        if (!checked(o, "chkArrowELM") || name.empty()) {
            addElementNames(list.items, r, g.elementNames, 0);
        } else if (!declarationIndex(g, name)) {
            const std::string at = GetELM2(r.text, r.caret);
            // Inside a comment or CDATA section, only the comment-free note is added.
            if (at == "!--" || at == "![CDATA[") {
                list.notes << QString::fromUtf8(kCommentFreeNote);
            } else {
                if (r.mode == DocumentMode::Html && checked(o, "chkParentWarning"))
                    list.question = QStringLiteral("定義エラー : 親要素「") + utf8(name) + QStringLiteral("」が検出されましたが、これは「")
                                    + g.caption + QStringLiteral("」では定義されていません。続けますか？");
                list.notes << QStringLiteral("親要素 : ") + utf8(name)
                                  + QStringLiteral(" は定義されていないため、無視して強制的に候補を検出します...");
            }
            addElementNames(list.items, r, g.elementNames, 0);
        } else {
            if (checked(o, "chkWarning"))
                list.notes << QStringLiteral("親要素 : ") + utf8(name) + QStringLiteral(" を検出しました...");
            int excludeFrom = 0;
            if (checked(o, "chkHnCheck"))
                excludeFrom = r.facts->lastHeadingLevel(r.caret) + 2;
            std::vector<std::string> children = allowedChildren(*r.grammar, name, lowerElements(r));
            const std::string lowerName = lowerText(name);
            // tr is added for tables, and addElementNames drops it if the declaration already
            // lists it.
            if (lowerName == "table")
                children.push_back("tr");
            addElementNames(list.items, r, children, excludeFrom);
            if (lowerName == "head")
                addMetaItems(list.items, r);
        }
    } else {
        addTopLevelItems(list.items, r);
    }
    if (list.items.empty() && checked(o, "chkWarning"))
        list.notes << QString::fromUtf8(kNoCandidatesNote);
    return list;
}

CandidateList attributeCandidates(const CompletionRequest &r)
{
    CandidateList list;
    list.kind = CandidateKind::Attribute;
    const std::string element = GetELM2(r.text, r.caret);
    // An end tag, or no tag at all, has no attribute candidates.
    if (element.empty() || element[0] == '/')
        return list;
    if (!declarationIndex(*r.grammar, element)) {
        if (checked(r.options, "chkWarning"))
            list.notes << QStringLiteral("要素 : ") + utf8(element) + QStringLiteral(" は、") + r.grammar->caption
                              + QStringLiteral(" では定義されていません...");
        return list;
    }
    // The tag as far as it is written: it may have no ">" yet.
    std::string tagText = GetOnceTag(r.text, r.caret);
    // When the tag has no ">" yet, the text from its "<" up to the caret is used instead.
    if (tagText.empty())
        if (auto open = GetELM(r.text, r.caret))
            tagText = std::string(r.text.substr(open->position, r.caret - open->position));
    const ParsedTag tag = ParseHTMLMaster(tagText);
    // Attributes already in the tag are skipped case-insensitively. Each name offered is added
    // here too, so a repeated declaration appears once.
    std::unordered_set<std::string> present;
    for (const TagAttribute &a : tag.attributes)
        present.insert(lowerText(a.name));
    const bool lower = lowerAttributes(r);
    const bool xhtml = r.grammar->xhtmlSyntax;
    for (const AttributeTriple &t : attributeTriples(*r.grammar, element)) {
        if (t.name.empty() || present.contains(lowerText(t.name)))
            continue;
        const std::string name = caseOf(t.name, lower);
        const bool required = t.defaultValue == "#REQUIRED";
        const bool fixed = t.defaultValue.starts_with("#FIXED");
        const bool singleQuoted = t.defaultValue.starts_with('\'');
        Candidate c;
        // ★ marks #REQUIRED. ☆ marks a #FIXED default or one starting with a single quote.
        c.caption = required ? name + " ★" : fixed || singleQuoted ? name + " ☆" : name;
        // A type that is just the attribute's own name, such as "(checked)" for checked, is
        // written checked="checked" under XHTML and bare otherwise.
        if (lowerText(t.type) == "(" + lowerText(t.name) + ")") {
            c.text = xhtml ? name + "=\"" + name + "\"" : name;
        } else if (fixed || singleQuoted) {
            // After "#FIXED" one leading "-" is dropped, then one pair of matching quotes, so
            // "#FIXED-'ltr'" gives ltr.
            std::string value = fixed ? t.defaultValue.substr(6) : t.defaultValue;
            if (value.starts_with('-'))
                value.erase(0, 1);
            if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            c.text = name + "=\"" + value + "\"";
            c.literal = true;   // a declared value, not a template
        } else {
            c.text = name + "=\"|\"";
        }
        present.insert(lowerText(t.name));
        list.items.push_back(std::move(c));
    }
    if (list.items.empty() && checked(r.options, "chkWarning"))
        list.notes << QString::fromUtf8(kNoCandidatesNote);
    return list;
}

std::string currentAttributeAt(std::string_view text, std::size_t caret)
{
    caret = std::min(caret, text.size());
    std::size_t eq = caret;
    // Scans left to the nearest "=", without stopping at quotes or tags. With no "=" before the
    // caret the result is empty.
    while (eq > 0 && text[eq - 1] != '=')
        --eq;
    if (eq == 0)
        return {};
    std::size_t end = eq - 1;   // the "=" itself
    // Blanks before the "=" are skipped, so "width = " gives "width".
    while (end > 0 && text[end - 1] == ' ')
        --end;
    std::size_t start = end;
    while (start > 0) {
        const char c = text[start - 1];
        if (c == '\0' || c == ' ' || c == '<' || c == '\t' || c == '\r' || c == '\n')
            break;
        --start;
    }
    std::string name(text.substr(start, end - start));
    // A name still carrying its required mark from a caption reads as the bare name.
    if (name.ends_with(" ★"))
        name.resize(name.size() - std::string_view(" ★").size());
    return lowerText(name);
}

std::vector<Candidate> languageCandidates()
{
    return {{"ja", "日本語", true},     {"zh", "中国語", true},     {"en", "英語", true},      {"de", "ドイツ語", true},
            {"fr", "フランス語", true}, {"it", "イタリア語", true}, {"ru", "ロシア語", true}};
}

std::vector<Candidate> charsetCandidates()
{
    std::vector<Candidate> out;
    for (const char *name : {"Shift_JIS", "iso-2022-jp", "EUC-JP", "UTF-8", "UTF-16", "ISO-10646-UCS-2", "ISO-10646-UCS-4"})
        out.push_back({name, name, true});
    return out;
}

std::vector<Candidate> javaScriptCandidates(const std::vector<std::string> &texts)
{
    std::vector<Candidate> out;
    auto jsWordByte = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    };
    auto jsNameByte = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == '.' || c == ':';
    };
    for (const std::string &s : texts) {
        std::size_t i = 0;
        // "function" matches in any case, but not after a word byte, so "myfunction" is skipped.
        while (i + 8 <= s.size()) {
            if (lowerText(std::string_view(s).substr(i, 8)) != "function" || (i > 0 && jsWordByte(s[i - 1]))) {
                ++i;
                continue;
            }
            std::size_t k = i + 8;
            std::size_t blanks = k;
            while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\r' || s[k] == '\n'))
                ++k;
            std::size_t nameStart = k;
            while (k < s.size() && jsNameByte(s[k]))
                ++k;
            // A name must follow at least one blank, so "function(" and "functional" are passed
            // over.
            if (k == nameStart || blanks == nameStart) {
                i += 8;
                continue;
            }
            const std::string name = s.substr(nameStart, k - nameStart);
            while (k < s.size() && (s[k] == ' ' || s[k] == '\t'))
                ++k;
            std::string params;
            // Parameters run to the first ")"; if there is none, the rest of the text is taken.
            if (k < s.size() && s[k] == '(') {
                const std::size_t close = s.find(')', k);
                const std::size_t stop = close == std::string::npos ? s.size() : close;
                params = s.substr(k + 1, stop - k - 1);
                k = close == std::string::npos ? s.size() : close + 1;
            }
            std::string trimmed = params;
            trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
            // "function go(a, b) {...}" gives the caption "go(|)" and the text "*go(a, b)".
            // Parameters that are only blanks give "go()".
            out.push_back({name + (trimmed.empty() ? "()" : "(|)"), "*" + name + "(" + params + ")", false});
            // The body in braces is skipped.
            std::size_t open = s.find_first_not_of(" \t\r\n", k);
            // Braces are counted until depth returns to zero. Scanning resumes at the closing "}",
            // or at the end if the body never closes.
            if (open != std::string::npos && s[open] == '{') {
                int depth = 0;
                for (k = open; k < s.size(); ++k) {
                    depth += s[k] == '{' ? 1 : s[k] == '}' ? -1 : 0;
                    if (depth == 0)
                        break;
                }
            }
            i = k;
        }
    }
    return out;
}

CandidateList valueCandidates(const CompletionRequest &r)
{
    CandidateList list;
    list.kind = CandidateKind::Value;
    const CompletionOptions &o = r.options;
    const std::string attribute = currentAttributeAt(r.text, r.caret);
    list.currentAttribute = attribute;
    // currentAttribute is already set, so it is reported even when the list stays empty.
    if (attribute.empty() || !IsAttrVMode(r.text, r.caret, r.mode, true))
        return list;
    const std::string element = GetELM2(r.text, r.caret);
    auto &items = list.items;

    for (const AttributeTriple &t : attributeTriples(*r.grammar, element)) {
        if (lowerText(t.name) != attribute)
            continue;
        // Only an enumerated type with a "|" is split. "(a | b)" gives a and b with blanks
        // trimmed, and just the first matching declaration is used.
        if (t.type.size() > 2 && t.type.front() == '(' && t.type.back() == ')' && t.type.find('|') != std::string::npos) {
            std::string_view values = std::string_view(t.type).substr(1, t.type.size() - 2);
            std::size_t from = 0;
            for (std::size_t bar = 0; bar != std::string_view::npos; from = bar + 1) {
                bar = values.find('|', from);
                std::string v(values.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
                v.erase(0, v.find_first_not_of(' '));
                v.erase(v.find_last_not_of(' ') + 1);
                if (!v.empty())
                    items.push_back({v, v, true});
            }
        }
        break;
    }
    const bool classOrId = attribute == "class" || attribute == "id";
    // Values already used in the document are added, except for class and id when those come from
    // style sheets.
    if (checked(o, "chkAutoInDoc") && !(classOrId && checked(o, "chkAutoCSS")))
        for (const std::string &v : r.facts->attributeValues(attribute))
            items.push_back({v, v, true});
    if (classOrId && checked(o, "chkAutoCSS")) {
        std::vector<std::string> sheets = r.facts->embeddedStyleSheets();
        if (checked(o, "chkAutoCSS2"))
            for (std::string &linked : r.facts->linkedStyleSheets())
                sheets.push_back(std::move(linked));
        const std::string lowerElement = lowerText(element);
        for (const std::string &sheet : sheets) {
            auto parsed = ParseStyleSheet(sheet);
            const auto *rules = std::get_if<std::vector<StyleRule>>(&parsed);
            if (!rules)
                continue;   // a sheet being typed in is left out until it reads
            for (const StyleRule &rule : *rules)
                for (const std::string &selector : splitSelectorGroup(rule.selector)) {
                    const SelectorSubject s = selectorSubject(selector);
                    // For element p, "p.note" and ".note" both give note, but "div.note" does not.
                    // The inserted text is the rule's declarations.
                    if (!(s.element.empty() || s.element == "*" || lowerText(s.element) == lowerElement))
                        continue;
                    const std::string &name = attribute == "class" ? s.className : s.id;
                    if (!name.empty())
                        items.push_back({name, rule.declarations, true});
                }
        }
        list.insertCaption = true;
    }
    // href="#top" gives top, inserted as "*top" for id. A lone "#" is skipped.
    if (attribute == "id" || attribute == "name")
        for (const std::string &href : r.facts->attributeValues("href"))
            if (href.size() > 1 && href[0] == '#') {
                const std::string anchor = href.substr(1);
                items.push_back({anchor, attribute == "id" ? "*" + anchor : anchor, true});
            }
    if (attribute == "lang" || attribute == "hreflang" || (r.grammar->xhtmlSyntax && attribute == "xml:lang")) {
        // Assignment replaces everything gathered before this point with the language list.
        items = languageCandidates();
        list.insertCaption = true;
    }
    if (attribute.find("datetime") != std::string::npos) {
        // The time itself is what goes in, so this list inserts its second column.
        const QString time = formatDate(QString::fromUtf8(kCurrentTimeFormat), o.now);
        // The list becomes just the current time, and its time column is what gets inserted.
        items = {{kCurrentTimeCaption, time.toStdString(), true}};
        list.insertCaption = false;
    }
    if (attribute == "charset")
        for (Candidate &c : charsetCandidates())
            items.push_back(std::move(c));
    if (attribute.starts_with("on")) {
        for (Candidate &c : javaScriptCandidates(r.facts->scriptTexts()))
            items.push_back(std::move(c));
        list.insertCaption = true;
    }
    // Runs last, so the first of each repeated caption wins.
    lskouhoTriming(items);
    return list;
}

CandidateList scriptNameCandidates(const CompletionRequest &r, char sigil, const QStringList &regExps)
{
    CandidateList list;
    list.kind = CandidateKind::ScriptName;
    const ScriptDialect dialect = r.mode == DocumentMode::Php ? ScriptDialect::Php : ScriptDialect::Perl;
    // "~" is completed only in Perl, right after "=~". The regular-expression list keeps its given
    // order, starts with a blank entry and skips trimming.
    if (sigil == '~') {
        if (dialect != ScriptDialect::Perl || r.caret < 2 || r.text.substr(r.caret - 2, 2) != "=~")
            return list;
        list.kind = CandidateKind::RegExp;
        list.sorted = false;
        list.blankFirst = true;
        for (const QString &e : regExps)
            list.items.push_back({e.toStdString(), e.toStdString(), true});
        return list;
    }
    // "&" lists Perl subroutines. Any other sigil asks the facts for names of that sigil at the
    // caret, in the current dialect.
    std::vector<std::string> names =
        sigil == '&' ? r.facts->perlSubs() : r.facts->sigilNames(sigil, r.caret, dialect);
    for (std::string &n : names)
        list.items.push_back({n, n, true});
    lskouhoTriming(list.items);
    return list;
}

// The comparison is case-sensitive, and the first item of each caption is kept. erase_if leaves
// the others in their order.
void lskouhoTriming(std::vector<Candidate> &items)
{
    std::unordered_set<std::string> seen;
    std::erase_if(items, [&](const Candidate &c) { return !seen.insert(c.caption).second; });
}

} // namespace quillon
