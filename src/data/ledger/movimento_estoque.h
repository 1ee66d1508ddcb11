#pragma once
// Stock changes of products, always as relative statements, so that terminals
// and the back-office product can move the same product at once.

#include "data/batch_file.h"
#include "data/connection.h"

#include <QDate>

#include <map>
#include <vector>

namespace kv::data {

enum class TipoMovimentoEstoque {
    Venda = 0,     // lowers stock; flagData 0 also stamps data_ultima_venda
    Entrada = 1,   // raises stock; flagData 1 also stamps data_ultima_compra
    Contagem = 2,  // sets the counted stock and data_ultima_atualizacao
    Recontagem = 3 // the same as Contagem
};

// A product whose `prod1` has composition rows moves its components instead
// of itself (each by the quantity times its composition quantity). A deleted
// or missing product moves nothing. Quantities are rounded to 5 decimals as
// the journal writes them, so both forms store the same value.
class MovimentoEstoque {
public:
    explicit MovimentoEstoque(Connection& shared) : db_(shared) {}

    // Runs the statements now. A null stock stays null under a relative move.
    void movimenta(qint64 codigo, TipoMovimentoEstoque tipo, const QDate& data, double qtde, int flagData);

    // Appends the statements to the operation's journal; a null stock is
    // first set to 0 so that the arithmetic has something to work on.
    void movimenta_lote(qint64 codigo, TipoMovimentoEstoque tipo, BatchFile& lote, const QDate& data,
                        double qtde, int flagData);

    // Reads what these products move, in one query, for an operation about
    // to move them all: on a shop server each query is a network exchange.
    // What was read serves this object's later moves of those products, so
    // keep the object no longer than the operation.
    void conhece(const std::vector<qint64>& codigos);

private:
    struct Parte {
        qint64 codigo;
        double qtde;
    };
    std::vector<Parte> partes(qint64 codigo, double qtde);

    Connection& db_;
    // Per product: its parts per unit moved; empty for one that moves nothing.
    std::map<qint64, std::vector<Parte>> conhecidos_;
};

} // namespace kv::data
