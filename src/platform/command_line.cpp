#include "platform/command_line.h"

#include <QDir>

namespace quillon {

QString absoluteArgument(const QString &arg, const QString &currentFolder)
{
    if (arg.startsWith(u'/'))
        return QDir::cleanPath(arg);
    QString folder = currentFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QDir::cleanPath(folder + arg);
}

QStringList commandLineFiles(const QStringList &args, const QString &currentFolder)
{
    QStringList files;
    if (args.size() > MaxCommandLineFiles)
        return files;
    for (const QString &arg : args)
        files << absoluteArgument(arg, currentFolder);
    return files;
}

bool splitCommandTemplate(const QString &text, QStringList *args, QString *error)
{
    enum class Quote { None, Single, Double };
    QStringList out;
    QString current;
    bool inArgument = false; // "" is an argument of its own, so track presence, not length
    Quote quote = Quote::None;

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == u'\'')
                quote = Quote::None;
            else
                current += c;
            break;
        case Quote::Double:
            if (c == u'"') {
                quote = Quote::None;
            } else if (c == u'\\' && i + 1 < text.size()
                       && (text.at(i + 1) == u'"' || text.at(i + 1) == u'\\')) {
                current += text.at(++i);
            } else {
                current += c;
            }
            break;
        case Quote::None:
            if (c.isSpace()) {
                if (inArgument)
                    out << current;
                current.clear();
                inArgument = false;
            } else if (c == u'\'' || c == u'"') {
                quote = c == u'\'' ? Quote::Single : Quote::Double;
                inArgument = true;
            } else if (c == u'\\') {
                if (i + 1 >= text.size()) {
                    if (error)
                        *error = QStringLiteral("trailing backslash");
                    return false;
                }
                current += text.at(++i);
                inArgument = true;
            } else {
                current += c;
                inArgument = true;
            }
            break;
        }
    }
    if (quote != Quote::None) {
        if (error)
            *error = QStringLiteral("unterminated quote");
        return false;
    }
    if (inArgument)
        out << current;
    *args = out;
    return true;
}

QStringList substitutePlaceholders(const QStringList &args, const QHash<QString, QString> &values)
{
    QStringList out;
    out.reserve(args.size());
    for (const QString &arg : args) {
        QString result;
        qsizetype i = 0;
        while (i < arg.size()) {
            qsizetype bestLength = 0;
            const QString *bestValue = nullptr;
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                const QString &key = it.key();
                if (key.size() > bestLength && QStringView(arg).sliced(i).startsWith(key)) {
                    bestLength = key.size();
                    bestValue = &it.value();
                }
            }
            if (bestValue) {
                result += *bestValue;
                i += bestLength;
            } else {
                result += arg.at(i++);
            }
        }
        out << result;
    }
    return out;
}

bool expandCommandTemplate(const QString &text, const QHash<QString, QString> &values,
                           QStringList *args, QString *error)
{
    QStringList split;
    if (!splitCommandTemplate(text, &split, error))
        return false;
    *args = substitutePlaceholders(split, values);
    return true;
}

} // namespace quillon
