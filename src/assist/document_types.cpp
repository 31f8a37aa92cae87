#include "document_types.h"

#include <QFile>

#include <vector>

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
        {"actHTML5", "HTML (Living Standard)", "<!DOCTYPE html>", false, false, false, true},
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

namespace {
char doctypeLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool doctypeEqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (doctypeLower(a[i]) != doctypeLower(b[i]))
            return false;
    return true;
}
bool doctypeBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '\f';
}
} // namespace

bool isLivingStandardDoctype(std::string_view text)
{
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i + 9 <= text.size(); ++i)
        if (text[i] == '<' && doctypeEqualsNoCase(text.substr(i, 9), "<!doctype")) {
            start = i + 9;
            break;
        }
    if (start == std::string_view::npos)
        return false;
    const auto end = text.find('>', start);
    if (end == std::string_view::npos)
        return false;
    // Words between the keyword and ">"; a quoted literal is one word, quotes kept.
    std::vector<std::string_view> words;
    const std::string_view inner = text.substr(start, end - start);
    for (std::size_t i = 0; i < inner.size();) {
        if (doctypeBlank(inner[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (inner[i] == '"' || inner[i] == '\'') {
            j = inner.find(inner[i], i + 1);
            if (j == std::string_view::npos)
                return false;
            ++j;
        } else {
            while (j < inner.size() && !doctypeBlank(inner[j]))
                ++j;
        }
        words.push_back(inner.substr(i, j - i));
        i = j;
    }
    if (words.empty() || !doctypeEqualsNoCase(words[0], "html"))
        return false;
    if (words.size() == 1)
        return true;
    // The literal itself is compared with its case.
    return words.size() == 3 && doctypeEqualsNoCase(words[1], "system")
        && (words[2] == "\"about:legacy-compat\"" || words[2] == "'about:legacy-compat'");
}

std::optional<int> judgeDocumentType(std::string_view documentText)
{
    if (isLivingStandardDoctype(documentText))
        return kLivingStandardPosition + kFirstTypeMenuItem;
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
