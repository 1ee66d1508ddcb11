#pragma once
// Every difference between the engines that SQL text must know about, behind
// one small interface; what both engines spell alike is a plain function.

#include "data/engine.h"

#include <QString>

namespace kv::data {

class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;

    // A table or column name as SQL text: lower case, reserved words quoted.
    QString quote(const QString& name) const;

    // The text expression upper-cased with the accents of Portuguese
    // letters removed, the same on both engines (SQLite's upper() knows
    // only ASCII, PostgreSQL's follows the server's locale).
    virtual QString foldedText(const QString& expression) const = 0;

    // "<folded expression> like ? escape '\'"; bind likePattern() to it.
    QString likeCondition(const QString& expression) const;
};

const Dialect& dialectFor(Engine engine);

enum class LikeMatch {
    Contains,
    StartsWith,
};

// The typed text as a pattern for likeCondition: folded the same way, with
// "%", "_" and "\" standing for themselves.
QString likePattern(const QString& typed, LikeMatch match);

// Null-safe boolean tests: null counts as false ("x<>true" would leave the
// null rows out of both answers).
QString isTrue(const QString& expression);
QString isNotTrue(const QString& expression);

} // namespace kv::data
