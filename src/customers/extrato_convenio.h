#pragma once
// The agreement account's receipt-printer documents: the statement of the
// listed rows with the account's totals, and the debtors list.

#include "customers/devedores.h"
#include "customers/filtro_convenio.h"
#include "customers/lancamento_ficha.h"
#include "customers/totais_convenio.h"
#include "documents/documento_texto.h"
#include "documents/documentos_conta.h"
#include "documents/loja_impressa.h"
#include "documents/pagina.h"
#include "documents/perfil_impressora.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace kv::customers {

struct ExtratoConvenio {
    FiltroConvenio filtro;
    QString nome_cliente;
    QDateTime emitido_em;
    std::vector<LancamentoFicha> lancamentos;
    TotaisConvenio totais;
};

// "Resumo de CONVENIO": a line per row (quantity and description of a
// product, "-> " and the description of any other row) with its date, debit,
// credit and document, then the totals. Under the shop header.
documents::DocumentoTexto extrato_convenio(const ExtratoConvenio& extrato, const documents::PerfilImpressora& perfil);

// The same statement on a page, under the shop's block and logo.
documents::DocumentoPagina pagina_extrato(const documents::LojaImpressa& loja, const ExtratoConvenio& extrato);

// "RELACAO DE CLIENTES DEVEDORES": code, name and net value of each debtor,
// then the total and the credit still open for sales on account.
documents::DocumentoTexto relacao_devedores(const ListagemDevedores& listagem, const QDateTime& emitido_em,
                                            const documents::PerfilImpressora& perfil);

// The agreement receipt on the receipt printer: "R E C I B O   D E
// Q U I T A C A O" for a settlement, "R E C I B O   D E   A B A T I M E N T O"
// for a partial payment, with the payment lines and their total.
documents::DocumentoTexto recibo_convenio_texto(const documents::ReciboConvenio& recibo,
                                                const documents::PerfilImpressora& perfil);

} // namespace kv::customers
