#include "documents/recibo_devolucao.h"

#include "core/text_columns.h"

namespace kv::documents {

namespace {

// SI and DC2: condensed print on and off, understood by receipt printers of
// every make, so this document sends them whatever its profile holds.
const QChar kComprimidoLiga(15);
const QChar kComprimidoDesliga(18);

void comprimida(ComposicaoTexto& c, const QString& texto)
{
    const PerfilImpressora& perfil = c.perfil();
    // Without a profile the document is plain text in 40 columns.
    if (!perfil.encontrado)
        c.linha(texto);
    else
        c.linha_com_comandos(kComprimidoLiga + core::fit_width(texto, perfil.largura_comprimido) + kComprimidoDesliga);
}

} // namespace

DocumentoTexto recibo_devolucao(const VendaDocumento& venda, const QList<DevolucaoDocumento>& devolucoes,
                                const ContextoDocumento& contexto, const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.linha(QStringLiteral("                D E V O L U C A O               ")).tracos();
    identificacao_venda(c, venda, contexto, QStringLiteral("     Hora "));
    c.tracos();
    double total = 0;
    for (const DevolucaoDocumento& devolucao : devolucoes) {
        const double valor = devolucao.valor * devolucao.qtde_devolvida;
        comprimida(c, quantidade_alinhada(devolucao.qtde_devolvida) + QStringLiteral(" x ") +
                          core::left_column(devolucao.descricao, 43));
        comprimida(c, core::left_column(devolucao.ref, 20) + u' ' + core::left_column(devolucao.marca.left(20), 30));
        c.linha(QStringLiteral("    R$ ") + dinheiro_alinhado(devolucao.valor) + QStringLiteral(" ==> ") + dinheiro_alinhado(valor));
        total += valor;
    }
    c.tracos().linha(QStringLiteral("        Total          ---> ") + dinheiro_alinhado(total)).tracos();
    return c.documento(true);
}

} // namespace kv::documents
