#include "files/cabinet.h"

namespace quillon {

QByteArray SerializeCabinet(const QList<CabinetEntry> &entries)
{
    QByteArray out;
    for (int i = 0; i < entries.size(); ++i) {
        const CabinetEntry &e = entries.at(i);
        if (i > 0)
            out += "\r\n";
        out += '[' + QByteArray::number(i) + "]\r\n";
        out += "FileName=" + e.fileName.toUtf8() + "\r\n";
        out += "SelStart=" + QByteArray::number(e.selStart) + "\r\n";
        out += "SeLLength=" + QByteArray::number(e.selLength) + "\r\n";
        out += "TopRow=" + QByteArray::number(e.topRow) + "\r\n";
        out += "TopCol=" + QByteArray::number(e.topCol) + "\r\n";
        for (int k = 0; k < 10; ++k)
            if (e.marks[k] >= 0)
                out += "Mark" + QByteArray::number(k) + '=' + QByteArray::number(e.marks[k]) + "\r\n";
    }
    return out;
}

QList<CabinetEntry> ParseCabinet(QByteArrayView bytes)
{
    const IniFile ini = IniFile::parse(bytes);
    QList<CabinetEntry> entries;
    for (int i = 0;; ++i) {
        const QByteArray section = QByteArray::number(i);
        if (!ini.hasSection(section))
            break;
        auto number = [&](const char *key) { return ini.value(section, key, "0").trimmed().toLongLong(); };
        CabinetEntry e;
        e.fileName = QString::fromUtf8(ini.value(section, "FileName", ""));
        e.selStart = qMax<qint64>(0, number("SelStart"));
        e.selLength = qMax<qint64>(0, number("SelLength"));
        e.topRow = int(qMax<qint64>(0, number("TopRow")));
        e.topCol = int(qMax<qint64>(0, number("TopCol")));
        for (int k = 0; k < 10; ++k) {
            const QByteArray key = "Mark" + QByteArray::number(k);
            bool ok = false;
            const int row = ini.value(section, key, "").trimmed().toInt(&ok);
            if (ok && row >= 0)
                e.marks[k] = row;
        }
        entries.append(e);
    }
    return entries;
}

qint64 SnapToCharacter(const QByteArray &text, qint64 offset)
{
    qint64 p = qBound<qint64>(0, offset, text.size());
    while (p > 0 && p < text.size() && (uchar(text.at(p)) & 0xC0) == 0x80)
        --p;
    if (p > 0 && p < text.size() && text.at(p) == '\n' && text.at(p - 1) == '\r')
        --p;
    return p;
}

} // namespace quillon
