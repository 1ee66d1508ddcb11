#pragma once
// A shop database on either engine holding every table a closing writes,
// and one terminal folder with its working tables; a stopped clock, a fixed
// host and an open shift. Sales are put in the working tables as the sale
// and payment screens leave them.

#include "log/kv_log.h"
#include "closing/fechacupom.h"
#include "platform/fake_clock.h"
#include "support/shop_tables_test.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>

#include <optional>

namespace kv::test {

inline QStringList closing_tables()
{
    return {"sistema", "cupom", "cupom1", "cupom2", "cupom3", "cupom4", "cupom5", "cupom6", "cupom8", "cupom9",
            "cupom10", "cupom11", "cupom12", "cupom13", "cupom14", "cupom15", "cupom16", "pdv1", "cr", "cp",
            "ficha", "produtos", "prod1", "devolve", "perdas", "garantia", "os", "compra", "compra1", "caixa",
            "formas", "cliente", "nfce", "cr1", "os10"};
}

// The shop's data and one terminal folder.
class Loja {
public:
    static QDateTime agora() { return {QDate(2026, 3, 10), QTime(14, 30, 15)}; }

    // Creates the shop's tables when `criarLoja` and the terminal folder's
    // when `criarTerminal`: a further terminal of the shop has a folder of
    // its own, and a process that takes over a terminal creates nothing.
    Loja(data::Connection& shared, const QString& pasta, bool criarLoja, bool criarTerminal = true)
        : shared_(shared), pasta_(pasta), host_("CAIXA1", "192.168.0.21"), log_(pasta, clock_, host_)
    {
        if (criarLoja) {
            create_tables(shared_, closing_tables());
            shared_.exec("insert into sistema (codigo,filial,ccvenda,mora,multa,tolerancia,movimento,"
                         "CUPOM_Numero_sequencial,CR_Numero_sequencial) values (7,3,11,2.5,2,5,1000,122,40)");
            insertRow(shared_, "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}});
            insertRow(shared_, "cliente", {{"codigo", 25}, {"nome", "JOAO DA SILVA"}});
            insertRow(shared_, "cliente", {{"codigo", 500}, {"nome", "ADMINISTRADORA DE CARTOES"}});
        }
        // As the terminal opens its folder: every commit synced.
        data::SqliteOptions options;
        options.mustExist = false;
        options.writeAheadLog = true;
        options.syncEveryCommit = true;
        local_.emplace(data::Connection::open_sqlite(QDir(pasta).filePath("local.db"), options));
        if (criarTerminal) {
            create_tables(*local_, {"venda", "venda1", "venda2", "path"});
            insertRow(*local_, "path", {{"idpdv1", "PLACA"}, {"idpdv2", "KM"}, {"KV_formatroco", "DINHEIRO"}});
        }
        turno_.turno_aberto = true;
        turno_.turno_numero = 8;
        turno_.turno_quemabriu = 4;
        operadores_.vendedor = 12;
        operadores_.nome_vendedor = "VENDEDOR";
        operadores_.atendente = 4;
        operadores_.quemfez = 6;
        fechamento_.emplace(*local_, shared_, pasta, clock_, host_, log_);
    }

    data::Connection& local() { return *local_; }
    closing::Fechamento& fechamento() { return *fechamento_; }
    sale::EstadoVenda& venda() { return venda_; }
    closing::ValoresPagamento& pagamento() { return pagamento_; }
    cash::TurnoEstado& turno() { return turno_; }
    const QString& pasta() const { return pasta_; }
    QString log() const { return log_.arquivo_do_dia(); }

    closing::ResultadoFechamento fecha() { return fechamento_->fechacupom(turno_, venda_, pagamento_, operadores_); }

    void add_produto(int codigo, double estoque, QVariantMap extra = {})
    {
        extra.insert("codigo", codigo);
        extra.insert("qtde", estoque);
        if (!extra.contains("descricao"))
            extra.insert("descricao", QStringLiteral("PRODUTO %1").arg(codigo));
        insertRow(shared_, "produtos", extra);
    }

    // A product line as item entry stores it.
    void vende(int codigo, double qtde, double valor, QVariantMap extra = {})
    {
        QVariantMap row{{"codigo", codigo},   {"ref", QStringLiteral("R%1").arg(codigo)},
                        {"descricao", QStringLiteral("PRODUTO %1").arg(codigo)},
                        {"un", "UN"},         {"qtde", qtde},
                        {"valor", valor},     {"descontop", 0},
                        {"liquidou", valor},  {"liquido", valor * qtde},
                        {"bruto", valor * qtde}, {"custo", valor / 2},
                        {"tipo", 0},          {"devolucao", false},
                        {"devolucao_fornecedor", false}, {"codigo_atendente", 4},
                        {"codigo_vendedor", 4}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        insertRow(*local_, "venda", row);
    }

    // A payment line as the payment screen leaves it after its change
    // computation: `saldo` is what the shop keeps.
    void paga(const QString& forma, int evento, double valor, QVariantMap extra = {})
    {
        QVariantMap row{{"venc", agora().date()}, {"valor", valor}, {"saldo", valor}, {"forma", forma},
                        {"evento", evento},       {"pgto", evento != 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        insertRow(*local_, "venda1", row);
    }

    // The payment screen's totals for a sale of `total` paid with `pago`.
    void totais(double total, double pago)
    {
        pagamento_.edtvltotal = total;
        pagamento_.edtpagamento = pago;
        pagamento_.edttroco = std::max(0.0, pago - total);
        pagamento_.identificador = 999;
    }

    int count(const QString& sql) { return shared_.scalar(sql).toInt(); }
    int count_local(const QString& table) { return local_->scalar("select count(*) from " + table).toInt(); }

private:
    data::Connection& shared_;
    QString pasta_;
    platform::FakeClock clock_{agora()};
    platform::FixedHostIdentity host_;
    app::KvLog log_;
    std::optional<data::Connection> local_;
    std::optional<closing::Fechamento> fechamento_;
    sale::EstadoVenda venda_;
    closing::ValoresPagamento pagamento_;
    closing::OperadoresVenda operadores_;
    cash::TurnoEstado turno_;
};

} // namespace kv::test
