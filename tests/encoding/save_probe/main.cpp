// Saves through the editor's own file writer in a process of its own, so tests can run it as
// another user or kill it in the middle of a write.
//   save_probe save <path> <text>   one save; exit 0, or 1 with the message on stderr
//   save_probe loop <path> <bytes>  saves two different large texts in turn, printing
//                                   "begin <n>" before and "end <n>" after each save
#include "encoding/file_io.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>

using namespace quillon;

QByteArray pattern(char fill, qsizetype size)
{
    QByteArray bytes(size, fill);
    for (qsizetype i = 0; i + 16 <= size; i += 4096)
        std::memcpy(bytes.data() + i, QByteArray::number(i).rightJustified(15, '0').append('\n').constData(), 16);
    return bytes;
}

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "save") == 0) {
        if (const auto error = SaveStringToFile(path, QByteArray(argv[3]))) {
            std::fprintf(stderr, "%s\n", error->message.toUtf8().constData());
            return 1;
        }
        return 0;
    }
    const qsizetype size = QByteArray(argv[3]).toLongLong();
    const QByteArray texts[2] = {pattern('a', size), pattern('b', size + 4097)};
    for (int n = 0;; ++n) {
        std::printf("begin %d\n", n);
        std::fflush(stdout);
        if (const auto error = SaveStringToFile(path, texts[n % 2])) {
            std::fprintf(stderr, "%s\n", error->message.toUtf8().constData());
            return 1;
        }
        std::printf("end %d\n", n);
        std::fflush(stdout);
    }
}
