/*
 * Builds the pre-sale ticket text from a PreVendaDocumento, and a second overload reads the
 * pre-sale by number first. The heading lines are chained on one ComposicaoTexto built on the
 * printer profile. The bar code is added only when the pre-sale's id passes the GTIN check, and
 * the id is printed as text in every case.
 */
#include "documents/ticket_pre_venda.h"

#include "core/check_digits.h"
#include "documents/composicao_texto.h"
#include "documents/documentos_da_venda.h"
#include "documents/leitura_documentos.h"

namespace kv::documents {

DocumentoTexto ticket_pre_venda(const PreVendaDocumento& pre, const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.linha(QStringLiteral("      * * *    P R E    V E N D A    * * *  "))
        .iguais()
        .linha(QStringLiteral("Ticket Nr.:") + QString::number(pre.numero))
        .linha(QStringLiteral("Emitido em:") + data_curta(pre.data) + QStringLiteral(" Hora ") + hora_texto(pre.hora))
        .linha(QStringLiteral("Atendente.:") + QString::number(pre.atendente) + QStringLiteral(" - ") +
               pre.nome_atendente)
        .linha(QStringLiteral("Vendedor..:") + QString::number(pre.vendedor) + QStringLiteral(" - ") +
               pre.nome_vendedor)
        .linha(QStringLiteral("Cliente...:") + QString::number(pre.codigo) + u' ' + pre.nome);
    // An id that fails the GTIN check prints no bar code, only the IDENTIFICADOR line below.
    if (core::is_valid_gtin(pre.id))
        c.barras(pre.id);
    c.linha(QStringLiteral("IDENTIFICADOR: ") + pre.id).tracos();
    return c.documento(true);
}

DocumentoTexto ticket_pre_venda(data::Connection& shared, qint64 numero, const PerfilImpressora& perfil)
{
    // A number of 0 or below skips the query. No number and no record both end in the same
    // exception.
    const std::optional<PreVendaDocumento> pre =
        numero > 0 ? ler_pre_venda_documento(shared, numero) : std::nullopt;
    if (!pre)
        throw DocumentoIndisponivel(QStringLiteral("Não foi selecionado pre venda para imprimir !!"));
    return ticket_pre_venda(*pre, perfil);
}

} // namespace kv::documents
