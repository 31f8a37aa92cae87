/*
 * Keeps an INI file as its original lines, so that writing it back alters only what was set. parse
 * splits the bytes into sections, each with its header text and lines, and marks the key lines.
 * Lookups compare section and key names case-insensitively for ASCII and take the first match over
 * all sections of that name. setValue edits a line in place or inserts one and flags it changed;
 * serialize rebuilds only flagged lines and copies all others verbatim. The file helpers read,
 * change and rewrite whole files.
 */
#include "settings/ini_file.h"

#include "settings/data_file.h"

namespace quillon {

namespace {

char asciiLower(char c)
{
    // Only ASCII letters fold, so bytes of UTF-8 or CP932 characters compare exactly.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Strips only spaces and tabs; a CR or other whitespace stays.
QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

QByteArray withoutLineBreaks(QByteArrayView value)
{
    // A value without line breaks is copied unchanged; otherwise each CR LF, CR or LF becomes
    // 0xFF, so the value stays on one line.
    if (!value.contains('\r') && !value.contains('\n'))
        return value.toByteArray();
    return lineBreaksToFieldSep(value);
}

} // namespace

bool IniFile::namesEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

IniFile IniFile::parse(QByteArrayView bytes)
{
    IniFile ini;
    for (const QByteArray &raw : splitLines(bytes)) {
        const QByteArrayView t = trimmed(raw);
        // Any trimmed line bracketed at both ends is a header, even "[]", which gives an empty
        // name. The untrimmed line is kept so the header is written back byte for byte.
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            Section s;
            s.name = trimmed(t.sliced(1, t.size() - 2)).toByteArray();
            s.header = raw;
            s.hasHeader = true;
            ini.m_sections.append(std::move(s));
            continue;
        }
        if (ini.m_sections.isEmpty())
            ini.m_sections.append(Section{}); // lines before the first header
        Line line;
        line.raw = raw;
        Section &cur = ini.m_sections.last();
        const qsizetype eq = raw.indexOf('=');
        // A key line needs a header above it, an '=' after the first byte and no leading ';'. The
        // key is trimmed but the value keeps its spaces, so "a = b" gives key "a" and value " b".
        if (cur.hasHeader && eq > 0 && !t.startsWith(';')) {
            const QByteArrayView key = trimmed(QByteArrayView(raw).first(eq));
            if (!key.isEmpty()) {
                line.isKey = true;
                line.key = key.toByteArray();
                line.value = raw.mid(eq + 1);
            }
        }
        // Every line, key or not, is kept in order so that serialize can reproduce it.
        cur.lines.append(std::move(line));
    }
    return ini;
}

QByteArray IniFile::serialize() const
{
    QByteArray out;
    for (const Section &s : m_sections) {
        if (s.hasHeader) {
            out += s.header;
            out += "\r\n";
        }
        for (const Line &l : s.lines) {
            // Unchanged lines are written from raw with their original spacing, while changed ones
            // are rebuilt as key=value without spaces. Each line ends with CR LF whatever the
            // input used.
            if (l.changed) {
                out += l.key;
                out += '=';
                out += l.value;
            } else {
                out += l.raw;
            }
            out += "\r\n";
        }
    }
    return out;
}

const IniFile::Line *IniFile::findLine(QByteArrayView section, QByteArrayView key) const
{
    for (const Section &s : m_sections) {
        if (!s.hasHeader || !namesEqual(s.name, section))
            continue;
        for (const Line &l : s.lines) {
            if (l.isKey && namesEqual(l.key, key))
                return &l;
        }
    }
    return nullptr;
}

IniFile::Line *IniFile::findLine(QByteArrayView section, QByteArrayView key)
{
    return const_cast<Line *>(std::as_const(*this).findLine(section, key));
}

bool IniFile::hasSection(QByteArrayView section) const
{
    for (const Section &s : m_sections) {
        if (s.hasHeader && namesEqual(s.name, section))
            return true;
    }
    return false;
}

bool IniFile::hasKey(QByteArrayView section, QByteArrayView key) const
{
    return findLine(section, key) != nullptr;
}

std::optional<QByteArray> IniFile::value(QByteArrayView section, QByteArrayView key) const
{
    if (const Line *l = findLine(section, key))
        return l->value;
    return std::nullopt;
}

QByteArray IniFile::value(QByteArrayView section, QByteArrayView key, QByteArrayView fallback) const
{
    if (const Line *l = findLine(section, key))
        return l->value;
    return fallback.toByteArray();
}

void IniFile::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    Q_ASSERT(!key.contains('=') && !key.contains('\r') && !key.contains('\n'));
    Q_ASSERT(!section.contains(']') && !section.contains('\r') && !section.contains('\n'));
    // Line breaks become 0xFF before the comparison, so setting an equal value leaves the line
    // unflagged and it is written back untouched.
    const QByteArray v = withoutLineBreaks(value);
    if (Line *l = findLine(section, key)) {
        if (l->value != v) {
            l->value = v;
            l->changed = true;
        }
        return;
    }
    Line line;
    line.key = key.toByteArray();
    line.value = v;
    line.isKey = true;
    line.changed = true;
    // The new key goes into the first section of that name; if there is none, a new section is
    // appended at the end of the file.
    for (Section &s : m_sections) {
        if (s.hasHeader && namesEqual(s.name, section)) {
            // After the section's last key, so trailing blank lines stay between sections.
            qsizetype at = s.lines.size();
            while (at > 0 && !s.lines[at - 1].isKey && trimmed(s.lines[at - 1].raw).isEmpty())
                --at;
            s.lines.insert(at, std::move(line));
            return;
        }
    }
    Section s;
    s.name = section.toByteArray();
    s.header = '[' + s.name + ']';
    s.hasHeader = true;
    s.lines.append(std::move(line));
    m_sections.append(std::move(s));
}

