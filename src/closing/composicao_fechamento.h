#pragma once
// Composes every statement of a sale's closing into its journal, in the
// order the journal keeps: sale, identifiers, delivery address, conference,
// change voucher, items with their stock, returns by destination, titles,
// payment lines with their register events and receivables, agreement
// debits and credits, service orders, delivery, returned quantities.
// Nothing is written to the shop's data here beyond the numbers taken.

#include "cash/turnos.h"
#include "closing/fechacupom.h"
#include "closing/configuracao_fechamento.h"
#include "closing/journal.h"
#include "customers/quitacao_titulos.h"
#include "data/batch_file.h"
#include "data/ledger/contadores.h"
#include "data/ledger/eventos_caixa.h"
#include "data/ledger/movimento_estoque.h"

#include <QDateTime>

#include <optional>

namespace kv::closing {

struct ContextoFechamento {
    qint64 numero = 0;
    qint64 movimento = 0;
    QDateTime agora;
    const cash::TurnoEstado& turno;
    const sale::EstadoVenda& venda;
    const ValoresPagamento& pagamento;
    const OperadoresVenda& operadores;
    const ConfiguracaoFechamento& config;
};

class ComposicaoFechamento {
public:
    ComposicaoFechamento(data::Connection& shared, const platform::Clock& clock,
                         const platform::HostIdentity& host, const ContextoFechamento& contexto,
                         data::BatchFile& lote, Journal& journal);

    // Every statement of operation kinds 0 and 4, in the journal's order.
    void compoe(std::vector<LinhaVenda> linhas, const std::vector<LinhaPagamento>& pagamentos);
    // Every statement of a receipt or advance (kinds 1 to 3 and 5 to 9):
    // what it pays, then its payment lines. The receipt to print after the
    // commit, when the operation has one.
    std::optional<ComprovanteRecebimento> compoe_recebimento(const std::vector<LinhaPagamento>& pagamentos);

private:
    void cupom(const std::vector<LinhaVenda>& linhas);
    void identificadores();
    void endereco_entrega();
    void conferencia();
    void vale_troco();
    void itens(const std::vector<LinhaVenda>& linhas);
    void devolucao(const LinhaVenda& l);
    void devolucao_fornecedor(const LinhaVenda& l);
    void estorno_compra();
    void titulo(const LinhaVenda& l, const QString& tabela);
    void produto(const LinhaVenda& l);
    void pagamentos(const std::vector<LinhaPagamento>& pagamentos);
    void tele_entrega(const std::vector<LinhaPagamento>& pagamentos);
    void conta_receber(const LinhaPagamento& p, const QString& documento);
    void cupom2(const LinhaPagamento& p, const QString& documento);
    void convenio(const std::vector<LinhaVenda>& linhas, const std::vector<LinhaPagamento>& pagamentos);
    void ordens_servico();
    void recebimento_convenio(const std::vector<LinhaPagamento>& pagamentos);
    void adiantamento_os(const std::vector<LinhaPagamento>& pagamentos);
    std::optional<ComprovanteRecebimento> recebimento_titulos();
    void quitacao(const customers::Quitacao& q);
    void registro_entrega();
    void quantidades_devolvidas(const std::vector<LinhaVenda>& linhas);

    void evento(int status, int eventoForma, const QString& coo, const QString& forma, double entrada,
                const QString& descricao = {});
    // A statement that settles a title: it must find the title still open.
    void baixa(const QString& comando);
    // A statement that must change a row; `motivo` says why none was.
    void exige_alteracao(const QString& comando, const QString& motivo);
    void append(const QString& comando) { lote_.append(comando); }

    struct Produto {
        double qtde = 0;
        double custo = 0;
        QString barra;
        std::optional<int> codigo_grupo;
    };
    Produto produto_atual(qint64 codigo);
    void retorno_do_item(const LinhaVenda& l, const Produto& produto, const QString& data, const QString& hora,
                       std::optional<int> compraOrigem);

    data::Connection& shared_;
    const platform::HostIdentity& host_;
    const ContextoFechamento& c_;
    data::BatchFile& lote_;
    Journal& journal_;
    data::Contadores contadores_;
    data::EventosCaixa eventos_;
    data::MovimentoEstoque estoque_;
    bool convenio_ = false;
    // The purchase whose goods go back to the supplier, once read.
    std::optional<data::Row> compra_;
};

} // namespace kv::closing
