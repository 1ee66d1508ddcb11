/*
 * Builds the instalment booklet as one text document: a header with terminal, sale number, date,
 * total and the customer's record, then one slip per payment line whose evento is 1, then the
 * commitment terms. The document is returned with its header flag set.
 */
#include "documents/carne_pagamento.h"

#include "core/zero_fill.h"

namespace kv::documents {

DocumentoTexto carne_pagamento(const VendaDocumento& venda, const ContextoDocumento& contexto,
                               const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.vazia().tracos().titulo_expandido(QStringLiteral("CARNE DE PAGAMENTO"), c.largura() / 2).tracos();
    c.linha(QStringLiteral("Terminal..:") + contexto.terminal)
        .linha(QStringLiteral("Venda Nro.:") + QString::number(venda.numero) + QStringLiteral(" Em:") +
               data_curta(venda.data) + u' ' + hora_texto(venda.hora).left(5))
        .linha(QStringLiteral("Valor tot.:") + dinheiro_alinhado(venda.vl_total_geral()))
        .linha(QString::number(venda.cliente.codigo) + u' ' + venda.cliente.nome);
    registro_cliente(c, venda.cliente, kRegistroCarne);
    // An instalment is numbered by its place among all the sale's payment
    // lines, as the slips already handed out were.
    for (qsizetype n = 0; n < venda.pagamentos.size(); ++n) {
        const PagamentoDocumento& parcela = venda.pagamentos[n];
        // Only evento 1 lines are instalments; other payment lines get no slip but still advance
        // n.
        if (parcela.evento != 1)
            continue;
        c.tracos()
            .vazia()
            .linha(QStringLiteral("Parcela Nr. ") + core::zero_fill(n + 1, 3))
            .linha_com_comandos(QStringLiteral("Documento..: ") + c.negrito(parcela.dup.left(12)))
            .linha(QStringLiteral("Vencimento.: ") + data_curta(parcela.venc))
            .linha(QStringLiteral("Valor R$...: ") + dinheiro_alinhado(parcela.valor))
            .barras(parcela.dup);
    }
    c.tracos();
    termo_compromisso(c, venda, contexto);
    return c.documento(true);
}

} // namespace kv::documents
