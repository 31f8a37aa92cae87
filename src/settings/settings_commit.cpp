/*
 * Carries out the settings dialog's OK. applySettings writes setting.ini, reads it back into a
 * Settings, and then alternates between saving each data-folder file and telling the
 * SettingsApplier, keeping only the first write error. openEditorSettings works out from the
 * dialog values what open documents take over. restoreParsers brings every parser except HTML back
 * from its snapshot on Cancel.
 */
#include "settings/settings_commit.h"

namespace quillon {

namespace {

// Once first holds an error, later errors are dropped, so the caller sees the earliest step that
// failed.
void keepFirstError(IoResult &first, const IoResult &r)
{
    if (first && !r)
        first = r;
}

// Folders typed without their trailing separator still name the folder.
void appendSlash(SettingValues &values, QByteArrayView section)
{
    const QString text = values.text(section);
    // "/srv/site" becomes "/srv/site/". An empty value, or one already ending in '/', is left
    // unchanged.
    if (!text.isEmpty() && !text.endsWith(u'/'))
        values.setText(section, text + u'/');
}

} // namespace

OpenEditorSettings openEditorSettings(const SettingValues &values, const EditorProps &textProp,
                                      const QList<ParserSettings> &parsers)
{
    OpenEditorSettings e;
    e.textProp = editorPropsFromDialog(values, textProp);
    e.htmlParser = htmlParserFromSettings(values);
    e.parsers = parsers;
    e.colorHtml = values.checked("chkColorClassify");
    e.colorCss = values.checked("chkColorClassifyCSS");
    e.colorXml = values.checked("chkColorXML");
    e.popupMenu = !values.checked("chkDragCopy");
    e.textColor = values.color("Shape21");
    e.htmlColorPanel = values.checked("chkHTMLColor");
    e.barTop = values.checked("chkHTMLBarTop");
    // The schema gives updUndoMax a range of 64 to 32767.
    e.undoLimit = values.position("updUndoMax");
    return e;
}

IoResult applySettings(const DialogResult &result, const QString &dataFolder, SettingsApplier &applier, bool *applied)
{
    if (applied)
        *applied = false;
    // Works on a copy, so the slash fix-ups change what is written without altering the caller's
    // result.
    SettingValues values = result.values;
    appendSlash(values, "txtFixedDirectory");
    appendSlash(values, "txtDocumentRoot");

    const QString iniPath = dataFolder + QLatin1String(SettingIniName);
    // Writes the file and then reads it back, so settings holds what SetValue makes of the file on
    // disk, not the raw dialog values.
    if (IoResult r = SaveSetting(values, iniPath); !r)
        return r;
    QString readError;
    const std::optional<IniFile> ini = readIniFile(iniPath, &readError);
    if (!ini)
        return IoResult::failure(readError);
    const Settings settings = SetValue(*ini, dataFolder);

    // From here on every applier step runs through endApply. *applied is true even if the returned
    // result is a write failure.
    if (applied)
        *applied = true;
    applier.beginApply();
    IoResult first;

    // textProp() is read before setTextProp replaces it, so the dialog's editor pages are applied
    // on top of the current properties.
    const OpenEditorSettings editors = openEditorSettings(values, applier.textProp(), result.parsers);
    applier.setTextProp(editors.textProp);
    // The HTML parser is saved first and then applied. The other parsers, further down, are
    // applied first and then saved.
    keepFirstError(first, saveParser(dataFolder, editors.htmlParser));
    applier.setParser(editors.htmlParser);
    applier.setMenuFontZenkaku(settings.chkMenuFont_Zenkaku);

    applier.applyToOpenEditors(editors);
    applier.setAutoSave(settings.chkAutoSaveFunc, settings.autoSaveIntervalMs());

    keepFirstError(first, saveImageEditors(dataFolder, result.imageEditors));
    applier.imageEditorsChanged(result.imageEditors);
    applier.rebuildFileTypeLists();
    applier.setMenuIcons(settings.chkMenuIcon);
    applier.settingsChanged(settings);

    keepFirstError(first, savePluginPaths(dataFolder, result.plugins));
    applier.loadPlugins(result.plugins);

    for (const ParserSettings &parser : result.parsers) {
        applier.setParser(parser);
        keepFirstError(first, saveParser(dataFolder, parser));
    }

    keepFirstError(first, saveRegExpList(dataFolder, result.regExps));
    // The list is saved in every case; completion is rebuilt only while chkUseRegExp is on.
    if (settings.chkUseRegExp)
        applier.rebuildRegExpCompletion(result.regExps);

    keepFirstError(first, removeSnapshots(dataFolder));
    applier.rebuildUserBrowser();
    keepFirstError(first, saveSettingTree(dataFolder, result.tree));
    applier.endApply();
    return first;
}

void restoreParsers(const QString &dataFolder, SettingsApplier &applier)
{
    for (ParserKind kind : AllParsers) {
        // Html is skipped: applySettings builds it from setting.ini values through
        // htmlParserFromSettings. Only the other kinds are read back from snapshots.
        if (kind == ParserKind::Html)
            continue;
        if (std::optional<ParserSettings> p = readSnapshot(dataFolder, kind))
            applier.setParser(*p);
    }
}

} // namespace quillon