bool IniFile::removeKey(QByteArrayView section, QByteArrayView key)
{
    bool removed = false;
    for (Section &s : m_sections) {
        if (!s.hasHeader || !namesEqual(s.name, section))
            continue;
        // Removes the key from every section of that name, duplicates included.
        removed |= s.lines.removeIf([&](const Line &l) { return l.isKey && namesEqual(l.key, key); }) > 0;
    }
    return removed;
}

bool IniFile::removeSection(QByteArrayView section)
{
    // Removes each section of that name along with its comments and blank lines.
    return m_sections.removeIf([&](const Section &s) { return s.hasHeader && namesEqual(s.name, section); }) > 0;
}

void IniFile::clearSection(QByteArrayView section)
{
    for (Section &s : m_sections) {
        if (s.hasHeader && namesEqual(s.name, section))
            s.lines.removeIf([](const Line &l) { return l.isKey; });
    }
}

QList<QByteArray> IniFile::sections() const
{
    QList<QByteArray> names;
    for (const Section &s : m_sections) {
        if (!s.hasHeader)
            continue;
        bool seen = false;
        // Each name is listed once, in first-seen order, with the spelling of its first
        // occurrence.
        for (const QByteArray &n : names)
            seen = seen || namesEqual(n, s.name);
        if (!seen)
            names.append(s.name);
    }
    return names;
}

QList<QByteArray> IniFile::keys(QByteArrayView section) const
{
    QList<QByteArray> names;
    for (const Section &s : m_sections) {
        if (!s.hasHeader || !namesEqual(s.name, section))
            continue;
        for (const Line &l : s.lines) {
            if (!l.isKey)
                continue;
            bool seen = false;
            for (const QByteArray &n : names)
                seen = seen || namesEqual(n, l.key);
            if (!seen)
                names.append(l.key);
        }
    }
    return names;
}

std::optional<IniFile> readIniFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readDataFile(path, error);
    if (!bytes)
        return std::nullopt;
    // A missing file reads as empty bytes, which parse to an IniFile with no sections.
    return IniFile::parse(*bytes);
}

IoResult writeIniFile(const QString &path, const IniFile &ini)
{
    return writeDataFile(path, ini.serialize());
}

// The change is applied to the file's content as read right now rather than to an earlier copy; if
// the read fails, the error is returned and nothing is written.
IoResult updateIniFile(const QString &path, const std::function<void(IniFile &)> &change)
{
    QString error;
    std::optional<IniFile> ini = readIniFile(path, &error);
    if (!ini)
        return IoResult::failure(error);
    change(*ini);
    return writeIniFile(path, *ini);
}

} // namespace quillon
