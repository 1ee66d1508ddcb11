/*
 * Composes the receipt-printer documents of a recorded sale, chosen by letter, and prints them
 * through the injected print function. compor reads the sale and builds a ContextoDocumento with
 * the terminal's name, today's date and the document settings. It adds the commitment term only
 * when the letter needs it. It then picks the builder, which returns one print or several.
 * imprimir reads the printer profile, composes the whole list, and only then sends each print in
 * order.
 */
#include "documents/documentos_texto_da_venda.h"

#include "documents/carne_pagamento.h"
#include "documents/comprovante_titulo.h"
#include "documents/comprovante_venda.h"
#include "documents/guia_entrega.h"
#include "documents/leitura_documentos.h"
#include "documents/recibo_devolucao.h"
#include "documents/ticket_retirada.h"
#include "documents/vale_compras.h"

#include <algorithm>

namespace kv::documents {

namespace {

// Compared as is, without toUpper, so only the uppercase keys are offered here.
const QString kLetras = QStringLiteral("EHJKORST");

bool pede_termo(const VendaDocumento& venda)
{
    // True as soon as any payment line asks for the term; an empty payment list gives false.
    return std::any_of(venda.pagamentos.begin(), venda.pagamentos.end(),
                       [](const PagamentoDocumento& p) { return p.imprimetermo; });
}

// The rows a document lists; refused with the operator's message when the
// sale has none.
template <typename Linha>
QList<Linha> exigir(QList<Linha> linhas, const char* mensagem)
{
    // An empty list stops the document with `mensagem`; a non-empty one passes through unchanged.
    if (linhas.isEmpty())
        throw DocumentoIndisponivel(QString::fromUtf8(mensagem));
    return linhas;
}

} // namespace

bool DocumentosTextoDaVenda::oferece(QChar letra) const
{
    return kLetras.contains(letra);
}

QList<DocumentoTexto> DocumentosTextoDaVenda::compor(QChar letra, qint64 numero, const PerfilImpressora& perfil)
{
    // Read first even for an unknown letter, so a missing sale reports kMovimentoNaoEncontrado
    // before the letter is rejected.
    const std::optional<VendaDocumento> venda = ler_venda_documento(d_.shared, numero);
    if (!venda)
        throw DocumentoIndisponivel(kMovimentoNaoEncontrado);
    ContextoDocumento contexto{d_.host.computer_name(), d_.clock.today(), ler_ajustes_documentos(d_.local), {}};
    // The term file is read for every booklet (S), but for a sale receipt (E) only when some
    // payment asks for it. Otherwise it stays empty.
    if (letra == u'S' || (letra == u'E' && pede_termo(*venda)))
        contexto.termo_compromisso = ler_termo_compromisso(d_.arquivos);

    switch (letra.unicode()) {
    // E and O already return a list of prints, so they are not wrapped like the single documents
    // below.
    case u'E': return comprovante_venda(*venda, contexto, perfil);
    case u'R': return {comprovante_sem_desconto(*venda, contexto, perfil)};
    case u'S': return {carne_pagamento(*venda, contexto, perfil)};
    case u'O': return ticket_retirada(*venda, contexto, perfil);
    case u'J':
        return {guia_entrega(
            *venda, exigir(ler_itens_entrega(d_.shared, numero), "Esta venda não possui programação de entrega !"),
            contexto, perfil)};
    case u'H':
        return {recibo_devolucao(
            *venda, exigir(ler_devolucoes(d_.shared, numero), "Esta receita não possui devoluções !!"), contexto,
            perfil)};
    case u'K': {
        QList<DocumentoTexto> documentos;
        // One voucher print per voucher row, in the order ler_vales returns them.
        for (const ValeDocumento& vale :
             exigir(ler_vales(d_.shared, numero), "Esta receita não possui vale compras !!"))
            documentos << vale_compras(*venda, vale, contexto, perfil);
        return documentos;
    }
    case u'T': {
        QList<DocumentoTexto> documentos;
        for (const TituloDocumento& titulo :
             exigir(ler_titulos_pagos(d_.shared, numero), "Este movimento não possui pagamentos !!"))
            documentos << comprovante_titulo(titulo, contexto, perfil);
        return documentos;
    }
    // compor is public and does not call oferece, so letters outside kLetras end here.
    default:
        throw DocumentoIndisponivel(kDocumentoNaoDisponivel);
    }
}

void DocumentosTextoDaVenda::imprimir(QChar letra, qint64 numero)
{
    // The settings name both the profile to load and the printer each print goes to.
    const AjustesDocumentos ajustes = ler_ajustes_documentos(d_.local);
    const PerfilImpressora perfil = ler_perfil_impressora(d_.local, ajustes.perfil_impressora);
    // Composing finishes before the first print, so a refused document leaves nothing half
    // printed.
    for (const DocumentoTexto& documento : compor(letra, numero, perfil))
        d_.imprimir(documento, perfil, ajustes.impressora);
}

} // namespace kv::documents
