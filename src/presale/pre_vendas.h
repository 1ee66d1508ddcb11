#pragma once
// Parking the sale in progress: as a pre-sale (paid later at a cashier
// terminal), added to an open pre-sale, or as a quote.

#include "data/batch_file.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/clock.h"
#include "presale/configuracao_pre_venda.h"
#include "sale/estado_venda.h"
#include "sale/venda_em_curso.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kv::presale {

// What the terminal hands the stores.
struct TerminalPreVenda {
    data::Connection& local;
    data::Connection& shared;
    sale::EstadoVenda& venda;
    data::OperatorSession& operador;
    const platform::Clock& clock;
    QString pastaTerminal;  // its "temp" holds the pre-sale journals
    ConfiguracaoPreVenda config;
};

// The sale being parked, as the sale screen and the payment screen see it.
struct VendaParaGuardar {
    QString id;                  // the operator's identifier; empty: the record's own code
    bool comPagamentos = false;  // the payment lines go with it
    sale::TotaisVenda totais;    // the sale screen's totals
    double arredondamento = 0;   // discount or rounding given on the payment screen
    double encargos = 0;         // charges added on the payment screen
    QString obs;                 // quotes only
};

// An open pre-sale found by its identifier.
struct PreVendaAberta {
    qint64 numero = 0;
    QString nome;  // the customer's
    double vlliquido = 0;
};

// "Pré venda existente. " + nome + " : Valor R$ " + vlliquido + ". Adicionar ítens ?!"
QString pergunta_pre_venda_existente(const PreVendaAberta& aberta);

class PreVendas {
public:
    explicit PreVendas(TerminalPreVenda terminal) : t_(std::move(terminal)) {}

    // `buscar_prevenda`: the pre-sale with this `id` that can still take
    // items (status empty), if any. The id is bound, never pasted.
    std::optional<PreVendaAberta> buscar_prevenda(const QString& id);

    // `salvar_prevenda`: the header, its items, its payment lines and, with
    // the reservation setting, the stock taken out, all through the journal
    // "temp/pre_<numero>.txt" run in one transaction: stored whole or not at
    // all. The journal is deleted once it ran. Returns the pre-sale number
    // (the next movement number). Throws data::ScriptError on failure.
    qint64 salvar_prevenda(const VendaParaGuardar& venda);

    // `acrescentar_prevenda`: the sale's items are appended to the open
    // pre-sale `numero` and its totals raised by the sale's, as increments
    // under the row's lock, so two terminals adding at once both count. The
    // new items take the record's percentage as it was before. Throws
    // data::ScriptError when the record is no longer open.
    void acrescentar_prevenda(qint64 numero, const VendaParaGuardar& venda);

    // `salvar_orcamento`: a quote (status "O") in one transaction; no stock
    // moves. Its number is the next movement number, as for pre-sales, so
    // the two never claim the same `numero`. Returns the number; its code
    // is identificador_orcamento(numero).
    qint64 salvar_orcamento(const VendaParaGuardar& venda);

private:
    // The customer of the record: the walk-in consumer is customer 1.
    int cliente();
    // The `pre` columns a save writes, with their values.
    QList<QPair<QString, QVariant>> cabecalho(qint64 numero, const QString& id, const QString& identificador,
                                              const VendaParaGuardar& venda);
    // With the reservation setting: the sale's goods taken out of stock by
    // the journal.
    void reserva_estoque(data::BatchFile& lote);

    TerminalPreVenda t_;
};

// `limpar_venda`: empties the working tables in one transaction.
void limpar_venda(data::Connection& local);

} // namespace kv::presale
