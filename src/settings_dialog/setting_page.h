#pragma once

// One page of the settings dialog. Pages without behaviour are plain forms; pages with behaviour
// override the hooks below. Every page's controls are moved to and from setting.ini by the schema.
#include "settings/settings_applier.h"
#include "settings/settings_commit.h"

#include <QWidget>

#include <memory>

namespace quillon {

// What the pages share while the dialog is open.
struct SettingContext {
    QString dataFolder;
    SettingsApplier &applier;
    SettingValues loaded;          // setting.ini as the dialog opened it
    EditorProps textProp;          // TextProp1 when the dialog opened
    QList<ParserSettings> parsers; // CSS, Perl, XML and PHP, edited in place by their pages
    ParserSettings &parser(ParserKind kind);
};

class SettingPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The set-up that runs once, just after the dialog is first shown (lists, snapshots).
    virtual void finishSetup(SettingContext &) {}
    // The page becomes the current one.
    virtual void pageShown() {}
    // OK, before setting.ini is written: press pending buttons, tidy inputs. False keeps the
    // dialog open.
    virtual bool prepareCommit() { return true; }
    // OK: the page's lists into the result.
    virtual void collect(DialogResult &) const {}
};

// The page of a tree position ("0-0", "2-0-1"), created with its form.
std::unique_ptr<SettingPage> createSettingPage(const QString &key, SettingContext &context);

} // namespace quillon
