#pragma once

// The real compiled grammars for the assist tests.
#include "assist/active_grammar.h"
#include "assist/document_types.h"
#include "assist/type_selection.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace quillon::testing {

// The grammar of a built-in type, by its action name without "act" (for example "loose").
inline ActiveGrammar grammarOf(const char *typeName)
{
    ActiveGrammar g;
    const auto position = documentTypePosition(typeName);
    if (!position)
        qFatal("unknown type %s", typeName);
    if (auto error = selectDocumentType(g, *position))
        qFatal("%s: %s", typeName, qPrintable(error->message));
    return g;
}

inline QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace quillon::testing
