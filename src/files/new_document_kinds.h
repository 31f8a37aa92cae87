#pragma once

// What a new document can be made from: the entries of the New sub-menu and of the dialog
// TNewFiles, and the type a template's document gets. Pure logic.
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

enum class NewKind { Text, Html, FramePage, Css, Perl, Php, Xml, Template, Separator, Language };

struct NewFileEntry {
    NewKind kind;
    QString caption;
    QString typeName; // the type of CreateNewPage ("HTML", a language's name); empty for the others
    friend bool operator==(const NewFileEntry &, const NewFileEntry &) = default;
};

// TNewFiles: the eight fixed entries, the separator, then one entry per registered language.
QList<NewFileEntry> NewFilesEntries(const QStringList &languages);

// The entry that cmbNewFileType names ("HTML" selects "HTML（通常）"); the HTML entry when it
// names none.
int PreselectedNewFilesEntry(const QList<NewFileEntry> &entries, const QString &cmbNewFileType);

// The seven fixed items of the New sub-menu, before the languages.
struct NewMenuItem {
    const char *objectName; // mnuCreateNew<Kind>
    NewKind kind;
};
const QList<NewMenuItem> &NewMenuItems();
NewFileEntry NewEntryOf(NewKind kind);

// The type of the new document a template makes: "text" as "Text", "html" as "HTML", any other
// file type as it is.
QString NewDocumentTypeOf(const QString &templateFileType);

// The tab image a new document of the type shows.
int NewKindImage(NewKind kind);

} // namespace quillon
