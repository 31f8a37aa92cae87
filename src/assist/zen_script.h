#pragma once

// The Perl script through which the outside Zen Coding module expands an abbreviation, and the
// reading of its result.
#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

// A Perl single-quoted literal: each backslash and single quote gets a backslash before it, so
// the text arrives byte for byte whatever it holds (but for CR LF, which perl reads as LF).
QByteArray perlSingleQuoted(QByteArrayView text);

// "use SSSCoding; …": writes SSSCoding::expand(abbreviation) into outputPath.
QByteArray zenScriptText(QByteArrayView outputPath, QByteArrayView abbreviation);

// Every line end (CR LF, CR or LF) as CR LF.
QByteArray withCrLfLineEnds(QByteArrayView text);

} // namespace quillon
