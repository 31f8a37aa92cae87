#pragma once

// "cabinet.ini": caret, selection, scroll position and bookmarks of the documents open at exit,
// one section per window ("0", "1", ...). Keys are read without regard to case.
#include "settings/ini_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace quillon {

struct CabinetEntry {
    QString fileName;
    qint64 selStart = 0;   // bytes
    qint64 selLength = 0;  // bytes
    int topRow = 0;
    int topCol = 0;
    std::array<int, 10> marks{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // row, -1 when not set
};

inline constexpr const char *CabinetFileName = "cabinet.ini";

QByteArray SerializeCabinet(const QList<CabinetEntry> &entries);
// Sections "0", "1", ... up to the first missing one.
QList<CabinetEntry> ParseCabinet(QByteArrayView bytes);

// A byte offset clamped to the text and moved back to the start of its character (never inside
// a UTF-8 sequence, never between CR and LF).
qint64 SnapToCharacter(const QByteArray &text, qint64 offset);

} // namespace quillon
