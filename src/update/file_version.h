#pragma once

// The version of a program file: the version marker embedded in the
// program, found in the file's bytes. The file is never run. See cmake/version_marker.h.in for the form.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quillon {

inline constexpr char kEditorProduct[] = "Quillon";

struct FileVersion {
    enum class Status {
        Found,      // version holds the marker's value
        NoMarker,   // no marker of the product: another program, or no program at all
        Unreadable, // the file cannot be read, or its marker has no usable value
    };
    Status status = Status::NoMarker;
    QString version;
    QString error; // why, for Unreadable
};

// The value of the first well-formed marker of `product` in `bytes`: "QUILLON-PRODUCTNAME=" product
// ";QUILLON-FILEVERSION=" value NUL, the value 1 to 64 printable ASCII characters. An occurrence with an
// empty value is skipped (it is the search text itself, as a string constant of some program).
FileVersion findFileVersion(QByteArrayView bytes, QByteArrayView product = kEditorProduct);

// Reads the file (mapped, not loaded) and finds the marker of `product` in it.
FileVersion readFileVersion(const QString &path, QByteArrayView product = kEditorProduct);

// The marker text that findFileVersion() looks for, up to and including "=" before the value.
QByteArray markerPrefix(QByteArrayView product);

} // namespace quillon
