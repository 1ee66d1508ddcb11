/*
 * Test fixture for the payment screen model. PagamentoTest extends TerminalTest with a shop
 * holding payment forms, plans, customers and two operators, and replaces the closing with a hook.
 * The hook keeps the values it was handed and the payment lines present at that moment, and
 * returns a result the test chooses. JanelasRoteiro answers every window the screen opens from
 * fields a test fills in, and records what it was asked. abrir builds a new Pagamento on the
 * shared sale state, configuration, hooks and windows and activates it; paga enters one line;
 * linhas reads venda1 back for comparison.
 */
#pragma once
// A shop with payment forms, plans and customers, a terminal folder with the
// sale tables, ANA logged in (a supervisor authorises the rest), a stopped
// clock, scripted windows and a closing that records what it was handed.

#include "closing/pagamento.h"

#include "support/terminal_test.h"

#include <QQueue>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kv::test {

// The windows the payment screen opens, answering from a script.
class JanelasRoteiro final : public closing::JanelasDoPagamento {
public:
    // Each call is counted. With no scripted customer it returns false, as leaving by Esc would,
    // and changes nothing. Otherwise it writes the customer code into the sale, which needs
    // `venda` set first.
    bool dados_venda() override
    {
        ++aberturasDadosVenda;
        if (!clienteDosDados)
            return false;
        venda->Venda_Codigo_Cliente = QString::number(*clienteDosDados);
        return true;
    }
    // Without a scripted net value the window counts as cancelled. Otherwise the discounts are
    // rebuilt from the current gross so that the net becomes the scripted value.
    std::optional<closing::Descontos> descontos(const closing::Descontos& atual, double) override
    {
        if (!liquidoDescontos)
            return std::nullopt;
        return closing::descontos_por_liquido(atual.bruto, *liquidoDescontos);
    }
    // With no reader set, the voucher window reads nothing and returns false.
    bool vale(const QString& forma) override { return ler_vale && ler_vale(forma); }
    QString escolher_forma() override { return formaEscolhida; }
    // The plan window, down payment and seller search always come back cancelled, so plans in the
    // tests are chosen through escolher_plano.
    std::optional<int> escolher_plano() override { return std::nullopt; }
    std::optional<double> entrada(double, int) override { return std::nullopt; }
    // Every call records its title and proposed date. Queued dates are answered in order, and a
    // queued nullopt or an empty queue counts as cancelling the window.
    std::optional<QDate> escolher_data(const QString& titulo, const QDate& proposta) override
    {
        titulosData << titulo;
        propostas << proposta;
        return datas.isEmpty() ? std::nullopt : datas.dequeue();
    }
    // A scripted rate replaces the proposed one; otherwise the proposal is confirmed.
    double taxa_encargos(double, double taxa) override { return taxaEncargos.value_or(taxa); }
    std::optional<int> buscar_cliente() override { return clienteDaBusca; }
    std::optional<int> buscar_vendedor() override { return std::nullopt; }
    void aniversario(const customers::AvisoAniversario& aviso) override { aniversarios << aviso.titulo; }
    void recibo_convenio(const documents::ReciboConvenio& recibo) override { recibosConvenio.push_back(recibo); }

    // Must point to the sale the screen edits before dados_venda is answered with a customer.
    sale::EstadoVenda* venda = nullptr;
    QStringList aniversarios;
    std::vector<documents::ReciboConvenio> recibosConvenio;
    int aberturasDadosVenda = 0;
    std::optional<int> clienteDosDados;
    std::optional<double> liquidoDescontos;
    std::function<bool(const QString& forma)> ler_vale;
    QString formaEscolhida;
    QQueue<std::optional<QDate>> datas;
    QStringList titulosData;
    QList<QDate> propostas;
    std::optional<double> taxaEncargos;
    std::optional<int> clienteDaBusca;
};

// One payment line as the closing reads it.
struct LinhaLida {
    // One venda1 row read in the column order of the query in linhas. The defaulted == lets a test
    // compare whole lines.
    QString forma;
    int evento = 0;
    double valor = 0;
    double saldo = 0;
    bool abatertroco = false;
    double valortroco = 0;
    QDate venc;
    bool pgto = false;
    bool operator==(const LinhaLida&) const = default;
};

// Runs on a terminal clock stopped at 15:00 on 10 March 2026, which the due-date expectations
// count from.
class PagamentoTest : public TerminalTest {
protected:
    static QDateTime agora() { return {QDate(2026, 3, 10), QTime(15, 0)}; }

    PagamentoTest() : TerminalTest(agora()) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        // The path row names DINHEIRO as the change form and TROCA as the exchange form, matching
        // `configuracao`.
        create_shop_tables({"formas", "desdobra", "cliente", "cr", "ficha", "sistema", "servicos"});
        local().exec("insert into path (KV_formatroco,KV_formatroca) values ('DINHEIRO','TROCA')");

