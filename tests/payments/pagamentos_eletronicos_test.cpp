/*
 * Tests how a sale's payment lines in venda1 are charged through the card (TEF), gateway and PIX
 * interfaces and how each outcome is recorded. PagamentosEletronicos takes the local and shop
 * databases, the alerts and one slot per interface: TEF, payer, then PIX, chosen by each line's
 * event (2, 8 and 9 here). The simulator is scripted before each run. Tests then check the line's
 * columns, the tef table, the kept receipt files and the print jobs. The suite also covers
 * pending-transaction recovery at start, brand indices, file-name reduction and the reserved NFC-e
 * number.
 */
#include "payments/bandeiras.h"
#include "payments/pagamentos_eletronicos.h"
#include "payments/registro_tef.h"

#include "cartao_fixture.h"
#include "support/engines.h"

#include <QFile>

namespace {

using kv::payments::InterfacesPagamento;
using kv::payments::PagamentosEletronicos;
using kv::sim::tef::RoteiroTef;

// A PIX interface that approves every request. It records each cod_cliente it gets and numbers
// TxID and E2E by how many requests it has seen, so the first one gives "TX1" and "E2E1".
class PixAprovado final : public kv::payments::PagamentoPix {
public:
    void SA_Efetuar_Pagamento_PIX(kv::payments::TPIX_Req& req) override
    {
        pedidos << req.cod_cliente;
        req.Retorno_PIX.TxID = QStringLiteral("TX%1").arg(pedidos.size());
        req.Retorno_PIX.E2E = QStringLiteral("E2E%1").arg(pedidos.size());
        req.Retorno_PIX.statusTransaction = QStringLiteral("APPROVED");
    }
    QList<int> pedidos;
};

class PagamentosEletronicosTest : public kv::test::CartaoTest {
protected:
    // Script for one terminal rejection, giving a reason.
    RoteiroTef recusa()
    {
        RoteiroTef r;
        r.aprovar = false;
        r.motivo_recusa = QStringLiteral("SALDO INSUFICIENTE");
        return r;
    }
    // Script for one approval under the given brand and network.
    RoteiroTef aprovacao(const QString& bandeira, const QString& rede)
    {
        RoteiroTef r;
        r.bandeira = bandeira;
        r.rede = rede;
        return r;
    }
    // Counts the payment calls the simulator received, which is the number of charge attempts
    // made.
    int pagamentos() const { return int(t->sim.chamadas().filter(QStringLiteral("pagar ")).size()); }
    // Reads the sale's payment lines in insertion order, so index 0 is the first line added.
    kv::data::Rows linhas() { return local().query("select * from venda1 order by rowid"); }
    // Reads a saved receipt copy from the TEF receipts folder, or returns empty if the file is
    // missing.
    QString arquivo(const QString& nome)
    {
        QFile f(dir().filePath(QStringLiteral("dados/comprovantes_tef/") + nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(PagamentosEletronicosTest, ARejectedLineLeavesTheOthersChargedAndARerunChargesOnlyIt)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    // Two card lines of 30 and 20.50. The rejection script is used by the first line and the
    // approval script by the second.
    linha("CARTAO", 2, 30);
    linha("CARTAO", 2, 20.5);
    t->sim.roteirizar(recusa());
    t->sim.roteirizar(aprovacao("ELO", "REDE"));
    PagamentosEletronicos eletronicos(local(), db(), alerts, {&t->fluxo, nullptr, nullptr});

    // The run returns false because one line failed. The approved line is still filled in and
    // confirmed on its own, as the single entry in confirmadas shows.
    EXPECT_FALSE(eletronicos.processar_pagamentos_eletronicos(0));
    EXPECT_EQ(pagamentos(), 2);
    kv::data::Rows l = linhas();
    EXPECT_TRUE(l[0].toString("nsu").isEmpty());
    const QString nsu = l[1].toString("nsu");
    ASSERT_FALSE(nsu.isEmpty());
    EXPECT_EQ(l[1].toString("rede"), "REDE");
    EXPECT_EQ(l[1].toString("nome_do_produto"), "ELO");
    // 5 is the brand's index in the table checked by the Bandeiras test below.
    EXPECT_EQ(l[1].toInt("bandeira_cartao"), 5);
    // Known only by its second name.
    EXPECT_EQ(l[1].toString("cnpj_integradora"), "01425787000104");
    EXPECT_EQ(l[1].toInt("tipo_integracao"), 1);
    EXPECT_FALSE(l[1].toString("caut").isEmpty());
    EXPECT_EQ(t->sim.confirmadas(), QStringList{nsu});

    // The form's settings and the control number went with the request.
    EXPECT_TRUE(t->sim.chamadas().contains("pagar 41 20.50 modalidade 1 cartao 1 financiamento 1 documento "));

    const auto tef = db().query("select * from tef");
    ASSERT_EQ(tef.size(), 1u);
    EXPECT_EQ(tef[0].toString("nsu"), nsu);
    EXPECT_DOUBLE_EQ(tef[0].toDouble("valor"), 20.5);
    EXPECT_EQ(tef[0].toString("pagamento_cartao"), "ELO");
    EXPECT_EQ(tef[0].toInt("operacao"), 2);

    EXPECT_TRUE(arquivo(nsu + "_via_do_estabelecimento.txt").contains("VIA DO ESTABELECIMENTO"));
    EXPECT_TRUE(arquivo(nsu + "_via_do_cliente.txt").contains("VIA DO CLIENTE"));
    // The shop's copy, then the customer's, each cut.
    ASSERT_EQ(t->impressora.trabalhos().size(), 2);
    EXPECT_EQ(t->impressora.trabalhos()[0].impressora, "CUPOM");
    EXPECT_TRUE(t->impressora.trabalhos()[0].linhas.join("\n").contains("VIA DO ESTABELECIMENTO"));
    EXPECT_TRUE(t->impressora.trabalhos()[1].linhas.join("\n").contains("VIA DO CLIENTE"));

    t->sim.roteirizar(aprovacao("VISA", "CIELO S.A."));
    // The rerun makes only one more payment call, for the line with no nsu, and leaves the
    // approved line's nsu as it was.
    EXPECT_TRUE(eletronicos.processar_pagamentos_eletronicos(0));
    EXPECT_EQ(pagamentos(), 3);
    EXPECT_TRUE(t->sim.chamadas().last().startsWith("confirmar"));
    l = linhas();
    EXPECT_EQ(l[0].toInt("bandeira_cartao"), 0);
    EXPECT_EQ(l[0].toString("cnpj_integradora"), "01027058000191");
    EXPECT_EQ(l[1].toString("nsu"), nsu);
    EXPECT_EQ(db().scalar("select count(*) from tef").toInt(), 2);
    // Rejected receipts are not kept.
    EXPECT_EQ(QDir(dir().filePath("dados/comprovantes_tef")).entryList(QDir::Files).size(), 4);
}

TEST_P(PagamentosEletronicosTest, CardPixAndCashLinesAllEndCharged)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    // Cash has no interface, so its line stays without an nsu and does not stop the run from
    // succeeding.
    linha("CARTAO", 2, 10);
    linha("PIX", 9, 15);
    linha("DINHEIRO", 0, 5);
    t->sim.roteirizar({});
    PixAprovado pix;
    PagamentosEletronicos eletronicos(local(), db(), alerts, {&t->fluxo, nullptr, &pix});

    // The 33 passed here reaches the PIX request as cod_cliente.
    EXPECT_TRUE(eletronicos.processar_pagamentos_eletronicos(33));
    const kv::data::Rows l = linhas();
    EXPECT_FALSE(l[0].toString("nsu").isEmpty());
    EXPECT_EQ(l[1].toString("nsu"), "TX1");
    EXPECT_EQ(l[1].toString("e2e"), "E2E1");
    EXPECT_EQ(l[1].toInt("tipo_integracao"), 1);
    EXPECT_EQ(pix.pedidos, QList<int>{33});
    EXPECT_TRUE(l[2].toString("nsu").isEmpty());

    // Confirmed again: nothing is charged twice.
    EXPECT_TRUE(eletronicos.processar_pagamentos_eletronicos(33));
    EXPECT_EQ(pix.pedidos.size(), 1);
    EXPECT_EQ(pagamentos(), 1);
}

TEST_P(PagamentosEletronicosTest, AnInterfaceTheTerminalLacksRefusesItsLineWithAMessage)
{
    linha("PIX", 9, 15);
    linha("CARTAO", 8, 15);
    // No interface slots at all. Both lines fail, and the alerts follow the order of the lines:
    // the PIX message first, then the payer one for event 8.
    PagamentosEletronicos eletronicos(local(), db(), alerts, {});
    EXPECT_FALSE(eletronicos.processar_pagamentos_eletronicos(0));
    EXPECT_EQ(alerts.texts(), (QStringList{kv::payments::kPixNaoConfigurado, kv::payments::kPayerNaoConfigurado}));
}

TEST_P(PagamentosEletronicosTest, AnUninitialisedInterfaceRejectsAtOnceSayingWhy)
{
    linha("CARTAO", 2, 10);
    PagamentosEletronicos eletronicos(local(), db(), alerts, {&t->fluxo, nullptr, nullptr});
    kv::payments::TTEF_PAYGO_Req req;
    req.Forma_Pagamento = "CARTAO";
    req.Requisicao_valor = 10;
    // The terminal was never initialised, so the flow rejects the payment at once with a reason
    // that says so.
    t->fluxo.efetuar_pagamento_paygo(req);
    EXPECT_EQ(req.Retorno_TEF.statusTransaction, "REJECTED");
    EXPECT_TRUE(req.Retorno_TEF.rejectionInfo.contains("não inicializado"));
    EXPECT_FALSE(eletronicos.processar_pagamentos_eletronicos(0));
}

TEST_P(PagamentosEletronicosTest, AnApprovalLeftUnconfirmedByAStoppedTerminalIsResolvedAtTheNextStart)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    t->sim.roteirizar({});
    kv::payments::TTEF_PAYGO_Req req;
    req.Forma_Pagamento = "CARTAO";
    req.Requisicao_valor = 10;
    t->fluxo.efetuar_pagamento_paygo(req);
    ASSERT_EQ(req.Retorno_TEF.statusTransaction, "APPROVED");
    const QString nsu = req.Retorno_TEF.idPaygo;
    // The terminal stops before the sale line holds the payment.
    t.emplace(*this);

    // The operator answers no to the pending-transaction prompt, so the next start undoes the
    // transaction instead of confirming it.
    alerts.answer({false});
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    EXPECT_EQ(t->sim.desfeitas(), QStringList{nsu});
    ASSERT_FALSE(alerts.texts().isEmpty());
    EXPECT_TRUE(alerts.texts().last().startsWith("Transação Pendente\r\n"));
    EXPECT_TRUE(alerts.texts().last().endsWith("\r\n\r\nConfirmar ?"));

    // Resolved once: the start after finds nothing pending.
    t.emplace(*this);
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    EXPECT_TRUE(t->sim.desfeitas().isEmpty());
    EXPECT_TRUE(t->sim.confirmadas().isEmpty());
}

TEST_P(PagamentosEletronicosTest, PeerTextsReachTheTefRowBoundAndFileNamesReduced)
{
    kv::payments::RegistroTef r;
    // The quotes and SQL text in nsu and rede come back unchanged, which shows they are bound as
    // values.
    r.nsu = "1'); drop table tef; --";
    r.rede = "O'BRIEN";
    r.valor = 12.34567;
    kv::payments::gravar_tef(db(), r, clock.now());
    const auto row = db().query_row("select * from tef");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toString("nsu"), r.nsu);
    EXPECT_EQ(row->toString("rede_adquirente"), "O'BRIEN");
    EXPECT_EQ(row->toDateTime("dh"), clock.now());

