#include "files/dialog_filter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quillon {

QString SetDialogFilter(const FileTypeRules &r)
{
    const QString all = r.txtHTMLExt + r.txtCSSExt + r.txtPerlExt + r.txtPHPExt + r.txtXMLExt;
    QString f = QStringLiteral("ﾃｷｽﾄﾍﾞｰｽﾌｧｲﾙ(") + r.txtTextExt + u' ' + all + QStringLiteral(")|") + r.txtTextExt + all;
    auto piece = [&f](const QString &label, const QString &extensions) {
        f += u'|' + label + u'(' + extensions + QStringLiteral(")|") + extensions;
    };
    piece(QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ"), r.txtTextExt);
    piece(QStringLiteral("HTMLﾌｧｲﾙ"), r.txtHTMLExt);
    piece(QStringLiteral("CSSﾌｧｲﾙ"), r.txtCSSExt);
    piece(QStringLiteral("XMLﾌｧｲﾙ"), r.txtXMLExt);
    piece(QStringLiteral("Perlﾌｧｲﾙ"), r.txtPerlExt);
    piece(QStringLiteral("PHPﾌｧｲﾙ"), r.txtPHPExt);
    for (const auto &[name, extensions] : r.languages)
        piece(name + QStringLiteral("ﾌｧｲﾙ"), extensions);
    f += QStringLiteral("|ｵｰﾙﾌｧｲﾙ（*.*）|*.*");
    return f;
}

QString CaseInsensitivePattern(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString out;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower(), upper = c.toUpper();
        if (lower != upper)
            out += u'[' + QString(lower) + QString(upper) + u']';
        else
            out += c;
    }
    return out;
}

QStringList QtDialogFilters(const QString &internalFilter)
{
    const QStringList parts = internalFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
            if (!patterns.contains(CaseInsensitivePattern(p)))
                patterns.append(CaseInsensitivePattern(p));
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

QString ExtensionKey(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    return u'*' + extension.toLower() + u';';
}

bool CanOpenFile(const QString &path, const QString &dialogFilter, const QString &pictureFilter)
{
    const QString key = ExtensionKey(path);
    return dialogFilter.toLower().contains(key) || pictureFilter.toLower().contains(key);
}

} // namespace quillon
