/*
 * Turns a DocumentoTexto into the exact lines for the receipt printer and prints them as one job.
 * compor_documento_texto wraps the document's lines with the profile's control strings, the
 * optional shop header, a closing rule and the feed lines. imprimir_documento_texto reads the shop
 * only when the header is wanted. It sends to the named printer or the terminal's receipt printer.
 */
#include "documents/imprimir_documento_texto.h"

#include "documents/impressoras_do_terminal.h"

namespace kv::documents {
namespace {

// The trade name is always printed in bold. The company name and the phone are skipped when empty,
// while the address lines are printed even when blank.
void cabecalho(QStringList& linhas, const PerfilImpressora& perfil, const DadosLoja& loja)
{
    const int w = perfil.largura;
    const auto negrito = [&](const QString& texto) {
        return perfil.ativa_negrito + centralizar(texto, w) + perfil.desativa_negrito;
    };
    linhas << negrito(loja.fantasia);
    if (!loja.razao.isEmpty())
        linhas << negrito(loja.razao);
    linhas << centralizar(loja.endereco_completo, w) << centralizar(loja.bairro, w)
           << centralizar(loja.cidade + QLatin1Char(' ') + loja.uf, w);
    if (!loja.telefone.isEmpty())
        linhas << centralizar(QStringLiteral("Fone(s)") + loja.telefone, w);
    // Not centred, unlike the lines above.
    linhas << QStringLiteral("CNPJ ") + loja.cnpj + QStringLiteral(" I.E. ") + loja.ie;
    linhas << QString(w, QLatin1Char('='));
}

} // namespace

QString centralizar(const QString& texto, int largura)
{
    // Pads both sides by the full width, then cuts `largura` characters from the middle. For "AB"
    // in 5: the padded text is 12 long, the cut starts at (12-5)/2 = 3 and gives "  AB ". For
    // "ABCDEFG" in 5: 17 long, the cut starts at 6 and gives "BCDEF".
    const QString margem(largura, QLatin1Char(' '));
    const QString largo = margem + texto + margem;
    return largo.mid((largo.size() - largura) / 2, largura);
}

QStringList compor_documento_texto(const DocumentoTexto& documento, const PerfilImpressora& perfil,
                                   const DadosLoja& loja)
{
    QStringList linhas;
    if (!perfil.inicializar.isEmpty())
        linhas << perfil.inicializar;
    if (documento.cabecalho)
        cabecalho(linhas, perfil, loja);
    linhas << documento.linhas;
    // The closing rule is added to every document, with or without a header.
    linhas << QString(perfil.largura, QLatin1Char('='));
    // Each feed line is a single space.
    for (int i = 0; i < perfil.avanco; ++i)
        linhas << QStringLiteral(" ");
    if (!perfil.guilhotina.isEmpty())
        linhas << perfil.guilhotina;
    if (!perfil.gaveta.isEmpty())
        linhas << perfil.gaveta;
    return linhas;
}

void imprimir_documento_texto(const SaidaTexto& saida, const DocumentoTexto& documento,
                              const PerfilImpressora& perfil, const QString& impressora)
{
    // Without a header the shop is not read, so printing works without access to the shop's data.
    const DadosLoja loja = documento.cabecalho ? ler_dados_loja(saida.shared) : DadosLoja{};
    const QString destino = impressora.isEmpty() ? nome_impressora_80mm(saida.local) : impressora;
    saida.printer.imprimir_linhas(destino, compor_documento_texto(documento, perfil, loja));
}

} // namespace kv::documents
