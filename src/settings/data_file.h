#pragma once

// The data-file codec and whole-file I/O for the files of the data folder.
//
// Data files are written as UTF-8 and read as UTF-8 when valid, else as CP932 (files of older
// installations). The bytes 0xFD, 0xFE and 0xFF separate fields; they never occur in UTF-8 nor
// inside a CP932 character, so fields are split as bytes before anything is decoded, and the
// separators survive decoding unchanged.
#include "settings/ini_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace quillon {

inline constexpr char FieldSep = char(0xFF);    // fields; a line break inside a value
inline constexpr char SubFieldSep = char(0xFE); // sub-fields
inline constexpr char MarkSep = char(0xFD);

bool isSeparatorByte(char c);

// True when every stretch between separator bytes is valid UTF-8 (a leading BOM allowed).
bool isUtf8DataBytes(QByteArrayView bytes);
// File bytes in either encoding -> UTF-8 with the separator bytes kept in place. A leading UTF-8
// BOM is dropped. Bytes that are neither valid UTF-8 nor valid CP932 become U+FFFD.
QByteArray decodeDataBytes(QByteArrayView bytes);

// Splits at one separator byte; an empty input gives an empty list, a trailing separator no
// trailing empty field.
QList<QByteArray> splitFields(QByteArrayView bytes, char separator);
// Splits at CR LF, LF or CR; no trailing empty line for a final line break.
QList<QByteArray> splitLines(QByteArrayView bytes);

// A UTF-8 field as text. Separator bytes must already be split off; any left become U+FFFD.
QString fieldText(QByteArrayView utf8Field);
// At most maxBytes bytes of a UTF-8 string, cut on a character boundary.
QByteArray cutUtf8(QByteArrayView utf8, qsizetype maxBytes);

// Line breaks (CR LF, CR or LF) <-> the byte 0xFF, the form of multi-line values in data files.
QByteArray lineBreaksToFieldSep(QByteArrayView utf8);
QByteArray fieldSepToLineBreaks(QByteArrayView utf8);

// Whole files. A missing file reads as empty; nullopt with the reason when it cannot be read.
std::optional<QByteArray> readDataFile(const QString &path, QString *error = nullptr);
// Written atomically (QSaveFile), creating missing folders; bytes go out as given.
IoResult writeDataFile(const QString &path, QByteArrayView bytes);
// Lines of a line-oriented data file, decoded, without their line ends.
std::optional<QList<QByteArray>> readDataLines(const QString &path, QString *error = nullptr);
// Each line followed by CR LF.
IoResult writeDataLines(const QString &path, const QList<QByteArray> &lines);
IoResult removeDataFile(const QString &path);

} // namespace quillon
