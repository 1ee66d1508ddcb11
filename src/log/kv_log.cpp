/*
 * Writes the terminal's daily log. Each call builds one timestamped line naming the host, the text
 * and the operator from the registered source, then appends it to the file for that line's date
 * under the terminal folder, creating the dez_log subfolder when it is missing. The clock, the
 * host name and the operator source are all read again for each line, so nothing is cached between
 * calls.
 */
#include "log/kv_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

namespace kv::app {

namespace {

// A text that spans lines would forge or break the next lines of the file.
QString one_line(const QString& text)
{
    // Matches CR, LF and the Unicode line and paragraph separators; it is static so the pattern is
    // compiled once and reused across calls.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    return QString(text).replace(lineBreaks, QStringLiteral(" "));
}

} // namespace

KvLog::KvLog(QString terminal_folder, const platform::Clock& clock, const platform::HostIdentity& host)
    : folder_(std::move(terminal_folder)), clock_(clock), host_(host)
{
}

void KvLog::set_operador(std::function<QuemFez()> quemfez)
{
    quemfez_ = std::move(quemfez);
}

QString KvLog::arquivo_do_dia() const
{
    return arquivo_de(clock_.today());
}

QString KvLog::arquivo_de(const QDate& dia) const
{
    return QDir(folder_).filePath(QStringLiteral("dez_log/KV_log_%1.txt").arg(dia.toString(QStringLiteral("yyyyMMdd"))));
}

bool KvLog::gravar_log(const QString& texto) const
{
    const QDateTime now = clock_.now();
    // Without a source, the line ends with code 0 and an empty name.
    const QuemFez quem = quemfez_ ? quemfez_() : QuemFez{};
    const QString line = QStringLiteral("K.V. %1:%2:%3:%4 %5\n")
                             .arg(now.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")), host_.computer_name(),
                                  one_line(texto), QString::number(quem.codigo), one_line(quem.nome));
    // The line and the file take the same moment, also at midnight.
    const QString path = arquivo_de(now.date());
    QFile file(path);
    // mkpath also returns true when the folder already exists, so only a real failure to create it
    // skips the open; Append keeps the day's earlier lines.
    if (!QDir(folder_).mkpath(QStringLiteral("dez_log")) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("Terminal log not written to %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return false;
    }
    const QByteArray bytes = line.toUtf8();
    // A short write or a failed flush counts as a failure, so true means the whole line reached
    // the file.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        qWarning("Terminal log not written to %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
    return written;
}

} // namespace kv::app