    // In this name the slashes, dots and space are dropped, leaving "etcxy". A name that ends up
    // with nothing left, like "/..", becomes "_".
    EXPECT_TRUE(t->comprovantes.guardar("../../etc/x y", "loja", "cliente"));
    EXPECT_TRUE(QFile::exists(dir().filePath("dados/comprovantes_tef/etcxy_via_do_estabelecimento.txt")));
    EXPECT_EQ(kv::payments::nome_arquivo_seguro("/.."), "_");
}

TEST(Bandeiras, TheNfceIndexOfEachBrandName)
{
    // Exact upper-case names map to 0 through 9. Any other name, whether unknown, empty or lower
    // case, gets 9, the same index as the last brand.
    const std::pair<const char*, int> casos[] = {{"VISA", 0}, {"MASTERCARD", 1}, {"AMERICANEXPRESS", 2},
                                                 {"SOROCRED", 3}, {"DINERSCLUB", 4}, {"ELO", 5},
                                                 {"HIPERCARD", 6}, {"AURA", 7}, {"CABAL", 8},
                                                 {"GOODCARD", 9}, {"", 9}, {"visa", 9}};
    for (const auto& [nome, indice] : casos)
        EXPECT_EQ(kv::payments::indice_bandeira(nome), indice) << nome;
}

TEST_P(PagamentosEletronicosTest, ReservedNfceNumberIsTheFiscalReferenceOfEveryAttemptOfTheSale)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    // With the reservation on and the counter at 76, the first attempt takes number 77, and every
    // line's request carries "NFCe-77" as its document.
    local().exec("update path set reserva_nfce_ptef=true");
    db().exec("update sistema set numero_nfce=76");
    linha("CARTAO", 2, 30);
    linha("CARTAO", 2, 20);
    t->sim.roteirizar(recusa());
    t->sim.roteirizar(aprovacao("VISA", "REDE"));
    EXPECT_FALSE(PagamentosEletronicos(local(), db(), alerts, {&t->fluxo, nullptr, nullptr})
                     .processar_pagamentos_eletronicos(0));
    const qint64 reservado = db().scalar("select numero_nfce from sistema").toLongLong();
    EXPECT_EQ(reservado, 77);
    const QString referencia = QStringLiteral("NFCe-%1").arg(reservado);
    EXPECT_EQ(linhas()[1].toString("descricao"), referencia);

    // Charging what is left, from a new opening of the screen, takes no new number.
    t->sim.roteirizar(aprovacao("VISA", "REDE"));
    EXPECT_TRUE(PagamentosEletronicos(local(), db(), alerts, {&t->fluxo, nullptr, nullptr})
                    .processar_pagamentos_eletronicos(0));
    EXPECT_EQ(db().scalar("select numero_nfce from sistema").toLongLong(), reservado);
    EXPECT_EQ(linhas()[0].toString("descricao"), referencia);
    // Three requests carry the reference: the rejected and the approved one from the first run,
    // and the one from the second run.
    EXPECT_EQ(t->sim.chamadas().filter("documento " + referencia).size(), 3);
}

KV_BOTH_ENGINES(PagamentosEletronicosTest);

} // namespace
