#pragma once

// Stands in for the main window, which is not written yet: keeps the state the dialog starts from
// and records what OK and Cancel ask of the application, in order.
#include "settings/settings_applier.h"

#include <QHash>
#include <QStringList>

namespace quillon::testing {

class RecordingApplier : public SettingsApplier {
public:
    RecordingApplier()
    {
        for (ParserKind k : AllParsers)
            parsers.insert(int(k), defaultParser(k));
    }

    EditorProps textProp() const override { return props; }
    ParserSettings parser(ParserKind kind) const override { return parsers.value(int(kind)); }
    QString defaultHtmlDocument() const override { return QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>"); }

    void beginApply() override { calls << "beginApply"; }
    void setTextProp(const EditorProps &p) override
    {
        calls << "setTextProp";
        props = p;
    }
    void setParser(const ParserSettings &p) override
    {
        calls << QStringLiteral("setParser %1").arg(int(p.kind));
        parsers.insert(int(p.kind), p);
    }
    void setMenuFontZenkaku(bool) override { calls << "setMenuFontZenkaku"; }
    void applyToOpenEditors(const OpenEditorSettings &e) override
    {
        calls << "applyToOpenEditors";
        editors = e;
    }
    void setAutoSave(bool on, int intervalMs) override
    {
        calls << QStringLiteral("setAutoSave %1 %2").arg(on).arg(intervalMs);
    }
    void imageEditorsChanged(const QList<ImageEditor> &) override { calls << "imageEditorsChanged"; }
    void rebuildFileTypeLists() override { calls << "rebuildFileTypeLists"; }
    void setMenuIcons(bool) override { calls << "setMenuIcons"; }
    void settingsChanged(const Settings &s) override
    {
        calls << "settingsChanged";
        settings = s;
    }
    void loadPlugins(const QStringList &paths) override { calls << "loadPlugins " + paths.join(u','); }
    void rebuildRegExpCompletion(const QList<RegExpEntry> &e) override
    {
        calls << QStringLiteral("rebuildRegExpCompletion %1").arg(e.size());
    }
    void rebuildUserBrowser() override { calls << "rebuildUserBrowser"; }
    void endApply() override { calls << "endApply"; }
    void reloadFtpSites() override { calls << "reloadFtpSites"; }
    void showHelp(const QString &topic) override { calls << "showHelp " + topic; }

    EditorProps props;
    QHash<int, ParserSettings> parsers;
    std::optional<OpenEditorSettings> editors;
    Settings settings;
    QStringList calls;
};

} // namespace quillon::testing
