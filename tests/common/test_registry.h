#pragma once

// One test executable per source folder: each tst_*.cpp registers its QtTest classes here and
// tests/common/test_main.cpp runs them all (or those named with "-classes A,B").
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace quillon::testing {

struct TestEntry {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<TestEntry> &registry()
{
    static std::vector<TestEntry> entries;
    return entries;
}

struct Registrar {
    Registrar(const char *name, std::function<std::unique_ptr<QObject>()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};

} // namespace quillon::testing

#define QUILLON_TEST(Class) \
    static const ::quillon::testing::Registrar quillonRegistrar##Class(#Class, [] { return std::make_unique<Class>(); });
