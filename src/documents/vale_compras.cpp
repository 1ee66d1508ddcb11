/*
 * Composes the voucher a sale issued as one text document. Around the expanded title it puts the
 * terminal, the customer's code and name and registration lines, then today's date from the
 * context, the voucher number in expanded type, its value aligned as money, and a bar code of that
 * same number.
 */
#include "documents/vale_compras.h"

namespace kv::documents {

DocumentoTexto vale_compras(const VendaDocumento& venda, const ValeDocumento& vale, const ContextoDocumento& contexto,
                            const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.vazia()
        .vazia()
        .tracos()
        .linha(QStringLiteral("Terminal..:") + contexto.terminal)
        .titulo_expandido(QStringLiteral("VALE COMPRAS"), c.largura() / 2)
        .tracos()
        .linha(QString::number(venda.cliente.codigo) + u' ' + venda.cliente.nome);
    // Customer registration lines come from the shared block helper with the voucher's selector.
    registro_cliente(c, venda.cliente, kRegistroVale);
    c.tracos()
        .linha(QStringLiteral("Data.....:") + data_curta(contexto.hoje))
        .linha_com_comandos(QStringLiteral("Vale Nro.:") + c.expandido(vale.documento))
        .linha(QStringLiteral("Valor R$.:") + dinheiro_alinhado(vale.valor))
        .barras(vale.documento)
        .vazia();
    // The voucher number feeds both the expanded line and the bar code, so the printed text and
    // the code always match.
    return c.documento(true);
}

} // namespace kv::documents
