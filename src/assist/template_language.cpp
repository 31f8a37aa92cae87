#include "template_language.h"

namespace quillon {

namespace {

// Inside the expansion a literal that must not take part in the field and split steps is a
// two-byte mark: 0x01 and a letter. A 0x01 of the template itself is doubled.
constexpr char kMark = char(0x01);
constexpr char kBackslash = char(0xFF);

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
    for (char c : value.toUtf8()) {
        if (c == '\\')
            out += kBackslash;
        else if (c == '|' || c == '&' || c == '*' || c == '/' || c == kMark)
            out += mark(c);
        else
            out += c;
    }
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
            out += unmark(text[++i]);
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
    ExpandedTemplate result;
    qsizetype bar = expanded.indexOf('|');
    result.split = bar >= 0;
    result.before = restore(result.split ? expanded.left(bar) : expanded, false);
    result.after = result.split ? restore(expanded.mid(bar + 1), false) : QByteArray();
    return result;
}

} // namespace quillon
