#pragma once
// Closing a shift: the drawer's money is handed over to the back-office cash
// book and the shift row gets its closing moment and totals. Everything the
// closing writes goes in one transaction, so a failure leaves the shift open
// and the books as they were.

#include "cash/resumo_turno.h"
#include "data/connection.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

namespace kv::cash {

enum class ModoFechamento {
    PorForma,  // one withdrawal per cash-like form with the shift's net amount
    Detalhado, // every cash event of the shift copied into the cash book
};

// `confignf`.`KV_Lancar_Turno_detalhado`.
ModoFechamento le_modo_fechamento(data::Connection& shared);

// Who closes: `quem` (the last access check) signs the register events,
// `quemfez` the detailed copies and `atendente` the per-form transfers.
struct OperadoresFechamento {
    int quem = 0;
    int quemfez = 0;
    int atendente = 0;
};

class FechamentoTurno {
public:
    // The connection, clock and host must outlive the service.
    FechamentoTurno(data::Connection& shared, const platform::Clock& clock, const platform::HostIdentity& host)
        : db_(shared), clock_(clock), host_(host) {}

    // Transfers the shift's money by `modo` and closes the shift with the
    // totals of its events. Movement numbers are taken first; an engine error
    // then rolls back every row and reaches the caller as data::DbError.
    // Returns the totals written.
    TotaisTurno fechar_turno(int turno, ModoFechamento modo, const OperadoresFechamento& operadores);

private:
    struct Transferencia {
        TotalForma forma;
        qint64 movimento = 0;
    };

    std::vector<Transferencia> transferencias_por_forma(const std::vector<MovimentoTurno>& movimentos);
    void lancar_sangria_fechamento(int turno, const std::vector<Transferencia>& transferencias, qint64 documento,
                                   const OperadoresFechamento& operadores);
    void lancar_turno_detalhado(const std::vector<MovimentoTurno>& movimentos, const OperadoresFechamento& operadores);
    QString nome_do_lancamento(const MovimentoTurno& movimento);

    data::Connection& db_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
};

} // namespace kv::cash
