// Runs every registered test class of this executable. "-classes A,B" selects classes;
// all other arguments go to QTest (for example a test function name or "-v2").
#include "test_registry.h"

#include <QApplication>
#include <QStringList>
#include <QtTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QStringList only;
    const int at = args.indexOf(QStringLiteral("-classes"));
    if (at > 0 && at + 1 < args.size()) {
        only = args.at(at + 1).split(u',', Qt::SkipEmptyParts);
        args.remove(at, 2);
    }
    int failures = 0;
    for (const auto &entry : quillon::testing::registry()) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(entry.name)))
            continue;
        auto test = entry.make();
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
