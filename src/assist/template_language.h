#pragma once

// The boilerplate template language: backslash codes, prompted /*fields*/ with [defaults], and
// the "|" that splits a template into the text before and after the selection or caret.
// "\d", "\i" and "\%" are left for the insertion, which knows the line and the caret; a literal
// backslash travels to it as the byte 0xFF.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillon {

enum class TemplateFile {
    FullPath,    // \F
    Relative,    // \f
    Picture,     // \p, relative like \f
};

// Where the codes get their values. A value takes no part in the field or "|" steps and its
// backslashes stay backslashes. It is inserted as it is, except inside a quoted attribute value
// of the template, where its quotes are written as attribute values write them (&quot;).
class TemplateSources {
public:
    virtual ~TemplateSources() = default;
    virtual QString charsetName() = 0;                       // \m
    virtual QString typeCaption() = 0;                       // \v
    virtual QString standardDate() = 0;                      // \Y
    virtual std::optional<QString> dateFromDialog() = 0;     // \y; nullopt when cancelled
    virtual std::optional<QString> colorFromDialog() = 0;    // \C
    virtual QString colorFromPicker() = 0;                   // \c; empty without a choice
    virtual std::optional<QString> file(TemplateFile kind) = 0;
    // The input box of a prompted field; nullopt when cancelled.
    virtual std::optional<QString> askField(const QString &prompt, const QString &defaultValue) = 0;
};

inline constexpr const char *kFieldCaption = "置き換えﾀﾞｲｱﾛｸﾞ";
// A literal backslash on its way from the expansion to the insertion (0xFF never occurs in UTF-8).
inline constexpr char kBackslash = char(0xFF);

struct ExpandedTemplate {
    QByteArray before;
    QByteArray after;
    bool split = false;   // the template held a "|"
    // "Insert : " + before [+ " ... " + after], as the status bar shows it.
    QString note() const;
};

ExpandedTemplate expandTemplate(QByteArrayView text, TemplateSources &sources);

} // namespace quillon
