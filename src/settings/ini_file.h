#pragma once

// The INI layer: every data file of INI form is read and written through IniFile, on bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace quillon {

// In-memory INI document on bytes. Section and key names compare without regard to ASCII case;
// values are kept verbatim (no quoting, escaping or comment stripping); the first occurrence of a
// name wins. Lines split at CR LF, LF or CR and are written with CR LF. Lines the reader does not
// understand, comments and the order of everything are kept, so a read-modify-write changes only
// what was set.
class IniFile {
public:
    static IniFile parse(QByteArrayView bytes);
    QByteArray serialize() const;

    bool isEmpty() const { return m_sections.isEmpty(); }
    bool hasSection(QByteArrayView section) const;
    bool hasKey(QByteArrayView section, QByteArrayView key) const;
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    QByteArray value(QByteArrayView section, QByteArrayView key, QByteArrayView fallback) const;

    // Replaces the first occurrence in place, or appends the key to the section (created at the
    // end when missing). A line break inside the value would split the line, so each CR LF, CR or
    // LF is stored as the byte 0xFF, the data files' line-break marker.
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // Remove every occurrence, so a duplicate further down cannot take over. False when absent.
    bool removeKey(QByteArrayView section, QByteArrayView key);
    bool removeSection(QByteArrayView section);
    // Removes the keys of a section but keeps the section header where it stands.
    void clearSection(QByteArrayView section);

    // Names as spelled at their first occurrence, in file order, each once.
    QList<QByteArray> sections() const;
    QList<QByteArray> keys(QByteArrayView section) const;

    static bool namesEqual(QByteArrayView a, QByteArrayView b);

private:
    struct Line {
        QByteArray raw;      // the line as read; rebuilt from key and value when changed
        QByteArray key;      // empty for lines that are not key=value
        QByteArray value;
        bool isKey = false;
        bool changed = false;
    };
    struct Section {
        QByteArray name;
        QByteArray header;   // raw header line; empty for the lines before the first header
        bool hasHeader = false;
        QList<Line> lines;
    };

    Line *findLine(QByteArrayView section, QByteArrayView key);
    const Line *findLine(QByteArrayView section, QByteArrayView key) const;

    QList<Section> m_sections;
};

struct IoResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static IoResult failure(QString message) { return {false, std::move(message)}; }
};

// Whole-file helpers with the data-file codec: a file that is not valid UTF-8 is read as CP932 and
// held as UTF-8 from then on; files are written as UTF-8, atomically. A missing file reads as an
// empty IniFile; nullopt (and the reason) when the file exists but cannot be read.
std::optional<IniFile> readIniFile(const QString &path, QString *error = nullptr);
IoResult writeIniFile(const QString &path, const IniFile &ini);
// Read-modify-write: changes only what `change` sets. Nothing is written when the read fails.
IoResult updateIniFile(const QString &path, const std::function<void(IniFile &)> &change);

} // namespace quillon
