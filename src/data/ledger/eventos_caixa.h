#pragma once
// Register events (`pdv1`): every cash entry and exit of a terminal, tied to
// its open shift and to the movement number of the operation.

#include "data/batch_file.h"
#include "data/connection.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QString>

namespace kv::data {

struct EventoCaixa {
    int turno = 0;       // numero: the open shift's number
    int status = 0;      // kind of event, see movement_types.h
    qint64 cupom = 0;    // sale number, or 0
    int evento = 0;      // action code of the payment form
    QString descricao;   // free text
    QString coo;         // document reference
    QString forma;       // payment form description
    double saida = 0;    // amount out
    double entrada = 0;  // amount in
    qint64 movimento = 0;
};

// Texts are cleaned by remove_acentos and cut to the column's width; the
// terminal's computer name and address, the date and the time come from the
// platform.
// An event's document number (`coo`) from its movement: six digits at least,
// a longer number kept whole, never cut into a duplicate of an earlier one.
QString coo_do_movimento(qint64 movimento);

class EventosCaixa {
public:
    EventosCaixa(Connection& shared, const platform::Clock& clock, const platform::HostIdentity& host)
        : db_(shared), clock_(clock), host_(host) {}

    // Inserts the row now, with the operator who did it (the caller passes
    // the operator of the last access check when it has no other).
    void grava(const EventoCaixa& evento, int operador);

    // Appends the insert (without the operator) to the closing's journal,
    // which the caller opened as cupom_batch_name(evento.cupom).
    void grava_lote(const EventoCaixa& evento, BatchFile& lote);

private:
    Connection& db_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
};

} // namespace kv::data
