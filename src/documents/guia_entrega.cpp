/*
 * Lays out the delivery guide as lines on the receipt printer. It prints the sale heading, then
 * the customer block for a registered customer and the framed delivery address when one is set. It
 * then lists each item to deliver and ends with the receiver's signature lines. The shape of every
 * line comes from the ComposicaoTexto built on the printer profile.
 */
#include "documents/guia_entrega.h"

#include "core/text_columns.h"

namespace kv::documents {

namespace {

// Underlines the three item columns laid out below, 6, 10 and 29 wide with one space between.
const QString kSeparadorItens = QStringLiteral("====== ========== =============================");
const QString kMoldura = QStringLiteral("   ==================================   ");

} // namespace

DocumentoTexto guia_entrega(const VendaDocumento& venda, const QList<ItemEntregaDocumento>& itens,
                            const ContextoDocumento& contexto, const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.titulo_expandido(QStringLiteral("GUIA DE ENTREGA"), 20)
        .linha(QStringLiteral("----------------------------------------"))
        .linha(QStringLiteral("Terminal.:") + contexto.terminal)
        .linha(QStringLiteral("Venda Nr.:") + QString::number(venda.numero) + QStringLiteral("  Em:") +
               data_curta(venda.data) + QStringLiteral(" T ") + hora_texto(venda.hora));
    const ClienteDocumento& cliente = venda.cliente;
    // An unregistered customer gets no customer lines at all, not even the name.
    if (cliente.cadastrado) {
        // Address, district and other fields are printed even when empty; only the e-mail line
        // below is skipped when blank.
        c.linha(QStringLiteral("Cliente:") + QString::number(cliente.codigo) + u' ' + cliente.nome)
            .linha(QStringLiteral("CPF / CNPJ:") + cliente.cnpj + QStringLiteral("  RG/IE:") + cliente.ie)
            .linha(QStringLiteral("Endereco:") + cliente.endereco + u' ' + cliente.numero + u' ' +
                   cliente.complemento)
            .linha(QStringLiteral("Bairro:") + cliente.bairro)
            .linha(QStringLiteral("Cidade:") + cliente.cidade + u' ' + cliente.uf)
            .linha(QStringLiteral("Telefone:") + cliente.telefone);
        if (!cliente.email.trimmed().isEmpty())
            c.linha(QStringLiteral("Email:") + cliente.email);
    }
    const EnderecoEntregaDocumento& entrega = venda.entrega;
    // The four address lines are printed as they are, blank ones included.
    if (entrega.definido())
        c.linha(kMoldura)
            .linha(QStringLiteral("   * * * > ENDERECO DE ENTREGA < * * *  "))
            .linha(kMoldura)
            .linha(entrega.endereco)
            .linha(entrega.bairro)
            .linha(entrega.cidade)
            .linha(entrega.obs)
            .linha(kMoldura);
    c.vazia()
        .linha(QStringLiteral(" Qtde     Ref.           Descricao             "))
        .linha(kSeparadorItens);
    for (const ItemEntregaDocumento& item : itens)
        c.linha(core::left_column(quantidade_alinhada(item.qtde).trimmed(), 6) + u' ' + core::left_column(item.ref, 10) + u' ' +
                core::left_column(item.descricao, 29));
    c.linha(kSeparadorItens)
        .linha(QStringLiteral("Recebi o(s) produto(s) acima descritos"))
        .linha(QStringLiteral("em perfeitas condições conforme combinado"))
        .vazia()
        .vazia()
        .linha(QStringLiteral("Ass.:___________________________________"))
        .linha(QStringLiteral("CPF / Nome do recebedor"))
        .vazia()
        .vazia();
    return c.documento(true);
}

} // namespace kv::documents
