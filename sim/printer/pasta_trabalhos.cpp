/*
 * Stores each job a connection delivers as a pair of files named by a running counter: the raw
 * bytes, and a PNG drawn from the interpreted paper. It also builds one log line per job. The
 * constructor creates the folder and starts the counter after the highest number already present,
 * so new jobs are numbered past old ones. Every write goes through QSaveFile, so a file appears
 * only when it is complete.
 */
#include "sim/printer/pasta_trabalhos.h"

#include "sim/printer/desenho_papel.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace kv::sim::impressora {

namespace {

int ultimo_numero(const QDir& pasta)
{
    // Only names job-<digits>.bin or job-<digits>.png count, and other files are ignored;
    // job-0007.bin next to job-0012.png gives 12.
    static const QRegularExpression nome(QStringLiteral(R"(^job-(\d+)\.(bin|png)$)"));
    int ultimo = 0;
    for (const QString& arquivo : pasta.entryList(QDir::Files)) {
        const auto achado = nome.match(arquivo);
        if (achado.hasMatch())
            ultimo = std::max(ultimo, achado.captured(1).toInt());
    }
    return ultimo;
}

// Written whole or not at all, so whoever watches the folder never reads half a job.
template <typename Escrita>
void gravar(const QString& caminho, Escrita escrever)
{
    QSaveFile arquivo(caminho);
    // Short-circuits: a failed open, a writer returning false or a failed commit each throw, and
    // an uncommitted QSaveFile discards its temporary file.
    if (!arquivo.open(QIODevice::WriteOnly) || !escrever(arquivo) || !arquivo.commit())
        throw std::runtime_error("cannot write " + caminho.toStdString() + ": " + arquivo.errorString().toStdString());
}

QString contagem(qsizetype quantos, const char* um, const char* varios)
{
    return QStringLiteral("%1 %2").arg(quantos).arg(QLatin1String(quantos == 1 ? um : varios));
}

QString resumo(const QString& nome, qsizetype bytes, const Papel& papel)
{
    // The line count is always present, even at zero, while the other parts appear only when
    // nonzero, as in "job-0003 (412 bytes): 5 lines, 1 cut, 1 drawer pulse".
    QStringList partes{contagem(papel.linhas().size(), "line", "lines")};
    const auto acrescentar = [&partes](qsizetype quantos, const char* um, const char* varios) {
        if (quantos > 0)
            partes.append(contagem(quantos, um, varios));
    };
    acrescentar(papel.cortes().size(), "cut", "cuts");
    acrescentar(papel.codigos_barras().size(), "bar code", "bar codes");
    acrescentar(papel.qrcodes().size(), "QR code", "QR codes");
    acrescentar(papel.gavetas.size(), "drawer pulse", "drawer pulses");
    acrescentar(papel.bipes, "beep", "beeps");
    acrescentar(papel.desconhecidos.size(), "unknown command", "unknown commands");
    if (!papel.pendente.isEmpty())
        partes.append(QStringLiteral("text left without a line feed"));
    return QStringLiteral("%1 (%2 bytes): %3").arg(nome).arg(bytes).arg(partes.join(QStringLiteral(", ")));
}

} // namespace

PastaTrabalhos::PastaTrabalhos(const QString& pasta) : pasta_(QDir(pasta).absolutePath())
{
    if (!QDir().mkpath(pasta_))
        throw std::runtime_error("cannot create the folder " + pasta_.toStdString());
    // Resumes after the highest existing number: 12 found makes the next job 13; an empty folder
    // starts at 1.
    proximo_ = ultimo_numero(QDir(pasta_)) + 1;
}

QStringList PastaTrabalhos::guardar(const QByteArray& conexao)
{
    QStringList linhas;
    for (const QByteArray& documento : separar_documentos(conexao))
        linhas.append(guardar_trabalho(documento));
    return linhas;
}

QString PastaTrabalhos::guardar_trabalho(const QByteArray& bytes)
{
    // Zero-padded to four digits, so 5 becomes job-0005. The counter advances before anything is
    // written, so a job whose write throws does not have its number reused.
    const QString nome = QStringLiteral("job-%1").arg(proximo_++, 4, 10, QLatin1Char('0'));
    const QString base = QDir(pasta_).filePath(nome);
    const Papel papel = interpretador_.ler(bytes);
    gravar(base + ".bin", [&bytes](QSaveFile& arquivo) { return arquivo.write(bytes) == bytes.size(); });
    // The .png is written after the .bin, so if drawing or saving fails the raw bytes are already
    // kept. The runtime_error then leaves guardar, and the remaining documents of that connection
    // are not stored.
    gravar(base + ".png", [&papel](QSaveFile& arquivo) { return desenhar(papel).save(&arquivo, "PNG"); });
    return resumo(nome, bytes.size(), papel);
}

} // namespace kv::sim::impressora
