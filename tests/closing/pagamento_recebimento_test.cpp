/*
 * Tests the payment screen for receipts rather than sales. recebe opens it for an operation aimed
 * at title 5 and agreement customer 2, pays the whole amount in cash and presses F12. The closing
 * hook's result carries a proof whose question the screen asks, and each yes sends the proof's
 * lines to imprimir_comprovante, which the fixture records. An agreement payment instead opens the
 * agreement receipt window with the lines paid.
 */
#include "tests/closing/pagamento_fixture.h"

namespace {

using kv::closing::ResultadoFinal;
namespace tipo = kv::sale::tipo_operacao;

class PagamentoRecebimento : public kv::test::PagamentoTest {
protected:
    void SetUp() override
    {
        PagamentoTest::SetUp();
        // Records each printed copy so a test can count them.
        ganchos.imprimir_comprovante = [this](const QStringList& linhas) { impressos << linhas; };
        // Every successful closing in these tests returns a proof with this question and one line,
        // unless a test resets it.
        resultadoFechamento.comprovante = kv::closing::ComprovanteRecebimento{"Imprimir comprovante ?!", {"LINHA"}};
    }

    ResultadoFinal recebe(int tipoOperacao, double valor)
    {
        kv::sale::ArgumentosPagamento args;
        args.tipo_operacao = tipoOperacao;
        args.alvo.titulo = 5;
        args.alvo.cliente_convenio = 2;
        kv::closing::Pagamento& p = abrir(valor, args);
        paga('D', valor);
        return p.finalizar();
    }

    QList<QStringList> impressos;
};

TEST_P(PagamentoRecebimento, TheProofIsAskedCopyByCopyOnlyAfterTheReceiptWasRecorded)
{
    // `respostas` answers the alerts in the order they are asked. `copias` is how many copies
    // should be printed.
    struct Caso {
        const char* nome;
        bool gravado;
        std::initializer_list<bool> respostas;
        int copias;
    };
    // With yes, yes, no the question is asked three times and two copies are printed. A failed
    // closing asks nothing.
    const Caso casos[] = {
        {"nao de imediato", true, {false}, 0},
        {"sim duas vezes", true, {true, true, false}, 2},
        {"falha no fechamento", false, {}, 0},
    };
    for (const Caso& c : casos) {
        impressos.clear();
        alerts.clear();
        // abrir does not clear the working lines, so each case removes the cash line the previous
        // one left.
        local().exec("delete from venda1");
        resultadoFechamento.ok = c.gravado;
        alerts.answer(c.respostas);
        const ResultadoFinal r = recebe(tipo::QuitacaoTituloComRecibo, 50);
        EXPECT_EQ(r, c.gravado ? ResultadoFinal::Fechada : ResultadoFinal::Recusada) << c.nome;
        EXPECT_EQ(impressos.size(), c.copias) << c.nome;
        // The question is asked once more than the copies printed, because the first no ends the
        // loop. Worked: two copies means three questions.
        EXPECT_EQ(alerts.texts().count("Imprimir comprovante ?!"), c.gravado ? c.copias + 1 : 0) << c.nome;
        // The closing was reached even in the failing case, and it received the title the receipt
        // was aimed at.
        ASSERT_TRUE(fechado) << c.nome;
        EXPECT_EQ(fechado->alvo.titulo, 5) << c.nome;
    }
    EXPECT_TRUE(janelas.recibosConvenio.empty());
}

TEST_P(PagamentoRecebimento, AnAgreementPaymentOpensItsReceiptWithTheLinesPaid)
{
    // With no proof, no print question is asked.
    resultadoFechamento.comprovante.reset();
    ASSERT_EQ(recebe(tipo::AbatimentoConvenio, 30), ResultadoFinal::Fechada);
    ASSERT_EQ(janelas.recibosConvenio.size(), 1u);
    const kv::documents::ReciboConvenio& recibo = janelas.recibosConvenio.front();
    // The customer comes from the receipt's agreement target, and the name is read from the
    // fixture's cliente table.
    EXPECT_EQ(recibo.codigo_cliente, 2);
    EXPECT_EQ(recibo.nome_cliente, "JOSE DA SILVA");
    EXPECT_FALSE(recibo.quitacao);
    EXPECT_DOUBLE_EQ(recibo.valor, 30.0);
    ASSERT_EQ(recibo.pagamentos.size(), 1u);
    EXPECT_EQ(recibo.pagamentos.front().forma, "DINHEIRO");
    EXPECT_DOUBLE_EQ(recibo.pagamentos.front().valor, 30.0);
}

KV_BOTH_ENGINES(PagamentoRecebimento);

} // namespace
