#pragma once

// What the settings dialog needs from the running application: the state it starts from and the
// steps of its OK that reach beyond the data folder (open editors, timers, lists, plug-ins). The
// main window implements it; the dialog and applySettings only call it.
#include "settings/editor_props.h"
#include "settings/list_files.h"
#include "settings/parser_files.h"
#include "settings/settings.h"

#include <QStringList>

namespace quillon {

// What every open document window takes over from a confirmed dialog.
struct OpenEditorSettings {
    EditorProps textProp;          // TextProp1 after the dialog's editor pages
    ParserSettings htmlParser;     // rebuilt from the HTML colour page
    QList<ParserSettings> parsers; // CSS, Perl, XML and PHP as the dialog left them
    bool colorHtml = true;         // chkColorClassify: HTML, Perl and PHP documents
    bool colorCss = true;          // chkColorClassifyCSS
    bool colorXml = true;          // chkColorXML
    bool popupMenu = true;         // off while chkDragCopy
    Color textColor;               // Shape21
    bool htmlColorPanel = true;    // chkHTMLColor
    bool barTop = false;           // chkHTMLBarTop
    int undoLimit = 64;            // updUndoMax
    friend bool operator==(const OpenEditorSettings &, const OpenEditorSettings &) = default;
};

class SettingsApplier {
public:
    virtual ~SettingsApplier() = default;

    // The state the dialog opens with.
    virtual EditorProps textProp() const = 0;
    virtual ParserSettings parser(ParserKind kind) const = 0;
    // The generated text of a new HTML document, shown while no template of the user's is set.
    virtual QString defaultHtmlDocument() const = 0;

    // OK, in the order applySettings calls them.
    virtual void beginApply() = 0; // status note, redraw locked
    virtual void setTextProp(const EditorProps &props) = 0;
    virtual void setParser(const ParserSettings &parser) = 0; // also Cancel's restore
    virtual void setMenuFontZenkaku(bool on) = 0;
    virtual void applyToOpenEditors(const OpenEditorSettings &editors) = 0;
    virtual void setAutoSave(bool on, int intervalMs) = 0;
    virtual void imageEditorsChanged(const QList<ImageEditor> &editors) = 0;
    virtual void rebuildFileTypeLists() = 0;
    virtual void setMenuIcons(bool hidden) = 0;
    virtual void settingsChanged(const Settings &settings) = 0; // the result of SetValue
    virtual void loadPlugins(const QStringList &paths) = 0;
    virtual void rebuildRegExpCompletion(const QList<RegExpEntry> &entries) = 0;
    virtual void rebuildUserBrowser() = 0;
    virtual void endApply() = 0;

    // Cancel and help.
    virtual void reloadFtpSites() = 0;
    virtual void showHelp(const QString &topic) = 0;
};

} // namespace quillon
