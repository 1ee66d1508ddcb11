#pragma once
// Every difference between the engines that SQL text must know about, behind
// one small interface; what both engines spell alike is a plain function.

#include "data/catalogue/engine.h"

#include <QString>
#include <QVariant>

namespace kv::data {

enum class LikeMatch {
    Contains,
    StartsWith,
};

// A condition with one '?' and the value to bind to it.
struct TextCondition {
    QString sql;
    QVariant value;
};

class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;

    // A table or column name as SQL text: lower case, reserved words quoted.
    QString quote(const QString& name) const;

    // The text expression contains (or starts with) what the operator typed,
    // regardless of case and of the accents of Portuguese letters, the same
    // on both engines. Every character typed stands for itself: "%", "_",
    // "*", "?", "[" and "\" are no wildcards.
    virtual TextCondition match_text(const QString& expression, const QString& typed, LikeMatch match) const = 0;
};

const Dialect& dialect_for(Engine engine);

// Null-safe boolean tests: null counts as false ("x<>true" would leave the
// null rows out of both answers).
QString isTrue(const QString& expression);
QString is_not_true(const QString& expression);

} // namespace kv::data
