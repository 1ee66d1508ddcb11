#pragma once
// The closing transaction: the sale in progress (the local `venda` and
// `venda1`), the sale state of the sale screen and the payment screen's
// values become a completed sale in the shop's data, recorded whole or not at
// all.
//
// Every statement is composed first into the sale's journal
// ("temp/cupom_<9-digit number>.txt" under the terminal folder); the journal
// then runs as one script in one transaction of the shop's data and stays on
// disk. Only after the commit are the working tables emptied, before anything
// is printed or issued.

#include "cash/turnos.h"
#include "closing/valores_pagamento.h"
#include "data/connection.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "sale/estado_venda.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::app {
class KvLog;
}

namespace kv::closing {

// Who the sale screen credits: the operator session's salesperson
// (Venda_Vendedor_Codigo, Venda_Vendedor_Nome) and attendant
// (Venda_Atendente_Codigo).
struct OperadoresVenda {
    int vendedor = 0;
    QString nome_vendedor;
    int atendente = 0;
    int quemfez = 0;  // who does it: the operator in a title's history
};

// The receipt a receivables closing composed: printed only after its commit,
// one copy per yes to `pergunta`.
struct ComprovanteRecebimento {
    QString pergunta;
    QStringList linhas;
};

struct ResultadoFechamento {
    bool ok = false;
    qint64 numero = 0;     // the sale number, taken even when the closing failed
    qint64 movimento = 0;  // the movement number of every row written
    QString arquivoLote;   // the journal's path; empty when none was made
    // What the sale-finished screen shows: the change handed back in cash,
    // and the voucher issued for it instead (never both for one amount).
    double troco = 0;
    double vale = 0;
    // On failure: what the operator reads, the engine's own message and the
    // statement that met it (numbered from 1 in the journal; 0 when the
    // fault was not in a statement).
    QString mensagem;
    QString mensagemBanco;
    QString comando;
    int numeroComando = 0;
    std::optional<ComprovanteRecebimento> comprovante;
};

// Fixed messages of refused closings; nothing is written for them.
inline const QString kTotalNegativo = QStringLiteral("O total da venda não pode ser negativo !");
inline const QString kVendaVazia = QStringLiteral("Não há itens nem pagamentos para finalizar !");
inline const QString kSemTurnoAberto = QStringLiteral("Não há turno aberto neste terminal !");
inline const QString kValeRepetido = QStringLiteral("O mesmo vale foi informado mais de uma vez na venda !");
// %1 the item, %2 the sale it came from.
inline const QString kDevolucaoAlemDaVenda =
    QStringLiteral("A devolução do item %1 da venda %2 passa da quantidade vendida: já foi devolvido !");
// %1: the sale number a crashed closing had already recorded.
inline const QString kVendaJaGravada =
    QStringLiteral("A venda %1 já havia sido gravada: a tela de venda foi limpa. Verifique antes de repetir !");

// Hooks for tests that must make a closing fail or stop at a chosen point.
struct PontosDeTeste {
    // Called with each statement of the journal (numbered from 1) as it is
    // run; the returned text runs in its place.
    std::function<QString(int numero, const QString& comando)> filtroComando;
    // Called with the journal's path once every statement is composed,
    // before its last statement is written and the file flushed.
    std::function<void(const QString& journal)> antesDoFimDoJournal;
    // Called right after the commit, before the working tables are emptied.
    std::function<void()> depoisDoCommit;
};

class Fechamento {
public:
    // Everything must outlive the object. `log` receives the closing's log
    // line; the terminal folder holds "temp".
    Fechamento(data::Connection& local, data::Connection& shared, QString pasta_terminal,
               const platform::Clock& clock, const platform::HostIdentity& host, const app::KvLog& log);

    void set_pontos_de_teste(PontosDeTeste pontos) { pontos_ = std::move(pontos); }

    // Closes every operation kind: 0 (sale) and 4 (service order) record a
    // sale; the receipts and advances (1 to 3, 5 to 9) record what they pay
    // and their payment lines, with no sale row, and leave the sale on the
    // sale screen's lines alone. The number is stored in
    // `venda.numero_ultimo_cupom_emitido`; on success the working tables (a
    // receipt's payment lines) are empty and the log line written. A refused
    // or failed closing leaves them as they were.
    ResultadoFechamento fechacupom(const cash::TurnoEstado& turno, sale::EstadoVenda& venda,
                                   const ValoresPagamento& pagamento, const OperadoresVenda& operadores);

    // At start-up: a closing cut short by a crash between its commit and the
    // emptying of the working tables left a mark; when its sale was recorded
    // the working tables are emptied now, so the sale is not closed twice.
    // The number of the sale found recorded, if any. fechacupom runs it
    // first and refuses with kVendaJaGravada when it finds one.
    std::optional<qint64> recupera_fechamento_interrompido();

private:
    data::Connection& local_;
    data::Connection& shared_;
    QString pasta_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
    const app::KvLog& log_;
    PontosDeTeste pontos_;
};

} // namespace kv::closing
