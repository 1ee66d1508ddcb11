#include "closing/fechacupom.h"

#include "log/kv_log.h"
#include "closing/composicao_fechamento.h"
#include "closing/marca_fechamento.h"
#include "closing/pagamento.h"
#include "closing/verificacao_recebimento.h"
#include "core/numbers.h"
#include "core/sql_literal.h"
#include "data/db_error.h"
#include "data/script_runner.h"
#include "data/transaction.h"

#include <QDir>
#include <QSet>

namespace kv::closing {
namespace {

qint64 centavos(double valor)
{
    return qRound64(valor * 100);
}

bool vale_repetido(const std::vector<LinhaPagamento>& pagamentos)
{
    QSet<QString> vistos;
    for (const LinhaPagamento& p : pagamentos) {
        if (p.evento != 5)
            continue;
        if (vistos.contains(p.numero))
            return true;
        vistos.insert(p.numero);
    }
    return false;
}

// The numbers' commits need no sync of their own. A number is used only by
// a sale whose commit is synced (executa_journal), and that sync carries the
// number's commit, written before it to the same log; a number a crash
// takes back served no recorded sale, like one a failed closing leaves
// unused. SQLite's shop connection syncs none of them anyway.
class NumerosSemEspera {
public:
    explicit NumerosSemEspera(data::Connection& shared) : shared_(shared)
    {
        if (shared_.engine() == data::Engine::PostgreSQL)
            shared_.exec(QStringLiteral("SET synchronous_commit = off"));
    }
    NumerosSemEspera(const NumerosSemEspera&) = delete;
    NumerosSemEspera& operator=(const NumerosSemEspera&) = delete;
    ~NumerosSemEspera()
    {
        if (shared_.engine() != data::Engine::PostgreSQL)
            return;
        try {
            shared_.exec(QStringLiteral("RESET synchronous_commit"));
        } catch (const data::DbError& error) {
            qWarning("synchronous_commit not reset: %s", error.what());
        }
    }

private:
    data::Connection& shared_;
};

// "delete from venda;delete from venda1;delete from venda2", whole or not at
// all, before anything is printed or issued. The local database syncs this
// commit (synchronous FULL): the mark is removed right after it, and working
// tables that came back after a power loss without their mark would close
// the sale twice.
//
// A receipt empties only its payment lines: the sale on the sale screen, if
// any, stays to be closed.
void esvazia_venda(data::Connection& local, bool recebimento = false)
{
    data::Transaction transaction(local, data::Transaction::Mode::Immediate);
    if (!recebimento)
        local.exec(QStringLiteral("delete from venda"));
    for (const char* tabela : {"venda1", "venda2"})
        local.exec(QStringLiteral("delete from ") + QLatin1String(tabela));
    transaction.commit();
}

// A mark that cannot go is harmless where this is called: it names a sale
// that is not recorded, or whose working tables are already empty.
void remove_marca(MarcaFechamento& marca)
{
    try {
        marca.remove();
    } catch (const data::ScriptError& e) {
        qWarning("%s", e.what());
    }
}

QString linha_de_log_recebimento(const ValoresPagamento& pagamento, qint64 movimento)
{
    return titulo_operacao(pagamento.tipo_operacao).toUpper() + QStringLiteral(" R$ ") +
           core::format_number(pagamento.edtvltotal, core::NumberRule::Dec2) + QStringLiteral(" MOVIMENTO:") +
           QString::number(movimento);
}

QString linha_de_log(qint64 numero, double total, const QString& cliente, const QString& nome)
{
    return QStringLiteral("LANÇAMENTO DE VENDA NRo.:") + QString::number(numero) + QStringLiteral(" R$ ") +
           core::format_number(total, core::NumberRule::Dec2) + QStringLiteral(" CLIENTE:") + cliente + u' ' + nome;
}

} // namespace

Fechamento::Fechamento(data::Connection& local, data::Connection& shared, QString pasta_terminal,
                       const platform::Clock& clock, const platform::HostIdentity& host, const app::KvLog& log)
    : local_(local), shared_(shared), pasta_(std::move(pasta_terminal)), clock_(clock), host_(host), log_(log)
{
}

ResultadoFechamento Fechamento::fechacupom(const cash::TurnoEstado& turno, sale::EstadoVenda& venda,
                                           const ValoresPagamento& pagamento, const OperadoresVenda& operadores)
{
    ResultadoFechamento r;
    const bool recebimento = e_recebimento(pagamento.tipo_operacao);
    if (!turno.turno_aberto || turno.turno_numero <= 0) {
        r.mensagem = kSemTurnoAberto;
        return r;
    }
    if (centavos(pagamento.edtvltotal) < 0) {
        r.mensagem = kTotalNegativo;
        return r;
    }
    const QString pastaTemp = QDir(pasta_).filePath(QStringLiteral("temp"));
    MarcaFechamento marca(pastaTemp);
    bool marcaGravada = false;
    try {
        if (const std::optional<qint64> gravada = recupera_fechamento_interrompido()) {
            r.numero = *gravada;
            r.mensagem = kVendaJaGravada.arg(*gravada);
            return r;
        }
        // A receipt pays with its lines alone; the sale's items are not its.
        const std::vector<LinhaVenda> linhas = recebimento ? std::vector<LinhaVenda>{} : le_linhas_venda(local_);
        const std::vector<LinhaPagamento> pagamentos = le_linhas_pagamento(local_);
        if (linhas.empty() && pagamentos.empty()) {
            r.mensagem = kVendaVazia;
            return r;
        }
        if (recebimento) {
            r.mensagem = recusa_recebimento(shared_, pagamento, clock_.today());
            if (!r.mensagem.isEmpty())
                return r;
        }
        if (vale_repetido(pagamentos)) {
            r.mensagem = kValeRepetido;
            return r;
        }
        const ConfiguracaoFechamento config = le_configuracao(local_, shared_);

        // The numbers are taken before anything is composed and never given
        // back: a failed closing leaves a gap.
        {
            NumerosSemEspera sem_espera(shared_);
            data::Contadores contadores(shared_);
            r.movimento = contadores.movimento();
            r.numero = contadores.proximo_numero(data::Contador::Cupom);
        }
        venda.numero_ultimo_cupom_emitido = int(r.numero);

        const ContextoFechamento contexto{r.numero, r.movimento, clock_.now(), turno, venda, pagamento, operadores,
                                          config};
        Journal journal;
        {
            data::BatchFile lote(pastaTemp, data::cupom_batch_name(r.numero));
            journal.arquivo = r.arquivoLote = lote.path();
            ComposicaoFechamento composicao(shared_, clock_, host_, contexto, lote, journal);
            if (recebimento)
                r.comprovante = composicao.compoe_recebimento(pagamentos);
            else
                composicao.compoe(linhas, pagamentos);
            if (pontos_.antesDoFimDoJournal)
                pontos_.antesDoFimDoJournal(r.arquivoLote);
            fecha_journal(lote);
        }
        // Synced with the journal by executa_journal, before its commit.
        marca.aponta(r.arquivoLote);
        marcaGravada = true;
        executa_journal(shared_, journal, pontos_.filtroComando);
    } catch (const data::ScriptError& e) {
        // Rolled back, or never started: the sale stays on screen.
        if (marcaGravada)
            remove_marca(marca);
        r.mensagem = e.message();
        r.mensagemBanco = e.engine_message();
        r.comando = e.statement();
        r.numeroComando = e.statement_number();
        r.comprovante.reset();
        return r;
    } catch (const data::DbError& e) {
        // A commit the engine did not confirm may still have happened: the
        // mark stays, and the next closing or start-up finds out.
        r.mensagem = e.message();
        r.mensagemBanco = e.engine_message();
        r.comando = e.statement();
        r.comprovante.reset();
        return r;
    } catch (const core::SqlLiteralError& e) {
        r.mensagem = QStringLiteral("Texto inválido na venda: ") + QString::fromUtf8(e.what());
        r.comprovante.reset();
        return r;
    }

    if (pontos_.depoisDoCommit)
        pontos_.depoisDoCommit();
    try {
        esvazia_venda(local_, recebimento);
        remove_marca(marca);
    } catch (const data::DbError&) {
        // The sale is recorded; the mark stays, so that the next closing
        // empties the working tables instead of recording it again.
    }
    log_.gravar_log(recebimento ? linha_de_log_recebimento(pagamento, r.movimento)
                                : linha_de_log(r.numero, pagamento.edtvltotal, venda.Venda_Codigo_Cliente,
                                               venda.nomeCliente));
    r.ok = true;
    r.vale = pagamento.trocoComoVale && pagamento.edtvlvale > 0 ? pagamento.edtvlvale : 0;
    r.troco = std::max<qint64>(0, centavos(pagamento.edttroco) - centavos(r.vale)) / 100.0;
    return r;
}

std::optional<qint64> Fechamento::recupera_fechamento_interrompido()
{
    MarcaFechamento marca(QDir(pasta_).filePath(QStringLiteral("temp")));
    const std::optional<qint64> numero = marca.pendente();
    if (!numero)
        return std::nullopt;
    const std::optional<data::Row> cupom =
        shared_.query_row(QStringLiteral("select total,codigo from cupom where numero=?"), {*numero});
    if (!cupom) {
        // A receipt records no sale, only its lines' register events.
        if (shared_.scalar(QStringLiteral("select count(*) from pdv1 where cupom=?"), {*numero}).toInt() > 0) {
            esvazia_venda(local_, true);
            marca.remove();
            return numero;
        }
        // Never recorded: the sale on screen is still to be closed.
        marca.remove();
        return std::nullopt;
    }
    esvazia_venda(local_);
    marca.remove();
    const int cliente = cupom->toInt(QStringLiteral("codigo"));
    const QString nome =
        shared_.scalar(QStringLiteral("select nome from cliente where codigo=?"), {cliente}).toString();
    log_.gravar_log(linha_de_log(*numero, cupom->toDouble(QStringLiteral("total")), QString::number(cliente), nome));
    return numero;
}

} // namespace kv::closing
