/*
 * Composes the agreement account's printed texts line by line with a chained text composer: the
 * statement of the listed rows with its totals, the debtors list and the agreement receipt. Each
 * is a header block, a ruled body built from the caller's data, and a closing block, ended by
 * `c.documento(true)`. `pagina_extrato` reuses the statement text, composed for a fixed
 * 48/64-column profile, as the detail lines of a page under the shop's block. The totals are
 * printed as given, except the product quantity, which is summed here over the rows.
 */
#include "customers/extrato_convenio.h"

#include "documents/blocos_pagina.h"
#include "documents/composicao_texto.h"
#include "documents/textos_impressos.h"

#include <algorithm>

namespace kv::customers {
namespace {

using documents::data_impressa;
using documents::dinheiro;
using documents::esquerda;

// Separator as wide as the 48 columns of the plain profile used by `pagina_extrato`.
const QString kTracos48(48, u'-');

// With truncation on, a text longer than `n` is cut to its first `n` characters instead of
// widening the line, so the columns after it never shift.
QString a_direita(const QString& texto, int n) { return texto.rightJustified(n, u' ', true); }

// Fills the 10-character debit and credit columns under the "==========" rulers.
QString valor10(double valor) { return a_direita(dinheiro(valor), 10); }

} // namespace

documents::DocumentoTexto extrato_convenio(const ExtratoConvenio& e, const documents::PerfilImpressora& perfil)
{
    documents::ComposicaoTexto c(perfil);
    c.linha(kTracos48)
        .comprimida(QStringLiteral("Resumo de CONVENIO - De ") + data_impressa(e.filtro.inicio) + QStringLiteral(" a  ") +
                    data_impressa(e.filtro.fim))
        .comprimida(QStringLiteral("ID Convenio ") + e.filtro.idconvenio)
        .comprimida(QString::number(e.filtro.cliente) + QStringLiteral(" - ") + e.nome_cliente)
        .linha(QStringLiteral("Emitido em.:") + data_impressa(e.emitido_em.date()) + QStringLiteral("     Hora.:") +
               documents::hora_impressa(e.emitido_em.time()))
        .linha(kTracos48)
        .linha(QStringLiteral("   Data      Debito    Credito     Doc.Cupom "))
        .linha(QStringLiteral("========== ========== ========== ============="));
    // Leaves 10 columns for the quantity and " x " before the description; the floor of 10 keeps a
    // narrow profile printing something. E.g. a compressed width of 64 gives 54, and 15 gives
    // max(5, 10) = 10.
    const int largura_descricao = std::max(perfil.largura_comprimido - 10, 10);
    // Summed only over product rows and printed as "Total Qtde.".
    double quantidade = 0;
    for (const LancamentoFicha& l : e.lancamentos) {
        // A row with a product code prints its quantity before the description; any other row gets
        // the arrow prefix. Either way each row takes two compressed lines: the description, then
        // date, debit, credit and document.
        if (l.produto > 0) {
            quantidade += l.qtde;
            c.comprimida(documents::quantidade(l.qtde) + QStringLiteral(" x ") + l.descricao.left(largura_descricao));
        } else {
            c.comprimida(QStringLiteral("      -> ") + l.descricao.left(largura_descricao));
        }
        // The document is the last column and is not padded or cut.
        c.comprimida(data_impressa(l.data) + u' ' + valor10(l.debito) + u' ' + valor10(l.credito) + u' ' +
                     l.documento);
    }
    // The totals come ready from the caller and are not recomputed from the listed rows, so they
    // need not match the sum of the lines above.
    const TotaisConvenio& t = e.totais;
    c.linha(QStringLiteral("========== ========== ========== =========="))
        .linha(QStringLiteral("   Total Qtde.        -> ") + documents::quantidade(quantidade))
        .linha(QStringLiteral("   Voridu             -> ") + dinheiro(t.compras))
        .linha(QStringLiteral("   Ch.Dev. / Estornos -> ") + dinheiro(t.cheques_estornos))
        .linha(QStringLiteral("   Devolucoes         -> ") + dinheiro(t.devolucoes))
        .linha(QStringLiteral("   Pagamentos         -> ") + dinheiro(t.pagamentos))
        .linha(QStringLiteral("   Descontos          -> ") + dinheiro(t.desconto))
        .linha(QStringLiteral("   Lcto. de ajuste    -> ") + dinheiro(t.ajustes))
        .linha(QStringLiteral("   Liquido a pagar    -> ") + dinheiro(t.liquido));
    return c.documento(true);
}

// The text lines are built with a plain profile, so the page's layout does not depend on the
// shop's receipt printer settings.
documents::DocumentoPagina pagina_extrato(const documents::LojaImpressa& loja, const ExtratoConvenio& extrato)
{
    // The statement's own lines, with no printer command in them.
    documents::PerfilImpressora simples;
    // Fixed widths: the description column on the page is therefore always 64 - 10 = 54
    // characters.
    simples.largura = 48;
    simples.largura_comprimido = 64;
    documents::DocumentoPagina d;
    d.nome = QStringLiteral("Listagem de Convenio");
    documents::Banda cabecalho = documents::bloco_loja(loja, documents::loja_com_fones());
    // The shop block is given a fixed height of 30 in the band's units.
    cabecalho.altura = 30;
    d.cabecalho = cabecalho;
    // A monospaced font keeps the space-aligned columns of the text lined up on the page.
    documents::detalhe_de_linhas(d, extrato_convenio(extrato, simples).linhas, documents::courier(9));
    return d;
}

// One line per debtor, with the total, limit and balance computed by the listing itself.
documents::DocumentoTexto relacao_devedores(const ListagemDevedores& l, const QDateTime& emitido_em,
                                            const documents::PerfilImpressora& perfil)
{
    documents::ComposicaoTexto c(perfil);
    c.linha(QStringLiteral("          RELACAO DE CLIENTES DEVEDORES     "))
        .linha(QStringLiteral("Emitido em:") + data_impressa(emitido_em.date()) + u' ' +
               documents::hora_impressa(emitido_em.time()))
        .linha(kTracos48)
        .linha(QStringLiteral("Codigo         Nome do cliente devedor               Valor  "))
        .linha(kTracos48);
    // Code 7, a space, name 26 and the value right-aligned in 14 add up to 48 columns, the width
    // of the dashed rulers.
    for (const Devedor& d : l.devedores)
        c.linha(esquerda(QString::number(d.codigo), 7) + u' ' + esquerda(d.nome, 26) + a_direita(dinheiro(d.liquido()), 14));
    // `saldo()` is the listing's own figure; nothing is derived here.
    c.linha(kTracos48)
        .linha(QStringLiteral("   Total                     -------> ") + dinheiro(l.total))
        .linha(QStringLiteral("   Limite para venda a prazo -------> ") + dinheiro(l.limite))
        .linha(QStringLiteral("   Saldo para vender a prazo -------> ") + dinheiro(l.saldo()));
    return c.documento(true);
}

// `quitacao` selects both the title and the sentence describing what the money paid.
documents::DocumentoTexto recibo_convenio_texto(const documents::ReciboConvenio& r,
                                                const documents::PerfilImpressora& perfil)
{
    // Lines of three spaces serve as the receipt's spacing lines.
    const QString tres_brancos(3, u' ');
    documents::ComposicaoTexto c(perfil);
    c.linha(r.quitacao ? QStringLiteral("       R E C I B O   D E   Q U I T A C A O      ")
                       : QStringLiteral("     R E C I B O   D E   A B A T I M E N T O"))
        .linha(kTracos48)
        .linha(QString::number(r.codigo_cliente) + QStringLiteral(" - ") + r.nome_cliente)
        .linha(QStringLiteral("Emitido em.:") + data_impressa(r.emitido_em.date()) + QStringLiteral("    Hora.:") +
               documents::hora_impressa(r.emitido_em.time()))
        .linha(kTracos48)
        .linha(r.quitacao ? QStringLiteral(" Valor recebido p/quitacao de debitos.")
                          : QStringLiteral(" Valor recebido em abatimento a debitos."))
        .linha(tres_brancos)
        .linha(tres_brancos)
        .linha(QStringLiteral("  Forma de Pagamento     Valor R$   "))
        .linha(QStringLiteral(" ==================== =============="));
    // One line per payment form: a space, the form in 20 columns, a space, then the aligned
    // amount.
    for (const documents::FormaValor& p : r.pagamentos)
        c.linha(u' ' + esquerda(p.forma, 20) + u' ' + documents::dinheiro_alinhado(p.valor));
    // The printed total is `r.valor` as given, not a sum of the payment lines above.
    c.linha(QStringLiteral(" ==================== =============="))
        .linha(QStringLiteral("             Total R$ ") + documents::dinheiro_alinhado(r.valor));
    // Five spacing lines before the closing ruler.
    for (int i = 0; i < 5; ++i)
        c.linha(tres_brancos);
    c.linha(kTracos48);
    return c.documento(true);
}

} // namespace kv::customers
