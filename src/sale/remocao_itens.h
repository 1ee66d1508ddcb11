#pragma once
// Lines leaving a sale before it is finished: one deleted from the grid, or
// all of them when the operator clears the sale. Each leaves an audit row in
// `pdv2`, so the shift summary can show what was rung up and taken back.

#include "data/connection.h"
#include "sale/venda_em_curso.h"

#include <QDateTime>

namespace kv::sale {

inline const QString kLogVendaReiniciada = QStringLiteral("REINICIADA A VENDA - LIMPEZA DOS ÍTENS DA TELA DO KV");

// Who removed the lines, in which shift, and when.
struct AuditoriaRemocao {
    int turno = 0;
    int operador = 0;  // `quemfez`
    QDateTime quando;
};

// Deletes one `venda` row (its rowid) and, when it names a product, writes
// its audit row first: a failure of the shop's database deletes nothing.
// When that row was being edited, the item line starts afresh.
void exclui_item(data::Connection& shared, VendaEmCurso& venda, qint64 linha, const AuditoriaRemocao& auditoria);

// Clears the sale: a pre-sale loaded into it (`preVendaCarregada` above 0)
// goes back to status "A" and every line gets its audit row, both in one
// transaction of the shop's database; only then are the working tables
// emptied.
void limpa_venda_auditada(data::Connection& shared, VendaEmCurso& venda, int preVendaCarregada,
                          const AuditoriaRemocao& auditoria);

} // namespace kv::sale
