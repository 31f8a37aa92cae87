// quillon-enc: the editor's own encoding detection and conversion on the command line.
//
//   quillon-enc detect FILE...
//       prints, per file: path, encoding code, its label (status panel 6) and the line-end label
//       (panel 7), tab-separated; "raw" is added when the bytes would open unchanged.
//   quillon-enc convert --to CODE [--eol crlf|cr|lf] [--ncr] IN OUT
//       decodes IN as the editor opens a file and encodes it as the editor saves it. CODE is a
//       name (sjis, jis, euc, utf16le, utf16be, utf8bom, utf8) or an encoding code (0-10).
//       Without --eol the file's own line ends are kept. A character the target cannot hold
//       fails the conversion (exit status 1, OUT untouched) unless --ncr writes it as "&#N;".
//       Input that does not decode (binary, unrecognised) is copied unchanged, as the editor
//       saves a raw document.
#include "encoding/text_codec.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace quillon;

namespace {

void out(const QString &s)
{
    std::fputs(s.toLocal8Bit().constData(), stdout);
}

void err(const QString &s)
{
    std::fputs(("quillon-enc: " + s + "\n").toLocal8Bit().constData(), stderr);
}

int usage()
{
    std::fputs("usage: quillon-enc detect FILE...\n"
               "       quillon-enc convert --to CODE [--eol crlf|cr|lf] [--ncr] IN OUT\n"
               "CODE: sjis jis euc utf16le utf16be utf8bom utf8, or an encoding code 0-10\n",
               stderr);
    return 2;
}

std::optional<SaveEncodingChoice> parseTarget(const QString &code)
{
    const QString c = code.toLower();
    if (c == u"sjis" || c == u"shift_jis" || c == u"cp932" || c == u"0" || c == u"5")
        return SaveEncodingChoice::Sjis;
    if (c == u"jis" || c == u"iso-2022-jp" || c == u"2")
        return SaveEncodingChoice::Jis;
    if (c == u"euc" || c == u"euc-jp" || c == u"4" || c == u"6")
        return SaveEncodingChoice::Euc;
    if (c == u"utf16le" || c == u"utf-16le" || c == u"7")
        return SaveEncodingChoice::UniLE;
    if (c == u"utf16be" || c == u"utf-16be" || c == u"8")
        return SaveEncodingChoice::UniBE;
    if (c == u"utf8bom" || c == u"utf-8-bom" || c == u"9")
        return SaveEncodingChoice::Utf8;
    if (c == u"utf8" || c == u"utf-8" || c == u"10")
        return SaveEncodingChoice::Utf8N;
    return std::nullopt;
}

int detect(const QStringList &files)
{
    int status = 0;
    for (const QString &path : files) {
        const auto decoded = RecognizeAndDecodeFile(path);
        if (const auto *error = std::get_if<FileError>(&decoded)) {
            err(error->message);
            status = 1;
            continue;
        }
        const DecodedText &d = std::get<DecodedText>(decoded);
        out(QStringLiteral("%1\t%2\t%3\t%4%5\n")
                .arg(path)
                .arg(d.encodingCode)
                .arg(EncodingLabel(d.encodingCode), LineEndLabel(d.lineEndCode), d.raw ? QStringLiteral("\traw") : QString()));
    }
    return status;
}

int convert(QStringList args)
{
    std::optional<SaveEncodingChoice> target;
    SaveLineEndChoice lineEnd = SaveLineEndChoice::AutoReturnCode;
    UnmappablePolicy policy = UnmappablePolicy::Report;
    QStringList paths;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--to" && !args.isEmpty()) {
            const QString code = args.takeFirst();
            target = parseTarget(code);
            if (!target) {
                err(QStringLiteral("unknown encoding \"%1\"").arg(code));
                return usage();
            }
        } else if (a == u"--eol" && !args.isEmpty()) {
            const QString eol = args.takeFirst().toLower();
            if (eol == u"crlf")
                lineEnd = SaveLineEndChoice::CrLf;
            else if (eol == u"cr")
                lineEnd = SaveLineEndChoice::Cr;
            else if (eol == u"lf")
                lineEnd = SaveLineEndChoice::Lf;
            else {
                err(QStringLiteral("unknown line end \"%1\"").arg(eol));
                return usage();
            }
        } else if (a == u"--ncr") {
            policy = UnmappablePolicy::CharacterReference;
        } else if (a.startsWith(u"--")) {
            err(QStringLiteral("unknown option %1").arg(a));
            return usage();
        } else {
            paths << a;
        }
    }
    if (!target || paths.size() != 2)
        return usage();
    const auto decoded = RecognizeAndDecodeFile(paths[0]);
    if (const auto *error = std::get_if<FileError>(&decoded)) {
        err(error->message);
        return 1;
    }
    const DecodedText &d = std::get<DecodedText>(decoded);
    if (d.raw)
        err(QStringLiteral("%1: not decodable as %2 text; copied unchanged").arg(paths[0], EncodingLabel(d.encodingCode)));
    EncodingChoiceState choices;
    choices.saveEncoding = *target;
    choices.saveLineEnd = lineEnd;
    const EncodedText e = EncodeForSave(d.text, {d.encodingCode, d.lineEndCode, d.raw}, choices, policy);
    if (!e.ok() && policy == UnmappablePolicy::Report) {
        err(QStringLiteral("%1: %2 character(s) cannot be represented in %3; nothing written")
                .arg(paths[0])
                .arg(e.unmappable.size())
                .arg(EncodingLabel(e.encodingCode)));
        std::fputs((DescribeUnmappable(d.text, e.unmappable) + "\n").toLocal8Bit().constData(), stderr);
        return 1;
    }
    if (const auto error = SaveStringToFile(paths[1], e.bytes)) {
        err(error->message);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"detect" && !args.isEmpty())
        return detect(args);
    if (command == u"convert")
        return convert(args);
    return usage();
}
