#include "tools/kv-admin/admin/console_input.h"

#include "tools/kv-admin/admin/admin_error.h"

#include <QFile>

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace kv::admin {

namespace {

std::optional<QString> read_stdin_line()
{
    std::string line;
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (!any)
        return std::nullopt;
    QString text = QString::fromUtf8(line);
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// Echo off while the secret is typed, back as it was afterwards.
class EchoOff {
public:
    EchoOff()
    {
        active_ = ::tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff()
    {
        if (active_) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
            std::fputc('\n', stderr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

bool StandardInput::interactive() const
{
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<QString> StandardInput::read_line()
{
    return read_stdin_line();
}

std::optional<QString> StandardInput::read_secret()
{
    const EchoOff quiet;
    return read_stdin_line();
}

std::optional<QString> ScriptedInput::read_line()
{
    if (lines_.isEmpty())
        return std::nullopt;
    return lines_.takeFirst();
}

QString read_secret_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(path, file.errorString()));
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw AdminError(QStringLiteral("\"%1\" pode ser lido por outros usuários: proteja-o com chmod 600 antes "
                                        "de usá-lo.").arg(path));
    QString secret = QString::fromUtf8(file.readLine());
    while (secret.endsWith(u'\n') || secret.endsWith(u'\r'))
        secret.chop(1);
    return secret;
}

} // namespace kv::admin
