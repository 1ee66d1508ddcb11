/*
 * Serves the page documents of a recorded sale, one per letter of kLetras, and exports the
 * standard one as a PDF. Every request goes through compor, which checks the letter, then reads
 * the sale and then the shop from the shared connection. It then hands both to the builder for
 * that letter. imprimir sends the result to the page output, while exportar_comprovante_pdf writes
 * it to a file in the working folder. The letters G, L and P are refused with the operator's
 * message when the sale has no returns, vouchers or deliveries.
 */
#include "documents/documentos_pagina_da_venda.h"

#include "documents/comprovantes_venda.h"
#include "documents/desenho_pagina.h"
#include "documents/documentos_entrega.h"
#include "documents/listas_venda.h"
#include "documents/loja_impressa.h"
#include "documents/venda_impressa.h"

#include <QDir>

namespace kv::documents {
namespace {

// Matched after toUpper, so a lowercase key offers the same document.
const QString kLetras = QStringLiteral("ABCWFGLP");

} // namespace

DocumentosPaginaDaVenda::DocumentosPaginaDaVenda(data::Connection& shared, SaidaPagina& saida, QString pasta_trabalho,
                                                 const platform::Clock& clock)
    : shared_(shared), saida_(saida), pasta_(std::move(pasta_trabalho)), clock_(clock)
{
}

bool DocumentosPaginaDaVenda::oferece(QChar letra) const { return kLetras.contains(letra.toUpper()); }

// The letter is uppercased before compor, so the switch there only sees uppercase letters.
void DocumentosPaginaDaVenda::imprimir(QChar letra, qint64 numero) { saida_.emitir(compor(letra.toUpper(), numero)); }

QString DocumentosPaginaDaVenda::exportar_comprovante_pdf(qint64 numero)
{
    // For sale 1234 the file is pasta_ + "/PD-1234.pdf". The name depends only on the number, so a
    // second export of the same sale targets the same path.
    const QString arquivo = QDir(pasta_).filePath(QStringLiteral("PD-") + QString::number(numero) + QStringLiteral(".pdf"));
    // Always the standard receipt ('A'), whatever letter the window uses for printing.
    exportar_pdf(compor(u'A', numero), arquivo);
    return arquivo;
}

DocumentoPagina DocumentosPaginaDaVenda::compor(QChar letra, qint64 numero)
{
    // Checked again here because compor is also reached from exportar_comprovante_pdf, not only
    // through imprimir.
    if (!oferece(letra))
        throw DocumentoIndisponivel(kDocumentoNaoDisponivel);
    // The sale is read before the shop, so a missing sale is reported without reading the shop at
    // all.
    const std::optional<VendaImpressa> venda = ler_venda_impressa(shared_, numero);
    if (!venda)
        throw DocumentoIndisponivel(kMovimentoNaoEncontrado);
    const LojaImpressa loja = ler_loja(shared_, pasta_);
    switch (letra.unicode()) {
    case 'A': return comprovante_padrao(loja, *venda);
    case 'B': return comprovante_simplificado(loja, *venda);
    case 'C': return comprovante_canhoto(loja, *venda, false);
    case 'W': return comprovante_canhoto(loja, *venda, true);
    case 'F': return comprovante_montado(loja, *venda, lista_composicao(shared_, *venda));
    case 'G':
        if (venda->devolucoes.empty())
            throw DocumentoIndisponivel(QStringLiteral("Esta receita não possui devoluções !!"));
        return recibo_devolucao(loja, *venda, lista_devolucoes(*venda));
    case 'L':
        if (venda->vales.empty())
            throw DocumentoIndisponivel(QStringLiteral("Esta receita não possui vale compras !!"));
        return vale_compras_grafico(loja, *venda, clock_.today());
    // Only 'P' can reach here, since oferece has already refused any letter outside kLetras.
    default: // 'P'
        if (venda->entregas.empty())
            throw DocumentoIndisponivel(QStringLiteral("Esta venda não possui programação de entrega !"));
        return guia_entrega(loja, *venda);
    }
}

} // namespace kv::documents
