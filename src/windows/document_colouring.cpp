#include "windows/document_colouring.h"

#include "windows/file_type.h"
#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "editor/editor_appearance.h"
#include "settings/property_store.h"
#include "settings/settings.h"
#include "settings/user_languages.h"

namespace quillon {

const EditorProps &DocumentColouring::textProp()
{
    if (!m_textProp) {
        const auto store = PropertyStore::load(m_dataFolder + QString::fromLatin1(PropIniName));
        m_textProp = loadEditorProps(store.value_or(PropertyStore{}));
    }
    return *m_textProp;
}

const ParserSettings &DocumentColouring::parser(ParserKind kind)
{
    auto it = m_parsers.find(int(kind));
    if (it == m_parsers.end())
        it = m_parsers.insert(int(kind), loadParser(m_dataFolder, kind));
    return *it;
}

void DocumentColouring::reload()
{
    m_textProp.reset();
    m_parsers.clear();
}

void DocumentColouring::apply(Editor &editor, const QString &fileType, const Settings &settings)
{
    // Text colour Shape21 for HTML and the language's definition for the other kinds come with it.
    const EditorProps props = SetLangProps(textProp(), fileType, m_dataFolder, settings.Shape21);
    if (hasParserKind(fileType)) {
        if (const auto kind = colouringParser(fileType, settings.chkColorClassify, settings.chkColorClassifyCSS,
                                               settings.chkColorXML))
            applyParserColouring(editor, *kind, parser(*kind), props);
        else
            clearColouring(editor, props);
    } else {
        applyUserLanguage(editor, props);
    }

    applyEditorProps(editor, props,
                     {settings.chkTabMark, settings.btnTabMark, settings.chkZenSpaceMark, settings.btnSpaceMark});
}

} // namespace quillon
