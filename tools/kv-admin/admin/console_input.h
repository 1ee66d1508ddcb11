#pragma once
// What kv-admin reads from its standard input: answers to prompts and
// secrets (passwords, the CSC), which a terminal must not echo.

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kv::admin {

class ConsoleInput {
public:
    virtual ~ConsoleInput() = default;
    // Whether a person is typing (prompts make sense).
    virtual bool interactive() const = 0;
    // One line without its end; nothing at the end of the input.
    virtual std::optional<QString> read_line() = 0;
    // The same, not echoed when a person types it.
    virtual std::optional<QString> read_secret() = 0;
};

// The process's standard input.
class StandardInput final : public ConsoleInput {
public:
    bool interactive() const override;
    std::optional<QString> read_line() override;
    std::optional<QString> read_secret() override;
};

// Lines given beforehand, as a pipe would give them.
class ScriptedInput final : public ConsoleInput {
public:
    explicit ScriptedInput(QStringList lines = {}, bool interactive = false)
        : lines_(std::move(lines)), interactive_(interactive) {}
    bool interactive() const override { return interactive_; }
    std::optional<QString> read_line() override;
    std::optional<QString> read_secret() override { return read_line(); }

private:
    QStringList lines_;
    bool interactive_;
};

// A secret from the first line of a file, which must be readable by its
// owner only: a secret others can read is no longer one.
QString read_secret_file(const QString& path);

} // namespace kv::admin
