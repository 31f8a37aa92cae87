#include "zen_script.h"

#include "encoding/japanese_codes.h"

namespace quillon {

QByteArray perlSingleQuoted(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    out += '\'';
    return out;
}

QByteArray zenScriptText(QByteArrayView outputPath, QByteArrayView abbreviation)
{
    // The three-argument open takes the name as a name: no mode or pipe can hide in it.
    return "use SSSCoding; $filename = " + perlSingleQuoted(outputPath)
           + "; open(FH, '>', $filename) or die \"$filename: $!\\n\"; print FH SSSCoding::expand("
           + perlSingleQuoted(abbreviation) + ") ; close(FH) or die \"$filename: $!\\n\";\n";
}

QByteArray withCrLfLineEnds(QByteArrayView text)
{
    return NormalizeLineEndsToCrLf(text.toByteArray());
}

} // namespace quillon
