/*
 * Reads a DTD, its prelude and the external entities it pulls in, and builds a DtdModel.
 * Reader::processText walks the text between declarations and skips ignored marked sections. It
 * re-enters itself for each top-level parameter-entity reference, on the stored value or on an
 * external file loaded through the catalog or the system identifier. Each declaration is tokenized
 * and sent to the entity, element or attribute-list handler. All of them share the
 * first-declaration-wins entity map, the element index and the list of pending attribute lists.
 * run merges those lists into the elements only after all text is read.
 */
#include "dtd_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace quillon::dtdc {

// NUL, blanks, ';' and '|' are the stops; ')' is not one, which is why closeReferences adds ";"
// before it.
bool isReferenceStop(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ';' || c == '|';
}

bool isNameChar(char c)
{
    // Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 name is taken whole.
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || u >= 0x80;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string upper(std::string s)
{
    for (auto &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string toLf(const std::string &s)
{
    // CRLF and a lone CR both become one LF: "a\r\nb\rc" gives "a\nb\nc".
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string folderOf(const std::string &path)
{
    // "dtd/html.dtd" gives "dtd", and a path without '/' gives ".".
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::optional<std::string> readFile(const std::string &path)
{
    // Binary mode keeps the bytes unchanged, so line breaks are normalised only where toLf is
    // applied.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class TokKind { Word, Literal, Group, Reference };

struct Token {
    TokKind kind;
    // begin and end let element() slice the raw body from a token onward.
    std::string text;            // as written (literals with their quotes)
    std::size_t begin = 0;       // offsets in the declaration body
    std::size_t end = 0;
};

// Drops blanks and comments; closes references by ";" always (models) or where the expansion rule
// would otherwise run on into the next byte (attribute groups).
std::string compact(const std::string &raw, bool alwaysClose)
{
    // Examples: compact("( %a | b )", false) gives "(%a|b)" because the next non-blank byte after
    // a is '|'. With alwaysClose it gives "(%a;|b)". compact("%a )", false) gives "%a;)". An
    // unclosed "--" drops the rest of the text.
    std::string out;
    std::size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        if (isBlank(c)) {
            ++i;
        } else if (raw.compare(i, 2, "--") == 0) {
            auto end = raw.find("--", i + 2);
            i = end == std::string::npos ? raw.size() : end + 2;
        } else if (c == '%' && i + 1 < raw.size() && isNameChar(raw[i + 1])) {
            std::size_t j = i + 1;
            while (j < raw.size() && isNameChar(raw[j]))
                ++j;
            out.append(raw, i, j - i);
            if (j < raw.size() && raw[j] == ';') {
                out += ';';
                ++j;
            } else {
                std::size_t k = j;
                while (k < raw.size() && isBlank(raw[k]))
                    ++k;
                bool stops = k >= raw.size() || raw[k] == '|' || raw[k] == ';';
                // A reference followed only by blanks up to the end, a '|' or a ';' stays open
                // unless alwaysClose is set.
                if (alwaysClose || !stops)
                    out += ';';
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(const ReadOptions &options) : m_options(options)
    {
        // Without a loader of its own the reader goes to the file system.
        if (!m_options.load)
            m_options.load = readFile;
    }

    std::variant<DtdModel, ParseError> run(const std::string &mainFile)
    {
        // The prelude is read first, so its entity declarations take precedence over the DTD's
        // own, since the first declaration of a name wins.
        if (!m_options.prelude.empty())
            if (auto e = processText(m_options.prelude, "(prelude)", folderOf(mainFile), 0))
                return *e;
        auto text = m_options.load(mainFile);
        if (!text)
            return ParseError{"cannot read the file", mainFile, 0};
        if (auto e = processText(*text, mainFile, folderOf(mainFile), 0))
            return *e;
        // The counter spans all files, so an INCLUDE section still open after the main file is
        // reported at its end offset.
        if (m_openSections != 0)
            return ParseError{"a marked section is not closed", mainFile, text->size()};
        // m_attlists is in order of each element's first ATTLIST, and fields are appended in
        // declaration order.
        for (auto &[key, fields] : m_attlists) {
            auto it = m_elementIndex.find(key);
            if (it == m_elementIndex.end())
                continue;   // attributes of an element this DTD never declares (a switched-off module)
            auto &target = m_model.elements[it->second].attributeFields;
            target.insert(target.end(), fields.begin(), fields.end());
        }
        return std::move(m_model);
    }

private:
    // folder is the folder of the file that declared the entity; loadExternal resolves a relative
    // system identifier against it.
    struct Entity {
        bool external = false;
        std::string value;
        std::string publicId;
        std::string systemId;
        std::string folder;
    };

    using Error = std::optional<ParseError>;

    // SGML names are case-insensitive, so index keys are uppercased; XML keys stay as written.
    std::string key(const std::string &name) const { return m_options.xml ? name : upper(name); }

    // Full expansion with the first declarations, for names and marked-section keywords.
    std::string expand(const std::string &text, int depth, const std::string &file, std::size_t pos, Error &error)
    {
        // Example: with %a "x%b;" and %b "y", expanding "%a;z" gives "xyz". References to
        // undeclared or external entities expand to nothing. Depth past 40 is an error, which
        // stops self-referencing entities.
        if (depth > 40) {
            error = ParseError{"parameter entities nest too deep (a cycle?)", file, pos};
            return {};
        }
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == '%' && i + 1 < text.size() && isNameChar(text[i + 1])) {
                std::size_t j = i + 1;
                while (j < text.size() && isNameChar(text[j]))
                    ++j;
                std::string name = text.substr(i + 1, j - i - 1);
                if (j < text.size() && text[j] == ';')
                    ++j;
                auto it = m_entities.find(name);
                if (it != m_entities.end() && !it->second.external)
                    out += expand(it->second.value, depth + 1, file, pos, error);
                if (error)
                    return {};
                i = j;
            } else {
                out += text[i++];
            }
        }
        return out;
    }

    std::vector<std::string> names(const Token &token, const std::string &file, std::size_t pos, Error &error)
    {
        // Example: "(p|%heading;)" with %heading "h1|h2" yields p, h1 and h2. Connectors,
        // parentheses and blanks all split names.
        std::string text = expand(token.text, 0, file, pos, error);
        std::vector<std::string> out;
        std::string current;
        for (char c : text + "|") {
            if (c == '|' || c == ',' || c == '&' || c == '(' || c == ')' || isBlank(c)) {
                if (!current.empty())
                    out.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        if (out.empty() && !error)
            error = ParseError{"declaration without an element name", file, pos};
        return out;
    }

    // Token positions are offsets in body. Error positions add base so they point into the file
    // text.
    std::variant<std::vector<Token>, ParseError> tokenize(const std::string &body, const std::string &file,
                                                          std::size_t base)
    {
        std::vector<Token> tokens;
        std::size_t i = 0;
        while (i < body.size()) {
            char c = body[i];
            if (isBlank(c)) {
                ++i;
            } else if (body.compare(i, 2, "--") == 0) {
                auto end = body.find("--", i + 2);
                if (end == std::string::npos)
                    return ParseError{"unterminated comment", file, base + i};
                i = end + 2;
            } else if (c == '"' || c == '\'') {
                auto end = body.find(c, i + 1);
                if (end == std::string::npos)
                    return ParseError{"unterminated literal", file, base + i};
                tokens.push_back({TokKind::Literal, body.substr(i, end + 1 - i), i, end + 1});
                i = end + 1;
            } else if (c == '(') {
                // The group runs to the ')' matching its first '(', so nested groups stay inside
                // one token.
                int level = 0;
                std::size_t j = i;
                for (; j < body.size(); ++j) {
                    if (body[j] == '(')
                        ++level;
                    else if (body[j] == ')' && --level == 0)
                        break;
                }
                if (j >= body.size())
                    return ParseError{"unbalanced group", file, base + i};
                tokens.push_back({TokKind::Group, body.substr(i, j + 1 - i), i, j + 1});
                i = j + 1;
            } else if (c == '%' && i + 1 < body.size() && isNameChar(body[i + 1])) {
                std::size_t j = i + 1;
                while (j < body.size() && isNameChar(body[j]))
                    ++j;
                if (j < body.size() && body[j] == ';')
                    ++j;
                tokens.push_back({TokKind::Reference, body.substr(i, j - i), i, j});
                i = j;
            } else {
                std::size_t j = i;
                // A '%' ends a word unless it starts it. So "% name" gives the word "%" that marks
                // a parameter entity, and "a%b" gives the word "a" and the reference "%b".
                while (j < body.size() && !isBlank(body[j]) && body[j] != '"' && body[j] != '\'' && body[j] != '('
                       && body[j] != ')' && !(j > i && body[j] == '%'))
                    ++j;
                if (j == i)
                    return ParseError{std::string("unexpected '") + c + "'", file, base + i};
                tokens.push_back({TokKind::Word, body.substr(i, j - i), i, j});
                i = j;
            }
        }
        return tokens;
    }

    // The body of a declaration (after its keyword) up to its closing '>'.
    std::variant<std::size_t, ParseError> declarationEnd(const std::string &text, std::size_t i,
                                                          const std::string &file)
    {
        // A '>' inside a literal or a "--" comment does not end the declaration. The returned
        // index is that of the closing '>'.
        while (i < text.size()) {
            char c = text[i];
            if (c == '>')
                return i;
            if (c == '"' || c == '\'') {
                auto end = text.find(c, i + 1);
                if (end == std::string::npos)
                    return ParseError{"unterminated literal", file, i};
                i = end + 1;
            } else if (text.compare(i, 2, "--") == 0) {
                auto end = text.find("--", i + 2);
                if (end == std::string::npos)
                    return ParseError{"unterminated comment", file, i};
                i = end + 2;
            } else {
                ++i;
            }
        }
        return ParseError{"declaration without its closing '>'", file, i};
    }

    Error loadExternal(const std::string &name, const Entity &entity, const std::string &file, std::size_t pos,
                       int depth)
    {
        std::string path;
        // The catalog is asked first. Failing it, an absolute system identifier is used as is, a
        // relative one is joined to the declaring file's folder, and one containing "://" is not
        // fetched.
        if (m_options.catalog)
            path = m_options.catalog->resolve(entity.publicId, entity.systemId);
        if (path.empty() && !entity.systemId.empty() && entity.systemId.find("://") == std::string::npos)
            path = entity.systemId[0] == '/' ? entity.systemId : entity.folder + "/" + entity.systemId;
        if (path.empty())
            return ParseError{"the external entity %" + name + "; is not in the catalog", file, pos};
        auto text = m_options.load(path);
        if (!text)
            return ParseError{"cannot read " + path + " for %" + name + ";", file, pos};
        // The external text is read like the main file, one level deeper, with its own folder for
        // nested relative identifiers.
        return processText(*text, path, folderOf(path), depth + 1);
    }

    Error processText(const std::string &text, const std::string &file, const std::string &folder, int depth)
    {
        // Only blanks, parameter-entity references, marked-section boundaries, processing
        // instructions, comments (XML) and declarations may appear here; anything else is an
        // error.
        if (depth > 40)
            return ParseError{"entities nest too deep (a cycle?)", file, 0};
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (isBlank(c)) {
                ++i;
            } else if (c == '%' && i + 1 < text.size() && isNameChar(text[i + 1])) {
                std::size_t j = i + 1;
                while (j < text.size() && isNameChar(text[j]))
                    ++j;
                std::string name = text.substr(i + 1, j - i - 1);
                if (j < text.size() && text[j] == ';')
                    ++j;
                auto it = m_entities.find(name);
                if (it == m_entities.end())
                    return ParseError{"undeclared parameter entity %" + name + ";", file, i};
                Entity entity = it->second;
                Error e = entity.external ? loadExternal(name, entity, file, i, depth)
                                          : processText(entity.value, file, folder, depth + 1);
                if (e)
                    return e;
                i = j;
            } else if (text.compare(i, 3, "]]>") == 0) {
                if (m_openSections == 0)
                    return ParseError{"']]>' without a marked section", file, i};
                --m_openSections;
                i += 3;
            } else if (text.compare(i, 3, "<![") == 0) {
                auto open = text.find('[', i + 3);
                if (open == std::string::npos)
                    return ParseError{"marked section without its '['", file, i};
                Error e;
                // The keywords are expanded first, so "<![ %draft; [" with %draft "IGNORE" is
                // skipped. Keywords that are empty or unknown, INCLUDE among them, open an
                // included section.
                std::string keywords = upper(expand(text.substr(i + 3, open - i - 3), 0, file, i, e));
                if (e)
                    return e;
                auto has = [&](const char *word) {
                    std::istringstream in(keywords);
                    std::string w;
                    while (in >> w)
                        if (w == word)
                            return true;
                    return false;
                };
                if (has("IGNORE") || has("CDATA") || has("RCDATA")) {
                    // Only IGNORE sections count nested "<![" openers. In CDATA or RCDATA the
                    // first "]]>" ends the section.
                    bool nested = has("IGNORE");
                    int level = 1;
                    std::size_t j = open + 1;
                    while (level > 0) {
                        if (j >= text.size())
                            return ParseError{"marked section is not closed", file, i};
                        if (nested && text.compare(j, 3, "<![") == 0) {
                            ++level;
                            j += 3;
                        } else if (text.compare(j, 3, "]]>") == 0) {
                            --level;
                            j += 3;
                        } else {
                            ++j;
                        }
                    }
                    i = j;
                } else {
                    ++m_openSections;
                    i = open + 1;
                }
            } else if (text.compare(i, 2, "<?") == 0) {
                auto end = text.find('>', i);
                if (end == std::string::npos)
                    return ParseError{"processing instruction without its '>'", file, i};
                i = end + 1;
            } else if (m_options.xml && text.compare(i, 4, "<!--") == 0) {
                auto end = text.find("-->", i + 4);
                if (end == std::string::npos)
                    return ParseError{"unterminated comment", file, i};
                i = end + 3;
            } else if (text.compare(i, 2, "<!") == 0) {
                std::size_t k = i + 2;
                while (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k])))
                    ++k;
                // Only letters form the keyword: "<!ELEMENT p" gives "ELEMENT", and the body
                // starts at the blank after it.
                std::string keyword = upper(text.substr(i + 2, k - i - 2));
                auto end = declarationEnd(text, k, file);
                if (auto *err = std::get_if<ParseError>(&end))
                    return *err;
                std::size_t close = std::get<std::size_t>(end);
                if (Error e = declaration(keyword, text.substr(k, close - k), file, folder, k))
                    return e;
                i = close + 1;
            } else {
                return ParseError{std::string("unexpected '") + c + "' between declarations", file, i};
            }
        }
        return std::nullopt;
    }

    Error declaration(const std::string &keyword, const std::string &body, const std::string &file,
                      const std::string &folder, std::size_t base)
    {
        if (keyword.empty() || keyword == "NOTATION" || keyword == "SHORTREF" || keyword == "USEMAP"
            || keyword == "DOCTYPE" || keyword == "LINKTYPE" || keyword == "SGML")
            return std::nullopt;   // comment declarations and what the compiled form has no place for
        // Every kept declaration is tokenized before its handler runs, so a bad comment, literal
        // or group is reported even in an ATTLIST.
        auto tokenized = tokenize(body, file, base);
        if (auto *err = std::get_if<ParseError>(&tokenized))
            return *err;
        auto &tokens = std::get<std::vector<Token>>(tokenized);
        if (keyword == "ENTITY")
            return entity(tokens, file, folder, base);
        if (keyword == "ELEMENT")
            return element(tokens, body, file, base);
        if (keyword == "ATTLIST")
            return attlist(tokens, file, base);
        return ParseError{"unknown declaration <!" + keyword, file, base};
    }

    // tokens[0] is the word "%" for a parameter entity and the entity name otherwise. A
    // declaration that does not start with a word is ignored.
    Error entity(const std::vector<Token> &tokens, const std::string &file, const std::string &folder,
                 std::size_t base)
    {
        if (tokens.size() < 2 || tokens[0].kind != TokKind::Word)
            return std::nullopt;
        if (tokens[0].text != "%")
            return generalEntity(tokens);
        if (tokens.size() < 3 || tokens[1].kind != TokKind::Word)
            return ParseError{"parameter entity declaration without name and value", file, base};
        const std::string &name = tokens[1].text;
        Entity entity;
        entity.folder = folder;
        std::size_t t = 2;
        auto literal = [&](std::size_t at) -> const Token * {
            return at < tokens.size() && tokens[at].kind == TokKind::Literal ? &tokens[at] : nullptr;
        };
        auto inner = [](const Token &tok) { return tok.text.substr(1, tok.text.size() - 2); };
        // Accepted forms: PUBLIC "pid" ["sys"], SYSTEM ["sys"], a keyword such as CDATA followed
        // by a literal, or a bare literal.
        if (tokens[t].kind == TokKind::Word) {
            std::string kw = upper(tokens[t].text);
            if (kw == "PUBLIC") {
                if (!literal(t + 1))
                    return ParseError{"PUBLIC without its identifier", file, base + tokens[t].begin};
                entity.external = true;
                entity.publicId = inner(tokens[t + 1]);
                if (literal(t + 2))
                    entity.systemId = inner(tokens[t + 2]);
            } else if (kw == "SYSTEM") {
                entity.external = true;
                if (literal(t + 1))
                    entity.systemId = inner(tokens[t + 1]);
            } else if (literal(t + 1)) {
                entity.value = toLf(inner(tokens[t + 1]));   // CDATA, SDATA...: a literal all the same
            } else {
                return ParseError{"unknown entity form " + tokens[t].text, file, base + tokens[t].begin};
            }
        } else if (tokens[t].kind == TokKind::Literal) {
            entity.value = toLf(inner(tokens[t]));
        } else {
            return ParseError{"entity %" + name + "; has no value", file, base + tokens[t].begin};
        }
        // Only internal entities go into the model, and every declaration is listed there,
        // duplicates too, while m_entities keeps only the first.
        if (!entity.external)
            m_model.entities.push_back({name, entity.value});
        m_entities.emplace(name, std::move(entity));   // the first declaration stays in force
        return std::nullopt;
    }

    // <!ENTITY name "value"> or <!ENTITY name CDATA "value">; external ones are not kept.
    Error generalEntity(const std::vector<Token> &tokens)
    {
        const std::string &name = tokens[0].text;
        std::size_t t = 1;
        // CDATA is skipped only when another token follows it. The size check in entity()
        // guarantees tokens[1] exists.
        if (tokens[t].kind == TokKind::Word && t + 1 < tokens.size() && upper(tokens[t].text) == "CDATA")
            ++t;
        // The name is recorded only when the value is a literal, so an earlier external
        // declaration does not block a later literal one.
        if (tokens[t].kind != TokKind::Literal || !m_generalNames.insert(name).second)
            return std::nullopt;
        m_model.generalEntities.push_back({name, toLf(tokens[t].text.substr(1, tokens[t].text.size() - 2))});
        return std::nullopt;
    }

    Error element(const std::vector<Token> &tokens, const std::string &body, const std::string &file,
                  std::size_t base)
    {
        if (tokens.size() < 2)
            return ParseError{"element declaration without a content model", file, base};
        Error e;
        auto declared = names(tokens[0], file, base, e);
        if (e)
            return e;
        std::size_t t = 1;
        char startFlag = '-', endFlag = '-';
        auto isFlag = [&](std::size_t at) {
            return at < tokens.size() && tokens[at].kind == TokKind::Word
                && (tokens[at].text == "-" || tokens[at].text == "O" || tokens[at].text == "o");
        };
        // Flags are taken only as a pair. In "<!ELEMENT (br|hr) - O EMPTY>" br and hr get '-' and
        // 'O', with model "EMPTY" and empty set.
        if (!m_options.xml && isFlag(1) && isFlag(2)) {
            startFlag = tokens[1].text == "-" ? '-' : 'O';
            endFlag = tokens[2].text == "-" ? '-' : 'O';
            t = 3;
        }
        if (t >= tokens.size())
            return ParseError{"element declaration without a content model", file, base};
        // The model is cut from the raw body at the token's offset, so comments and blanks inside
        // it are dropped and every reference is closed. What is stored stays unexpanded; the
        // expansion only decides EMPTY.
        std::string model = compact(body.substr(tokens[t].begin), true);
        std::string expanded = expand(model, 0, file, base, e);
        if (e)
            return e;
        std::string bare;
        for (char c : expanded)
            if (!isBlank(c))
                bare += c;
        bool empty = upper(bare) == "EMPTY";
        for (const auto &name : declared) {
            // The lookup uses the case-folded key, so in SGML "P" and "p" are one element.
            if (m_elementIndex.count(key(name)))
                continue;   // a second declaration is an error to a validator; the first one holds
            m_elementIndex.emplace(key(name), m_model.elements.size());
            m_model.elements.push_back({name, startFlag, endFlag, model, empty, {}});
        }
        return std::nullopt;
    }

    Error attlist(const std::vector<Token> &tokens, const std::string &file, std::size_t base)
    {
        if (tokens.empty())
            return ParseError{"attribute list without an element", file, base};
        // An ATTLIST whose first token is a word starting with '#' is skipped.
        if (tokens[0].kind == TokKind::Word && tokens[0].text[0] == '#')
            return std::nullopt;   // #NOTATION attribute lists
        Error e;
        auto declared = names(tokens[0], file, base, e);
        if (e)
            return e;
        std::vector<std::string> fields;
        for (std::size_t t = 1; t < tokens.size(); ++t) {
            const Token &tok = tokens[t];
            // Literals keep their quotes and words stay as written. Groups lose blanks and
            // comments and close only the references that need it.
            fields.push_back(tok.kind == TokKind::Group ? compact(tok.text, false) : tok.text);
        }
        for (const auto &name : declared) {
            // The same fields are appended to each element of the name group.
            auto &list = attlistFor(key(name));
            list.insert(list.end(), fields.begin(), fields.end());
        }
        return std::nullopt;
    }

    std::vector<std::string> &attlistFor(const std::string &k)
    {
        // A linear search over a vector rather than a map keeps elements in the order their first
        // ATTLIST appeared.
        for (auto &[name, fields] : m_attlists)
            if (name == k)
                return fields;
        m_attlists.push_back({k, {}});
        return m_attlists.back().second;
    }

    ReadOptions m_options;
    DtdModel m_model;
    // Keys are names as written, case included; emplace keeps the first declaration.
    std::map<std::string, Entity> m_entities;
    std::set<std::string> m_generalNames;
    // Maps the case-folded key to the element's index in m_model.elements.
    std::map<std::string, std::size_t> m_elementIndex;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_attlists;
    // Number of INCLUDE (or unmarked) sections opened and not yet closed, across all entity texts.
    int m_openSections = 0;
};

} // namespace

std::variant<DtdModel, ParseError> readDtd(const std::string &mainFile, const ReadOptions &options)
{
    // A fresh Reader per call means no entities, elements or open sections carry over between
    // DTDs.
    Reader reader(options);
    return reader.run(mainFile);
}

} // namespace quillon::dtdc
