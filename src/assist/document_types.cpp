#include "document_types.h"

#include <QFile>

namespace quillon {

const std::array<DocumentType, kDocumentTypeCount> &documentTypes()
{
    static const std::array<DocumentType, kDocumentTypeCount> types{{
        {"acthtml32", "HTML 3.2", R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)", false, false, false},
        {"actloose", "HTML 4.01 Transitional",
         R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">)",
         false, false, false},
        {"actstrict", "HTML 4.01 Strict",
         R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd">)", false,
         false, false},
        {"actframeset", "HTML 4.01 Frameset",
         R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" "http://www.w3.org/TR/html4/frameset.dtd">)",
         false, false, false},
        {"actie40", "Internet Explorer 4.0", "", false, false, false},
        {"actie55", "Internet Explorer 5.5", "", false, false, false},
        {"act15445", "ISO/IEC 15445", R"(<!DOCTYPE HTML PUBLIC "ISO/IEC 15445:2000//DTD HTML//EN">)", false, false,
         false},
        {"act15445pre", "ISO/IEC 15445 Preparation",
         R"(<!DOCTYPE Pre-HTML PUBLIC "ISO/IEC 15445:2000//DTD HTML//EN">)", false, false, false},
        {"actxhtml1transitional", "XHTML 1.0 Transitional",
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)",
         true, false, false},
        {"actxhtml1strict", "XHTML 1.0 Strict",
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)",
         true, false, false},
        {"actxhtml1frameset", "XHTML 1.0 FrameSet",
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Frameset//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd">)",
         true, false, false},
        {"actxhtmlbasic10", "XHTML Basic 1.0",
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML Basic 1.0//EN" "http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd">)",
         true, true, false},
        {"actxhtml11", "XHTML 1.1",
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">)", true,
         true, false},
        {"actcompact", "Compact HTML", R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD Compact HTML 1.0 Draft//EN">)", false,
         false, false},
        {"actxhtmlmobileprofile10", "XHTML Mobile Profile 1.0",
         R"(<!DOCTYPE html PUBLIC "-//WAPFORUM//DTD XHTML Mobile 1.0//EN" "http://www.wapforum.org/DTD/xhtml-mobile10.dtd">)",
         true, true, false},
        {"actimode50", "i-mode HTML ver.5.0", "", false, false, false},
        {"actwml20", "WML 2.0",
         R"(<!DOCTYPE html PUBLIC "-//WAPFORUM//DTD WML 2.0//EN" "http://www.wapforum.org/DTD/wml20.dtd">)", true, true,
         true},
    }};
    return types;
}

std::optional<int> documentTypePosition(std::string_view typeName)
{
    const auto &types = documentTypes();
    for (int i = 0; i < kDocumentTypeCount; ++i)
        if (types[i].typeName() == typeName)
            return i;
    return std::nullopt;
}

std::variant<CompiledDtd, ParseError> loadCompiledDtd(const DocumentType &type)
{
    QFile file(QStringLiteral(":/dtd/") + QString::fromLatin1(type.blobName()));
    if (!file.open(QIODevice::ReadOnly))
        return ParseError{"no compiled DTD " + type.blobName() + " in the program", 0};
    QByteArray bytes = file.readAll();
    return parseCompiledDtd(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<std::string> normalizedDoctype(std::string_view text)
{
    auto start = text.find("<!DOCTYPE");
    if (start == std::string_view::npos)
        return std::nullopt;
    auto end = text.find('>', start);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string line;
    bool pendingBlank = false;
    for (char c : text.substr(start, end + 1 - start)) {
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            pendingBlank = !line.empty();
            continue;
        }
        if (pendingBlank)
            line += ' ';
        pendingBlank = false;
        line += c;
    }
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line.compare(i, 4, "4.0 ") == 0) {
            out += "4.01 ";
            i += 4;
        } else {
            out += line[i++];
        }
    }
    return out;
}

std::optional<int> judgeDocumentType(std::string_view documentText)
{
    auto line = normalizedDoctype(documentText);
    if (!line)
        return std::nullopt;
    const auto &types = documentTypes();
    for (int i = 0; i < kDocumentTypeCount; ++i)
        if (*line == types[i].doctypeLine)   // empty Hints never equal a DOCTYPE
            return i + kFirstTypeMenuItem;
    return std::nullopt;
}

} // namespace quillon
