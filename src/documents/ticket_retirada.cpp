/*
 * Builds the pickup ticket as two text documents, the counter stub first and the customer's copy
 * second, both from one sale and one printer profile. A shared helper writes the title, the short
 * sale number and the date and time on each, and only the stub gets the terminal line. The
 * customer's copy adds the customer block unless the sale is for the walk-in code, then up to
 * three identifiers, and ends with a rule and a blank line.
 */
#include "documents/ticket_retirada.h"

#include "core/zero_fill.h"

namespace kv::documents {

namespace {

// The walk-in customer's code: his ticket names nobody.
constexpr int kConsumidor = 1;

// A null terminal leaves out the terminal line, which is how the customer's copy skips it.
void titulo_e_numero(ComposicaoTexto& c, const VendaDocumento& venda, const QString* terminal)
{
    c.titulo_expandido(QStringLiteral("TIKET RETIRADA"), c.largura() / 2).vazia();
    if (terminal)
        c.linha(QStringLiteral("Terminal...:") + *terminal);
    // Only the remainder modulo 1000 is printed, in expanded type, so sale 20345 shows 345 after
    // zero_fill widens it to six places.
    c.linha_com_comandos(QStringLiteral("Nro........: ") + c.expandido(core::zero_fill(venda.numero % 1000, 6)))
        .linha(QStringLiteral("Emitido em.: ") + data_curta(venda.data) + QStringLiteral("        Hora.:") +
               hora_texto(venda.hora));
}

} // namespace

QList<DocumentoTexto> ticket_retirada(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                      const PerfilImpressora& perfil)
{
    ComposicaoTexto canhoto(perfil);
    titulo_e_numero(canhoto, venda, &contexto.terminal);

    ComposicaoTexto c(perfil);
    titulo_e_numero(c, venda, nullptr);
    const ClienteDocumento& cliente = venda.cliente;
    // Code 1 is the walk-in customer, whose copy carries no name or address.
    if (cliente.codigo != kConsumidor) {
        c.linha(QStringLiteral("Cliente....: ") + QString::number(cliente.codigo) + u' ' + cliente.nome);
        // Joined parts leave spaces behind, so an address with every part empty trims to nothing
        // and is dropped.
        for (const QString& linha : {cliente.endereco + u' ' + cliente.numero + u' ' + cliente.complemento,
                                     cliente.bairro, cliente.cidade + u' ' + cliente.uf, cliente.telefone})
            if (!linha.trimmed().isEmpty())
                c.linha(linha);
    }
    // Only the first three of the four identifiers are printed; the fourth is never read here.
    for (int n = 0; n < 3; ++n) {
        const IdentificadorDocumento& id = venda.identificadores[n];
        if (!id.valor.trimmed().isEmpty())
            c.linha(id.descricao + u' ' + id.valor);
    }
    c.iguais().vazia();
    // The stub goes out first and is built with false, while the customer's copy is built with
    // true.
    return {canhoto.documento(false), c.documento(true)};
}

} // namespace kv::documents
