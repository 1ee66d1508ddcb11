#pragma once
// Command bytes as the documents carry them: one character per byte.

#include <QString>

#include <initializer_list>

namespace kv::test {

inline QString comando(std::initializer_list<int> bytes)
{
    QString s;
    for (const int b : bytes)
        s.append(QChar(b));
    return s;
}

} // namespace kv::test
