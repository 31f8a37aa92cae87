#pragma once

// The candidate lists of the completion pop-up, built from the document's bytes, the grammar and
// the settings. Nothing here shows anything: the window and the triggers read the result.
#include "completion_facts.h"
#include "dtd_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct Candidate {
    std::string caption;   // shown, and matched against what the user types
    std::string text;      // the second column
    // Taken from the document or the settings: inserted as it stands, never read as a template.
    bool literal = false;
    friend bool operator==(const Candidate &, const Candidate &) = default;
};

enum class CandidateKind { None, Element, Attribute, Value, ScriptName, RegExp };

struct CandidateList {
    CandidateKind kind = CandidateKind::None;
    std::vector<Candidate> items;
    bool sorted = true;           // kept sorted by caption
    bool insertCaption = false;   // the caption is inserted, not the second column
    std::string currentAttribute; // value lists: the attribute whose values these are
    QStringList notes;            // status notes, each shown for two seconds
    // A Cancel/Ignore question to ask before the list is shown; Cancel shows nothing.
    QString question;
    bool blankFirst = false;      // "~": a blank is typed before the list opens
};

struct CompletionOptions {
    const DtdSettings *dtd = nullptr;
    bool lowerCaseElements = false;     // chkELMLC
    bool lowerCaseAttributes = false;   // chkAttrLC
    std::string charset;                // the document's charset name
    std::string defaultDocument;        // "html w": the default text or the generated skeleton
    QDateTime now;                      // "現在の時間"
};

struct CompletionRequest {
    std::string_view text;
    std::size_t caret = 0;
    DocumentMode mode = DocumentMode::Html;
    ActiveGrammar *grammar = nullptr;
    const CompletionFacts *facts = nullptr;
    CompletionOptions options;
};

// After "<" (the "<" not yet written).
CandidateList elementCandidates(const CompletionRequest &request);
// After a blank inside a tag.
CandidateList attributeCandidates(const CompletionRequest &request);
// Between an empty pair of quotes (ShowAttrVList). Empty unless IsAttrVMode holds.
CandidateList valueCandidates(const CompletionRequest &request);

// The attribute name left of the nearest "=" at or left of the caret, back to a NUL, blank, tab,
// line end or "<"; a trailing " ★" dropped; lower case.
std::string currentAttributeAt(std::string_view text, std::size_t caret);

// ShowJSKouho: "function" name (params) in each text.
std::vector<Candidate> javaScriptCandidates(const std::vector<std::string> &texts);

// Perl and PHP names for a sigil ("$", "@", "%", "&" and "~"); regExps is the stored list for "~".
CandidateList scriptNameCandidates(const CompletionRequest &request, char sigil, const QStringList &regExps);

// lskouhoTriming: the first of each caption stays.
void lskouhoTriming(std::vector<Candidate> &items);

// The languages offered for lang, hreflang and xml:lang.
std::vector<Candidate> languageCandidates();
// The charsets offered for charset.
std::vector<Candidate> charsetCandidates();

inline constexpr const char *kNoCandidatesNote = "候補がありませんでした...";
inline constexpr const char *kCommentFreeNote = "ｺﾒﾝﾄ部分なので自由に記述できます...";
inline constexpr const char *kAssistOffNote = "入力支援が無効になっています...";
inline constexpr const char *kCurrentTimeCaption = "現在の時間";
inline constexpr const char *kCurrentTimeFormat = "yyyy-mm-dd\"T\"hh:nn:ss+09:00";

} // namespace quillon
