// libFuzzer target: the data-file codec, the INI reader and writer, and the parsers of values
// found in data files (bracket data, parser payloads).
#include "settings/data_file.h"
#include "settings/ini_file.h"
#include "settings/parser_files.h"
#include "settings/settings_store.h"
#include "settings/user_languages.h"

#include "encoding/cp932.h"

#include <cstdlib>

using namespace quillon;

namespace {

void check(bool ok)
{
    if (!ok)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView raw(reinterpret_cast<const char *>(data), qsizetype(size));

    const QByteArray decoded = decodeDataBytes(raw);
    check(isUtf8DataBytes(decoded));
    if (!decoded.startsWith("\xEF\xBB\xBF")) // only one byte-order mark is dropped
        check(decodeDataBytes(decoded) == decoded);

    // Reading and writing settle after one pass: a written file reads back to itself.
    const IniFile ini = IniFile::parse(decoded);
    const QByteArray once = ini.serialize();
    const IniFile again = IniFile::parse(once);
    check(again.serialize() == once);
    check(again.sections().size() == ini.sections().size());
    for (const QByteArray &s : ini.sections()) {
        check(again.hasSection(s));
        for (const QByteArray &k : ini.keys(s))
            check(again.value(s, k) == ini.value(s, k));
    }

    IniFile changed = ini;
    changed.setValue("fuzz", "Key", raw.first(qMin<qsizetype>(raw.size(), 40)));
    check(IniFile::parse(changed.serialize()).hasKey("FUZZ", "key"));

    for (qsizetype max : {qsizetype(0), qsizetype(1), qsizetype(255)}) {
        const QByteArray cut = cutUtf8(decoded, max);
        check(cut.size() <= max && decoded.startsWith(cut));
        check(isUtf8DataBytes(cut));
    }

    (void)SetValue(ini, QStringLiteral("/nonexistent/"));
    (void)LoadSetting(ini);
    (void)parseBracketData(decoded);
    (void)decodeParserPayload(ParserKind::Perl, raw);
    (void)readParserIni(ParserKind::Html, ini);
    (void)readParserIni(ParserKind::Css, ini);
    return 0;
}
