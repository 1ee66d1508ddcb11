#pragma once
// The entry editor's rows of the agreement account: a new entry, or an open
// row changed.

#include "customers/contexto_conta.h"

#include <QDate>
#include <QString>

namespace kv::customers {

struct LancamentoEditado {
    QDate data;
    QString descricao;
    QString documento;
    double debito = 0;
    double credito = 0;
    double desconto = 0; // percentage
    QString idconvenio;
    int tipo = 0;        // tipo_lancamento

    double debito_liquido() const { return debito * (1 - desconto / 100); }
    double credito_liquido() const { return credito * (1 - desconto / 100); }
};

// A new row of the customer (0 when none) with a movement number of its own;
// gives its `ID_Lcto`. It is written as a manual entry, so that deleting it
// later asks what manual entries ask.
qint64 incluir_lancamento(ContextoConta& ctx, int cliente, const LancamentoEditado& lancamento);

// The row `id_lcto` of the customer takes the editor's values.
void alterar_lancamento(ContextoConta& ctx, int cliente, qint64 id_lcto, const LancamentoEditado& lancamento);

} // namespace kv::customers
