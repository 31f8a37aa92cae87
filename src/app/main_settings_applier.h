#pragma once

#include "settings/settings_applier.h"

#include <functional>
#include <optional>

namespace quillon {

class DocumentWindows;
class TMainForm;

// What a confirmed settings dialog changes in the running program: the cached settings, the open
// document windows and the timers. Work owned by features not built yet is a no-op here.
class MainSettingsApplier : public SettingsApplier {
public:
    MainSettingsApplier(TMainForm &form, DocumentWindows &windows) : m_form(form), m_windows(windows) {}

    // Set by the auto-save feature; called with the new switch and interval.
    std::function<void(bool on, int intervalMs)> autoSave;
    // The generated text of a new HTML document.
    std::function<QString()> newHtmlDocument;

    EditorProps textProp() const override;
    ParserSettings parser(ParserKind kind) const override;
    QString defaultHtmlDocument() const override;

    void beginApply() override;
    void setTextProp(const EditorProps &props) override;
    void setParser(const ParserSettings &parser) override;
    void setMenuFontZenkaku(bool) override {}
    void applyToOpenEditors(const OpenEditorSettings &editors) override;
    void setAutoSave(bool on, int intervalMs) override;
    void imageEditorsChanged(const QList<ImageEditor> &) override {}
    void rebuildFileTypeLists() override;
    void setMenuIcons(bool) override {}
    void settingsChanged(const Settings &settings) override;
    void loadPlugins(const QStringList &) override {}
    void rebuildRegExpCompletion(const QList<RegExpEntry> &) override {}
    void rebuildUserBrowser() override {}
    void endApply() override;
    void reloadFtpSites() override {}
    void showHelp(const QString &) override {}

private:
    void recolourOpenEditors();

    TMainForm &m_form;
    DocumentWindows &m_windows;
    std::optional<OpenEditorSettings> m_editors;
};

} // namespace quillon
