#pragma once

#include "settings/settings_applier.h"

#include <functional>
#include <optional>

namespace quillon {

class DocumentWindows;
class TMainForm;

// What a confirmed settings dialog changes in the running program: the cached settings, the open
// document windows and the timers. Steps owned by features not built yet are named no-ops here.
class MainSettingsApplier : public SettingsApplier {
public:
    MainSettingsApplier(TMainForm &form, DocumentWindows &windows) : m_form(form), m_windows(windows) {}

    // Set by the auto-save feature; called with the new switch and interval.
    std::function<void(bool on, int intervalMs)> autoSave;
    // The generated text of a new HTML document (the template memo shows it while none is set).
    std::function<QString()> newHtmlDocument;
    // Told the image editors of a confirmed dialog; the media viewer, once built, follows it. The
    // list is also kept (imageEditors()) and imageeditor.dat already holds it.
    std::function<void(const QList<ImageEditor> &)> imageEditorsHook;
    const QList<ImageEditor> &imageEditors() const { return m_imageEditors; }

    EditorProps textProp() const override;
    ParserSettings parser(ParserKind kind) const override;
    QString defaultHtmlDocument() const override;

    void beginApply() override;
    void setTextProp(const EditorProps &props) override;
    void setParser(const ParserSettings &parser) override;
    // Full-width menu captions; turning them off takes effect at the next start.
    void setMenuFontZenkaku(bool on) override;
    void applyToOpenEditors(const OpenEditorSettings &editors) override;
    void setAutoSave(bool on, int intervalMs) override;
    void imageEditorsChanged(const QList<ImageEditor> &editors) override;
    void rebuildFileTypeLists() override;
    void setMenuIcons(bool hidden) override;
    void settingsChanged(const Settings &settings) override;
    // Image reader plug-ins: filled by the start-up plug-in check once plug-ins are loaded.
    void loadPlugins(const QStringList &) override {}
    // Regular-expression completion after "=~": filled by the Perl completion.
    void rebuildRegExpCompletion(const QList<RegExpEntry> &) override {}
    // The user-defined browser entry: filled by the external browsers of the preview.
    void rebuildUserBrowser() override {}
    void endApply() override;
    // The FTP site list: filled by FTP publishing.
    void reloadFtpSites() override {}
    void showHelp(const QString &topic) override;

private:
    void recolourOpenEditors();

    TMainForm &m_form;
    DocumentWindows &m_windows;
    std::optional<OpenEditorSettings> m_editors;
    QList<ImageEditor> m_imageEditors;
};

} // namespace quillon
