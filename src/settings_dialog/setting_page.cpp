#include "settings_dialog/setting_page.h"

namespace quillon {

std::unique_ptr<SettingPage> createEditorPage(const QString &key, SettingContext &c);
std::unique_ptr<SettingPage> createHtmlPage(const QString &key, SettingContext &c);
std::unique_ptr<SettingPage> createCgiPage(const QString &key, SettingContext &c);
std::unique_ptr<SettingPage> createFilesPage(const QString &key, SettingContext &c);
std::unique_ptr<SettingPage> createLanguagePage(const QString &key, SettingContext &c);

ParserSettings &SettingContext::parser(ParserKind kind)
{
    for (ParserSettings &p : parsers) {
        if (p.kind == kind)
            return p;
    }
    parsers.append(defaultParser(kind));
    return parsers.last();
}

std::unique_ptr<SettingPage> createSettingPage(const QString &key, SettingContext &context)
{
    for (auto create : {createEditorPage, createHtmlPage, createCgiPage, createFilesPage, createLanguagePage}) {
        if (std::unique_ptr<SettingPage> page = create(key, context))
            return page;
    }
    return nullptr;
}

} // namespace quillon
