#pragma once
// Which rows of the agreement account (`ficha`) the financial record shows:
// a period, the account's status, an agreement identifier and a customer.
// Every value the operator typed reaches the database bound, never as text
// of the statement, so an identifier is matched exactly as typed.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace kv::customers {

enum class SituacaoConta {
    EmAberto, // "F7 - Em aberto": rows not settled
    Quitado,  // "F8 - Quitado"
    Tudo,     // "F9 - Tudo"
};

struct FiltroConvenio {
    QDate inicio;
    QDate fim;
    SituacaoConta situacao = SituacaoConta::EmAberto;
    QString idconvenio; // empty: any identifier
    int cliente = 0;    // 0: every customer

    bool tem_cliente() const { return cliente > 0; }
};

// A condition over `ficha` with the values it binds, in order.
struct CondicaoFicha {
    QString sql;
    QVariantList binds;
};

CondicaoFicha condicao_ficha(const FiltroConvenio& filtro);

} // namespace kv::customers
