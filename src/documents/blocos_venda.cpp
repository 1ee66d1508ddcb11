/*
 * Writes the text blocks that several sale receipts share into a ComposicaoTexto: who sold to
 * whom, the customer's record, the delivery address and identifiers, and two signed-terms
 * sections. Each function appends to the same composer, so the order in which the caller invokes
 * them is the order on paper. Fields that are empty or only blanks are skipped through definido,
 * so a partial record prints only what it has.
 */
#include "documents/blocos_venda.h"

#include "core/zero_fill.h"

namespace kv::documents {

namespace {

bool definido(const QString& texto)
{
    // A field of only spaces counts as unset, e.g. "   " gives false and its line is dropped.
    return !texto.trimmed().isEmpty();
}

QString codigo_e_nome(const ClienteDocumento& cliente)
{
    // Code, one space, then name, e.g. code 42 gives "42 " followed by the name.
    return QString::number(cliente.codigo) + u' ' + cliente.nome;
}

void assinatura(ComposicaoTexto& c, const ClienteDocumento& cliente)
{
    // The signature rule, then the customer's code and name indented five spaces beneath it.
    c.linha(QStringLiteral("Ass.:___________________________________"))
        .linha(QStringLiteral("     ") + codigo_e_nome(cliente));
}

} // namespace

void identificacao_venda(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto,
                         const QString& antes_da_hora)
{
    // The number is padded by core::zero_fill to six places, and `antes_da_hora` sits between date
    // and time (the sale receipts pass "    Hora ").
    c.linha(QStringLiteral("Terminal..:") + contexto.terminal)
        .linha(QStringLiteral("Nro.......:") + core::zero_fill(venda.numero, 6))
        .linha(QStringLiteral("Emitido em:") + data_curta(venda.data) + antes_da_hora + hora_texto(venda.hora))
        .linha(QStringLiteral("Vendedor..:") + QString::number(venda.vendedor) + QStringLiteral(" - ") +
               venda.nome_vendedor)
        .linha(QStringLiteral("Cliente...:") + codigo_e_nome(venda.cliente));
}

void registro_cliente(ComposicaoTexto& c, const ClienteDocumento& cliente, const FormaRegistroCliente& forma)
{
    // Only the street is tested, so a blank number or complement still leaves its separator and
    // trailing space on the line.
    if (definido(cliente.endereco))
        c.linha(cliente.endereco + forma.entre_endereco_e_numero + cliente.numero + u' ' + cliente.complemento);
    if (definido(cliente.bairro))
        c.linha(cliente.bairro);
    // The CEP is added only when the form asks for it; the carne and vale forms do, the receipt
    // form does not.
    if (definido(cliente.cidade))
        c.linha(cliente.cidade + u' ' + cliente.uf + (forma.com_cep ? u' ' + cliente.cep : QString()));
    if (forma.com_telefone && definido(cliente.telefone))
        c.linha(cliente.telefone);
    if (definido(cliente.cnpj))
        c.linha(forma.rotulo_cnpj + cliente.cnpj);
    if (definido(cliente.ie))
        c.linha(forma.rotulo_ie + cliente.ie);
}

void entrega_e_identificadores(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto)
{
    const EnderecoEntregaDocumento& entrega = venda.entrega;
    if (entrega.definido()) {
        c.tracos().linha(QStringLiteral("       * * * > ENDERECO DE ENTREGA < * * *  ")).tracos();
        for (const QString* campo : {&entrega.endereco, &entrega.bairro, &entrega.cidade, &entrega.obs})
            if (definido(*campo))
                c.linha(*campo);
    }
    // All identifiers are scanned first so the dash rules print only when at least one has a
    // value.
    bool algum = false;
    for (const IdentificadorDocumento& id : venda.identificadores)
        algum = algum || definido(id.valor);
    if (!algum)
        return;
    c.tracos();
    // The caption of identifier n is the terminal's idpdv[n]; the loop reads the first four of
    // each list.
    for (int n = 0; n < 4; ++n)
        if (definido(venda.identificadores[n].valor))
            c.linha(contexto.ajustes.idpdv[n] + u' ' + venda.identificadores[n].valor);
    c.tracos();
}

void termo_compromisso(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto)
{
    // With no terms lines there is neither a heading nor a signature.
    if (contexto.termo_compromisso.isEmpty())
        return;
    c.linha(QStringLiteral("   "))
        .linha(QStringLiteral("   "))
        .linha(QStringLiteral("    T E R M O   D E   C O M P R O M I S S O     "))
        .linha(QStringLiteral("   "));
    // Each terms line goes through texto_livre, so a long line wraps at blanks instead of being
    // cut at the width.
    for (const QString& linha : contexto.termo_compromisso)
        c.texto_livre(linha);
    c.linha(QStringLiteral("   "));
    assinatura(c, venda.cliente);
}

void termos_do_terminal(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto)
{
    // No terminal terms means no signature block either.
    if (contexto.ajustes.termos_cupom.isEmpty())
        return;
    for (const QString& termo : contexto.ajustes.termos_cupom)
        c.texto_livre(termo);
    c.linha(QStringLiteral("   "));
    assinatura(c, venda.cliente);
}

} // namespace kv::documents
