#include "template_language.h"

#include "platform/tag_builder.h"

#include <algorithm>

namespace quillon {

namespace {

// Inside the expansion a literal that must not take part in the field and split steps is a
// two-byte mark: 0x01 and a letter. A 0x01 of the template itself is doubled. A value from
// outside stands between the marks "0x01 {" and "0x01 }", so that the markup of the template
// around it can be told apart from the value's own bytes.
constexpr char kMark = char(0x01);
constexpr char kValueStart = '{';
constexpr char kValueEnd = '}';

QByteArray mark(char c)
{
    char letter = kMark;
    switch (c) {
    case '|':
        letter = 'b';
        break;
    case '&':
        letter = 'a';
        break;
    case '*':
        letter = 's';
        break;
    case '/':
        letter = 'l';
        break;
    default:
        break;
    }
    QByteArray out(2, kMark);
    out[1] = letter;
    return out;
}

char unmark(char letter)
{
    switch (letter) {
    case 'b':
        return '|';
    case 'a':
        return '&';
    case 's':
        return '*';
    case 'l':
        return '/';
    default:
        return kMark;
    }
}

// A value from outside: every byte that means something to the later steps becomes a literal.
QByteArray protect(const QString &value)
{
    QByteArray out;
    out += kMark;
    out += kValueStart;
    for (char c : value.toUtf8()) {
        if (c == '\\')
            out += kBackslash;
        else if (c == '|' || c == '&' || c == '*' || c == '/' || c == kMark)
            out += mark(c);
        else
            out += c;
    }
    out += kMark;
    out += kValueEnd;
    return out;
}

// Marks back to their characters; with `backslashes`, 0xFF too (for what the user sees).
QByteArray restore(QByteArrayView text, bool backslashes)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == kMark && i + 1 < text.size()) {
            char letter = text[++i];
            if (letter != kValueStart && letter != kValueEnd)
                out += unmark(letter);
        } else if (c == kBackslash && backslashes) {
            out += '\\';
        } else {
            out += c;
        }
    }
    return out;
}

QString shown(QByteArrayView text)
{
    return QString::fromUtf8(restore(text, true));
}

QByteArray expandCodes(QByteArrayView text, TemplateSources &sources)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == kMark) {
            out += mark(kMark);
            continue;
        }
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char code = text[++i];
        switch (code) {
        case 'n':
            out += "\r\n";
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += kBackslash;
            break;
        case '|':
        case '&':
        case '*':
        case '/':
            out += mark(code);
            break;
        case 'm':
            out += protect(sources.charsetName());
            break;
        case 'v':
            out += protect(sources.typeCaption());
            break;
        case 'Y':
            out += protect(sources.standardDate());
            break;
        case 'y':
            out += protect(sources.dateFromDialog().value_or(QString()));
            break;
        case 'C':
            out += protect(sources.colorFromDialog().value_or(QString()));
            break;
        case 'c':
            out += protect(sources.colorFromPicker());
            break;
        case 'F':
            out += protect(sources.file(TemplateFile::FullPath).value_or(QString()));
            break;
        case 'f':
            out += protect(sources.file(TemplateFile::Relative).value_or(QString()));
            break;
        case 'p':
            out += protect(sources.file(TemplateFile::Picture).value_or(QString()));
            break;
        default:
            out += '\\';
            out += code;
            break;
        }
    }
    return out;
}

void fillFields(QByteArray &text, TemplateSources &sources)
{
    for (;;) {
        qsizetype open = text.indexOf("/*");
        qsizetype close = text.indexOf("*/");
        if (open < 0 || close < open)
            return;
        if (close < open + 2 && (close = text.indexOf("*/", open + 2)) < 0)
            return;
        const QByteArray field = text.mid(open + 2, close - open - 2);
        QByteArray prompt = field;
        QByteArray defaultValue;
        qsizetype lb = field.indexOf('['), rb = field.indexOf(']');
        if (lb >= 0 && rb > lb) {
            defaultValue = field.mid(lb + 1, rb - lb - 1);
            prompt.remove(lb, rb - lb + 1);
        }
        QString answer = sources.askField(shown(prompt), shown(defaultValue)).value_or(QString());
        // The answer is protected, so it can never be taken for a field itself.
        text.replace("/*" + field + "*/", protect(answer));
    }
}

// A value that lands inside a quoted attribute value of the template is written the way
// attribute values are (a quote of the value cannot end the attribute); elsewhere it stays as
// given. Only the template's own bytes move the markup state; values are skipped over.
void escapeValuesInAttributes(QByteArray &text)
{
    enum class State { Text, Tag, Value, Comment };
    State state = State::Text;
    char quote = 0;
    char lastInTag = 0;   // the last non-blank byte of the template inside the tag
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == kMark && i + 1 < text.size()) {
            if (text[i + 1] != kValueStart) {
                out += c;
                out += text[++i];
                lastInTag = 0;
                continue;
            }
            // A value: find its end mark, stepping over the two-byte marks inside it.
            qsizetype j = i + 2;
            while (j + 1 < text.size() && !(text[j] == kMark && text[j + 1] == kValueEnd))
                j += text[j] == kMark ? 2 : 1;
            QByteArrayView value = QByteArrayView(text).sliced(i + 2, std::min(j, text.size()) - i - 2);
            out += kMark;
            out += kValueStart;
            out += state == State::Value ? TagBuilder::escapedValue(value, quote) : value.toByteArray();
            out += kMark;
            out += kValueEnd;
            i = j + 1;
            lastInTag = 0;
            continue;
        }
        out += c;
        switch (state) {
        case State::Text:
            if (c == '<') {
                state = text.mid(i, 4) == "<!--" ? State::Comment : State::Tag;
                lastInTag = 0;
            }
            break;
        case State::Comment:
            if (c == '>' && i >= 2 && text[i - 1] == '-' && text[i - 2] == '-')
                state = State::Text;
            break;
        case State::Tag:
            if (c == '>') {
                state = State::Text;
            } else if ((c == '"' || c == '\'') && lastInTag == '=') {
                state = State::Value;
                quote = c;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                lastInTag = c;
            }
            break;
        case State::Value:
            if (c == quote) {
                state = State::Tag;
                lastInTag = 0;
            }
            break;
        }
    }
    text = out;
}

} // namespace

QString ExpandedTemplate::note() const
{
    QString text = QStringLiteral("Insert : ") + QString::fromUtf8(QByteArray(before).replace(kBackslash, '\\'));
    if (split)
        text += QStringLiteral(" ... ") + QString::fromUtf8(QByteArray(after).replace(kBackslash, '\\'));
    return text;
}

ExpandedTemplate expandTemplate(QByteArrayView text, TemplateSources &sources)
{
    QByteArray expanded = expandCodes(text, sources);
    fillFields(expanded, sources);
    escapeValuesInAttributes(expanded);
    ExpandedTemplate result;
    qsizetype bar = expanded.indexOf('|');
    result.split = bar >= 0;
    result.before = restore(result.split ? expanded.left(bar) : expanded, false);
    result.after = result.split ? restore(expanded.mid(bar + 1), false) : QByteArray();
    return result;
}

} // namespace quillon