        db().exec("insert into sistema (codigo,movimento,juro) values (1,100,3)");
        // Each form has an event code and a shortcut used by paga. Only CARTAO POS has a charge
        // rate (2.5 %), and TROCA has no shortcut.
        db().exec("insert into formas (descricao,evento,atalho,taxa_encargo,imprimeadicional) values "
                  "('DINHEIRO',0,'D',0,false),('CHEQUE',0,'Q',0,false),('CARTAO DEBITO',2,'B',0,false),"
                  "('CARTAO POS',3,'P',2.5,false),('PIX',9,'X',0,false),('CREDIARIO',1,'R',0,true),"
                  "('CONVENIO',7,'V',0,false),('TROCA',6,null,0,false),('VALE COMPRAS',5,'L',0,false)");
        // Plan 1 splits every 30 days and plan 2 monthly on day 15. Plan 3 is the one the tests
        // see asking for a date, and plan 4 has no instalments.
        db().exec("insert into desdobra (codigo,descricao,parcelas,periodo,partida,forma,tipo,vencimento_dia,"
                  "inicio_parcelamento_mes_atual,aplicar_juro,com_entrada) values "
                  "(1,'30/60/90',3,30,30,'CREDIARIO',0,0,0,false,false),"
                  "(2,'MENSAL DIA 15',3,30,30,'CREDIARIO',1,15,0,false,false),"
                  "(3,'MENSAL A ESCOLHER',2,30,30,'CREDIARIO',1,32,1,false,false),"
                  "(4,'SEM PARCELAS',0,30,30,'CREDIARIO',1,10,0,false,false)");
        // Customer 1 is the walk-in consumer, 2 has a limit of 100, and 3 is blocked.
        db().exec("insert into cliente (codigo,nome,limite,limitar,bloqueio) values "
                  "(1,'CONSUMIDOR',0,false,false),(2,'JOSE DA SILVA',100,true,false),"
                  "(3,'MARIA BLOQUEADA',500,true,true)");
        db().exec("insert into funcion (codigo,nome,codenome,senha) values (7,'ANA','ANA','a1'),"
                  "(9,'SUPERVISOR','SUP','9')");
        db().exec("insert into acessos (codigo,acesso) values (7,211),(9,220),(9,236),(9,237)");

        // ANA is the logged operator. Accesses she lacks are asked of the password window, which
        // supervisor_autoriza answers as SUP.
        ASSERT_TRUE(login("ANA", "a1"));
        janelas.venda = &venda;
        // The voucher window reads one voucher of 50,00 and appends its line.
        janelas.ler_vale = [this](const QString& forma) {
            // The row is written directly, as the window would leave it: a voucher line of 50.00
            // with pgto false.
            local().exec("insert into venda1 (venc,valor,vlnominal,saldo,forma,evento,pgto,numero) "
                         "values (?,50,50,50,?,5,?,'5340000000017')",
                         {clock.today(), forma, false});
            return true;
        };
        // Stores the values and the payment lines as they are at the moment of closing, because
        // the lines a real closing would clear stay here. It returns whatever
        // `resultadoFechamento` holds when F12 is pressed, and ignores the second argument.
        ganchos.fechacupom = [this](const closing::ValoresPagamento& valores, bool) {
            fechado = valores;
            linhasNoFechamento = linhas();
            return resultadoFechamento;
        };
    }

    // Each call replaces the previous model, but the working tables in local() are not cleared. A
    // second screen therefore starts with the lines the first left behind.
    closing::Pagamento& abrir(double valor, sale::ArgumentosPagamento args = {})
    {
        args.valor_operacao = valor;
        pagamento_.emplace(closing::ServicosPagamento{local(), db(), venda, operador(), alerts, clock, janelas},
                           configuracao, ganchos);
        // Kept so that tests can see what activation asks for next, such as a total for an
        // on-account payment of zero.
        proximoAtivacao = pagamento_->ativar(args);
        return *pagamento_;
    }

    // A line entered by its shortcut and amount, as Enter on the amount does.
    closing::Proximo paga(QChar atalho, double valor)
    {
        // The amount is set before the form is chosen, because lancar enters both together.
        pagamento_->set_valor_pagamento(valor);
        EXPECT_TRUE(pagamento_->forma_por_atalho(atalho)) << atalho.toLatin1();
        return pagamento_->lancar();
    }

    std::vector<LinhaLida> linhas()
    {
        std::vector<LinhaLida> lidas;
        // rowid order is the order the lines were inserted, so index 0 is the first line entered.
        for (const data::Row& r : local().query("select forma,evento,valor,saldo,abatertroco,valortroco,venc,pgto "
                                                "from venda1 order by rowid"))
            lidas.push_back({r.toString("forma"), r.toInt("evento"), r.toDouble("valor"), r.toDouble("saldo"),
                             r.toBool("abatertroco"), r.toDouble("valortroco"), r.toDate("venc"), r.toBool("pgto")});
        return lidas;
    }

    QStringList valores_das_linhas()
    {
        QStringList texts;
        for (const LinhaLida& l : linhas())
            texts << QString::number(l.valor, 'f', 2);
        return texts;
    }

    // Builds a closing result with the fixed number 4321. A failed one carries the screen message
    // and the database engine message separately.
    static closing::ResultadoFechamento fechamento_com(bool ok, const QString& mensagem = {},
                                                      const QString& mensagemBanco = {})
    {
        closing::ResultadoFechamento resultado;
        resultado.ok = ok;
        resultado.numero = 4321;
        resultado.mensagem = mensagem;
        resultado.mensagemBanco = mensagemBanco;
        return resultado;
    }

    // The password window is given up.
    void ninguem_autoriza() { prompt().cancela(); }

    // The supervisor authorises the next access asked for.
    void supervisor_autoriza() { prompt().digita("SUP", "9"); }


    sale::EstadoVenda venda;
    JanelasRoteiro janelas;
    // formaTroco and formaTroca match the path row written in SetUp.
    closing::ConfiguracaoPagamento configuracao{.formaTroco = "DINHEIRO", .formaTroca = "TROCA"};
    closing::GanchosPagamento ganchos;
    // The closing succeeds unless a test sets another result before calling finalizar.
    closing::ResultadoFechamento resultadoFechamento = fechamento_com(true);
    std::optional<closing::ValoresPagamento> fechado;
    std::vector<LinhaLida> linhasNoFechamento;
    closing::Proximo proximoAtivacao = closing::Proximo::Nada;

private:
    // Optional so that abrir can replace the model in place.
    std::optional<closing::Pagamento> pagamento_;
};

} // namespace kv::test
