/*
 * Turns a menu action name such as actB or actp_align_center into the edit that inserts its
 * element. elementAction strips the "act" prefix and then tries three things in order: a user
 * template for the replaceable elements, the address block, and finally a start and end tag built
 * from the name. The grammar decides whether the element is empty. The indent list in the context
 * chooses between a plain pair, a pair with line-break codes, or, when there is a selection,
 * blockAroundLines rewriting the selected lines.
 */
#include "element_actions.h"

#include "dtd_queries.h"
#include "dtd_settings.h"
#include "indentation.h"
#include "template_language.h"

#include <QList>
#include <QRegularExpression>

namespace quillon {

namespace {

// A name with two underscores encodes element, attribute and value, as in actdiv_align_left; the
// other names give the element alone.
constexpr const char *kElementActions[] = {
    "actADDRESS", "actB",        "actI",          "actU",          "actS",          "actBR",
    "actTT",      "actSUP",      "actSUB",        "actEM",         "actSTRONG",     "actINS",
    "actDEL",     "actBIG",      "actSMALL",      "actPRE",        "actQ",          "actBLOCKQUOTE",
    "actdiv_align_left", "actdiv_align_center", "actdiv_align_right", "actP", "actp_align_left",
    "actp_align_center", "actp_align_right", "actCAPTION", "actH1", "actH2", "actH3", "actH4",
    "actH5",      "actH6",       "actNOBR",       "actWBR",        "actDIV",        "actSPAN",
    "actDFN",     "actVAR",      "actKBD",        "actSAMP",       "actCODE",       "actCITE",
};

// Elements whose use the grammar settings may replace by a template.
constexpr const char *kReplaceable[] = {"b", "i", "u", "s", "big", "small", "tt", "nobr", "pre"};

QByteArray inTagCase(QByteArrayView tag, bool lower)
{
    return lower ? tag.toByteArray().toLower() : tag.toByteArray();
}

// Literal text for InsTag: its backslashes cannot start a code.
QByteArray literalInsertion(QByteArray text)
{
    text.replace('\\', kBackslash);
    return text;
}

// The selected lines indented one step between a start and an end tag on lines of their own.
TextEdit blockAroundLines(const EditView &view, const QByteArray &startTag, const QByteArray &endTag, QByteArrayView step)
{
    const QByteArrayView text = view.text;
    // The start and end tags take the indent of the line where the selection starts, and SetIndent
    // adds one step to the lines between them.
    const QByteArray indent = GetPresentIndent(text, view.selectionStart);
    const bool endsWithBreak = text.sliced(view.selectionStart, view.selectionLength).endsWith('\n');
    qsizetype end = view.selectionEnd();
    // A selection ending in a line break already covers whole lines. Otherwise it is widened to
    // the next CRLF, or to the end of the text, so its last line is never split.
    if (!endsWithBreak) {
        const qsizetype lineEnd = text.indexOf("\r\n", end);
        end = lineEnd < 0 ? text.size() : lineEnd;
    }
    const TextEdit indented = SetIndent(text, {view.selectionStart, end - view.selectionStart}, step);
    QByteArray block = indent + startTag + "\r\n" + indented.text;
    // For example, a whole-line selection "a\r\n" at column 0 becomes the start tag, CRLF, the
    // indented line, then the end tag with its own CRLF. A partial selection puts the break before
    // the end tag instead.
    if (endsWithBreak)
        block += indent + endTag + "\r\n";
    else
        block += "\r\n" + indent + endTag;
    // The edit replaces the range that SetIndent reports and selects the whole new block.
    return TextEdit{indented.start, indented.length, block, {indented.start, block.size()}};
}

} // namespace

std::span<const char *const> elementActionNames()
{
    return kElementActions;
}

TagCommandResult elementAction(QByteArrayView actionName, const EditView &view, const ElementActionContext &context)
{
    // Only names with the act prefix are handled; anything else yields an empty result.
    if (!actionName.startsWith("act"))
        return {};
    const QByteArray name = actionName.sliced(3).toByteArray();
    const QByteArray lower = name.toLower();
    // XHTML syntax forces lower-case tags whatever the user's setting.
    const bool lowerTags = context.elementLower || context.grammar.xhtmlSyntax;

    for (const char *letters : kReplaceable) {
        // For example, actB with chkb checked inserts the txtb template, or its built-in default,
        // instead of a tag.
        if (lower == letters && context.dtd.checked(("chk" + lower).constData()))
            return InsertPair{InsertPair::Via::ShortCut,
                              context.dtd.replacementTemplate(QString::fromLatin1(lower)).toUtf8(), {}, {}};
    }

    if (lower == "address") {
        // The address is the user's own text: neither its case nor its backslashes change.
        QString address = context.addressText;
        // Every line-break form in the address is turned into CRLF before insertion.
        address.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
        return InsertPair{InsertPair::Via::Tag,
                          inTagCase("<ADDRESS>", lowerTags) + "\\n\\d\\i" + literalInsertion(address.toUtf8()),
                          "\\n\\d" + inTagCase("</ADDRESS>", lowerTags), {}};
    }

    QByteArray element = name.toUpper();
    QByteArray before;
    const QList<QByteArray> parts = name.split('_');
    // For example, actp_align_center gives <P ALIGN="center">, or <P STYLE="text-align: center;">
    // when chkAlign is checked. The value keeps its own case.
    if (parts.size() == 3) {
        element = parts[0].toUpper();
        QByteArray attribute = parts[1].toUpper();
        QByteArray value = parts[2];
        if (context.dtd.checked("chkAlign") && attribute == "ALIGN") {
            attribute = "STYLE";
            value = "text-align: " + value + ";";
        }
        before = "<" + element + " " + attribute + "=\"" + value + "\">";
    } else {
        before = "<" + element + ">";
    }
    const QByteArray elementLower = element.toLower();
    // The grammar is asked with the lower-cased name. An empty element gets no end tag and, under
    // XHTML syntax, the self-closing form.
    const bool empty = IsEmptytag(context.grammar, std::string("<") + elementLower.constData());
    QByteArray after = "</" + element + ">";
    if (empty) {
        before = context.grammar.xhtmlSyntax ? "<" + element + " />" : "<" + element + ">";
        after.clear();
    }

    // The name is bracketed by "|" so that, for example, P does not match inside the entry for
    // PRE.
    if (!context.indentElements.contains(QByteArray("|" + elementLower + "|")))
        return InsertPair{InsertPair::Via::Tag2, before, after, {}};
    if (empty)
        return InsertPair{InsertPair::Via::Tag2, before + "\\n\\d", after, {}};
    // Here inTagCase sets the case of both tags before they are written into the block.
    if (view.hasSelection())
        return blockAroundLines(view, inTagCase(before, lowerTags), inTagCase(after, lowerTags),
                                GetHTMLIndent(context.dtd.indentWidth()));
    return InsertPair{InsertPair::Via::Tag2, before + "\\n\\i\\d", "\\n\\d" + after, {}};
}

} // namespace quillon
