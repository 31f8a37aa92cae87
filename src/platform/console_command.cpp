#include "platform/console_command.h"

#include <QByteArray>

namespace quillon {

QString keptCommandAnswer(const QString &answer, int maxBytes)
{
    QByteArray bytes = answer.toUtf8();
    if (bytes.size() <= maxBytes)
        return answer;
    qsizetype cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return QString::fromUtf8(bytes);
}

QStringList consoleArguments(const QStringList &command)
{
    QStringList args{QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("\"$@\"; exec \"${SHELL:-sh}\""), QStringLiteral("sh")};
    args += command;
    return args;
}

} // namespace quillon
