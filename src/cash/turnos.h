#pragma once
// The cash shift (turno) of this terminal: at most one open `pdv` row per
// computer name, owned by the operator who opened it until it is closed.

#include "data/connection.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace kv::cash {

// What the sale screen knows of its shift; all zero until a shift is loaded
// or opened.
struct TurnoEstado {
    bool turno_aberto = false;
    int turno_numero = 0;    // pdv.numero
    int turno_quemabriu = 0; // pdv.codigo, the operator who opened it
    QTime turno_hora;        // pdv.hi
    QDate turno_data;        // pdv.dti
};

class Turnos {
public:
    // The connection, clock and host must outlive the service.
    Turnos(data::Connection& shared, const platform::Clock& clock, const platform::HostIdentity& host)
        : db_(shared), clock_(clock), host_(host) {}

    const TurnoEstado& estado() const { return estado_; }

    // This terminal's open shift (`fechou` not true, null counting as open),
    // the oldest one when there are several; leaves the state alone when
    // there is none.
    void carregar_turno_aberto();

    // With a shift open: whether `operador` is the one who opened it (nothing
    // is written). Otherwise inserts a new `pdv` row for `operador`, takes its
    // number and returns true.
    bool abrir_turno(int operador);

    // "<code> <name>" of the operator who opened the shift; empty when
    // `funcion` does not know him.
    QString nome_quem_abriu();

private:
    data::Connection& db_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
    TurnoEstado estado_;
};

} // namespace kv::cash
