#pragma once

// Colours a document's editor by its file type: a parser's lexer for HTML, CSS, Perl, PHP and XML
// (when the settings switch colouring on), else the language properties; then the editor
// properties and marks (applyEditorProps). The editor properties and parser files are read once and kept.
#include "settings/editor_props.h"
#include "settings/parser_files.h"

#include <QHash>
#include <QString>

#include <optional>

namespace quillon {

class Editor;
struct Settings;

class DocumentColouring {
public:
    explicit DocumentColouring(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    void apply(Editor &editor, const QString &fileType, const Settings &settings);

    const EditorProps &textProp();
    // Drops what was read, after the settings dialog wrote new files.
    void reload();
    // What a confirmed settings dialog holds, before (or instead of) reading the files again.
    void setTextProp(const EditorProps &props) { m_textProp = props; }
    void setParser(const ParserSettings &parser) { m_parsers.insert(int(parser.kind), parser); }

private:
    const ParserSettings &parser(ParserKind kind);

    QString m_dataFolder;
    std::optional<EditorProps> m_textProp;
    QHash<int, ParserSettings> m_parsers;
};

} // namespace quillon
