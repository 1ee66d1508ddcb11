#pragma once
// Money that enters or leaves the drawer without a sale: supplies,
// withdrawals and expenses paid out of the drawer. Each one writes its
// register event and its back-office rows in one transaction, then offers
// the signed proof as many times as the operator asks.

#include "log/kv_log.h"
#include "cash/comprovante_movimento.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/text_printer.h"

#include <QString>

namespace kv::cash {

// What the operator typed. Texts reach the database only as bound values.
struct Lancamento {
    double valor = 0;
    QString forma;
    QString descricao;
    QString documento;
};

inline const QString kSemFormaTroco =
    QStringLiteral("A forma de pagamento do troco não está configurada neste terminal !");

// Above this a supply needs a supervisor (access 217).
inline constexpr qint64 kLimiteSuprimentoCentavos = 100000;

struct DependenciasCaixa {
    data::Connection& shared;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    platform::Alerts& alerts;
    const app::KvLog& log;
    data::OperatorSession& sessao; // quem, nomequem, the attendant; asks 217
    platform::TextPrinter& printer;
};

class MovimentosCaixa {
public:
    // `formaTroco` is the terminal's change form (`path`.`KV_formatroco`),
    // under which supplies enter the drawer.
    MovimentosCaixa(DependenciasCaixa deps, int turno, QString formaTroco, ImpressoraComprovante impressora)
        : d_(deps), turno_(turno), formaTroco_(std::move(formaTroco)), impressora_(std::move(impressora)) {}

    // Each returns true when the movement was written (the screen then
    // closes) and false when it stopped with a message and wrote nothing.
    // Engine errors roll the movement back and reach the caller as
    // data::DbError. Once written, nothing the proof meets escapes: its
    // failures are shown on their own.
    bool suprimento(const Lancamento& lancamento);
    bool sangria(const Lancamento& lancamento);
    bool despesa(const Lancamento& lancamento);

private:
    enum class Tipo { Suprimento, Sangria, Despesa };

    void gravar(Tipo tipo, const Lancamento& l, qint64 movimento);
    void registrar_log(const QString& inicio, const Lancamento& l, const QString& forma, bool comObs);
    void oferecer_comprovante(Tipo tipo, const Lancamento& l);
    void imprimir_comprovante(Tipo tipo, const Lancamento& l);
    bool recusar(const QString& mensagem);

    DependenciasCaixa d_;
    int turno_;
    QString formaTroco_;
    ImpressoraComprovante impressora_;
};

} // namespace kv::cash
