/*
 * Turns receipt copies into printer jobs and files. A copy is split into lines, then the terminal
 * printer's feed lines and cut command are added, and the job goes to the 80 mm printer; a print
 * error becomes an operator alert. guardar writes both copies under comprovantes_tef, named after
 * the sanitised NSU.
 */
#include "payments/comprovantes_tef.h"

#include "documents/impressoras_do_terminal.h"
#include "documents/imprimir_relatorio.h"

#include <QRegularExpression>

namespace kv::payments {

QString nome_arquivo_seguro(const QString& texto)
{
    QString nome;
    for (const QChar c : texto) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            nome += c;
    }
    // Every other character is dropped, so "12/34 ab" gives "1234ab"; the "_" fallback keeps the
    // base name from ending in a bare slash.
    return nome.isEmpty() ? QStringLiteral("_") : nome;
}

QStringList linhas_comprovante(const QString& via)
{
    // Matches a literal backslash followed by n or N, or an LF or CRLF break; "A\\nB\r\nC\n"
    // splits into "A", "B", "C" and "".
    static const QRegularExpression quebra(QStringLiteral("\\\\[nN]|\\r?\\n"));
    QStringList linhas = via.split(quebra);
    // Dropping trailing empty lines means an empty copy, or one made only of breaks, yields no
    // lines and prints nothing.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void ComprovantesTef::imprimir(const QString& via)
{
    QStringList linhas = linhas_comprovante(via);
    if (linhas.isEmpty())
        return;
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(s_.local);
    // Each feed line is a single space, and there are perfil.avanco of them.
    for (int i = 0; i < perfil.avanco; ++i)
        linhas << QStringLiteral(" ");
    if (!perfil.guilhotina.isEmpty())
        linhas << perfil.guilhotina;
    enviar(linhas);
}

void ComprovantesTef::imprimir_qrcode(const QString& texto)
{
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(s_.local);
    enviar(documents::renderizar_relatorio(QStringLiteral("</zera></ce><qrcode_largura>8</qrcode_largura><qrcode>") +
                                               texto + QStringLiteral("</qrcode></lf></lf></corte_total>"),
                                           perfil));
}

void ComprovantesTef::enviar(const QStringList& linhas)
{
    try {
        s_.printer.imprimir_linhas(documents::nome_impressora_80mm(s_.local), linhas);
    } catch (const platform::PrintError& e) {
        s_.alerts.beep();
        s_.alerts.message(e.message());
    }
}

void ComprovantesTef::imprimir_vias(const QString& via_estabelecimento, const QString& via_cliente,
                                    const QString& pergunta)
{
    imprimir(via_estabelecimento);
    // Tested on the split lines, so a customer copy of only breaks neither prints nor asks the
    // question.
    if (linhas_comprovante(via_cliente).isEmpty())
        return;
    // Without a question, the customer copy always prints.
    if (pergunta.isEmpty() || s_.alerts.ask(pergunta))
        imprimir(via_cliente);
}

bool ComprovantesTef::guardar(const QString& nsu, const QString& via_estabelecimento, const QString& via_cliente)
{
    const QString base = QStringLiteral("comprovantes_tef/") + nome_arquivo_seguro(nsu);
    const bool loja = s_.arquivos.write(base + QStringLiteral("_via_do_estabelecimento.txt"), via_estabelecimento.toUtf8());
    const bool cliente = s_.arquivos.write(base + QStringLiteral("_via_do_cliente.txt"), via_cliente.toUtf8());
    // Both writes are attempted even when the first fails.
    return loja && cliente;
}

} // namespace kv::payments
