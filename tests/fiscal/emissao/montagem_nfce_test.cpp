#include "venda_nfce_fixture.h"

#include "fiscal/emissao/erro_montagem_nfce.h"
#include "tests/fiscal/nfe/test_certificates.h"

#include <gtest/gtest.h>

namespace kv::fiscal::test {
namespace {

class MontagemNfceTest : public VendaNfceTest {
protected:
    // Builds the sale's document and holds it to the schemas.
    NFe documento(qint64 numeroVenda, const IdentificacaoConsumidor& consumidor = {})
    {
        NFe doc = gerar(numeroVenda, 0, consumidor).documento;
        EXPECT_EQ(problemas_do_xml(doc), QStringList());
        return doc;
    }
    int nfce_numero(qint64 numeroVenda)
    {
        return db().scalar(QStringLiteral("select nfce_numero from cupom where numero=?"), {numeroVenda}).toInt();
    }
};

TEST_P(MontagemNfceTest, BindsTheNextNumberToTheSaleAndBuildsTheShopsDocument)
{
    produto(1, {{"ref", "REF-1"}});
    const qint64 v = venda({{1, 2, 10}}, {{"DINHEIRO", 20}});
    const NfceDaVenda nfce = gerar(v);
    const NFe& doc = nfce.documento;
    EXPECT_EQ(problemas_do_xml(doc), QStringList());

    EXPECT_EQ(doc.ide.nNF, 42);
    EXPECT_EQ(nfce_numero(v), 42);
    EXPECT_EQ(db().scalar(QStringLiteral("select numero_nfce from sistema")).toInt(), 42);
    EXPECT_EQ(nfce.venda, v);
    EXPECT_EQ(nfce.cliente, QStringLiteral("1"));
    EXPECT_NE(doc.ide.cNF.toInt(), doc.ide.nNF);
    EXPECT_NE(doc.ide.cNF.toLongLong(), v);
    EXPECT_EQ(doc.ide.cUF, 35);
    EXPECT_EQ(doc.ide.cMunFG, QStringLiteral("3550308"));
    EXPECT_EQ(doc.ide.serie, 1);
    EXPECT_EQ(doc.ide.dhEmi, relogio.now());
    EXPECT_EQ(doc.ide.verProc, QStringLiteral("K.V. v.1.2.3.4"));
    EXPECT_EQ(doc.ide.tp_amb, TipoAmbiente::Homologacao);
    EXPECT_EQ(doc.ide.indPres, 1);
    EXPECT_EQ(doc.emitente.CNPJ, kShopCnpj);
    EXPECT_EQ(doc.emitente.IE, QStringLiteral("111222333444"));
    EXPECT_EQ(doc.emitente.enderEmit.CEP, QStringLiteral("01001000"));
    EXPECT_EQ(doc.emitente.CRT, 1);
    ASSERT_EQ(doc.det.size(), 1u);
    EXPECT_EQ(doc.det[0].prod.cProd, QStringLiteral("REF-1"));
    EXPECT_EQ(doc.det[0].prod.cEAN, QStringLiteral("7891000315507"));
    EXPECT_EQ(doc.det[0].prod.CFOP, QStringLiteral("5102"));
    EXPECT_EQ(doc.det[0].imposto.icms.CSOSN, QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(doc.total.icmsTot.vNF, 20.0);
    EXPECT_EQ(doc.transp.modFrete, 9);
    ASSERT_TRUE(doc.infRespTec.has_value());
    EXPECT_EQ(doc.infRespTec->xContato, QStringLiteral("SUPORTE VORIDU"));
    EXPECT_EQ(doc.infAdic.infCpl, QStringLiteral("Vl.Aproximado tributos R$ 2,00 Fonte : IBPT"));

    // A number already bound is used as it is, and the counter stays.
    const qint64 outra = venda({{1, 1, 10}}, {{"DINHEIRO", 10}});
    EXPECT_EQ(gerar(outra, 42).documento.ide.nNF, 42);
    EXPECT_EQ(db().scalar(QStringLiteral("select numero_nfce from sistema")).toInt(), 42);
}

TEST_P(MontagemNfceTest, WhatTheDataLackStopsTheBuildBeforeANumberIsTaken)
{
    EXPECT_THROW(gerar(9999), ErroMontagemNfce);
    EXPECT_THROW(gerar(venda({}, {})), ErroMontagemNfce);
    db().exec(QStringLiteral("update confignf set crt=7"));
    produto(1);
    const qint64 v = venda({{1, 1, 10}}, {{"DINHEIRO", 10}});
    EXPECT_THROW(gerar(v), ErroMontagemNfce);
    db().exec(QStringLiteral("update confignf set crt=0"));
    db().exec(QStringLiteral("delete from cidades"));
    EXPECT_THROW(gerar(v), ErroMontagemNfce);
    EXPECT_EQ(db().scalar(QStringLiteral("select numero_nfce from sistema")).toInt(), 41);
    EXPECT_EQ(nfce_numero(v), 0);
}

TEST_P(MontagemNfceTest, RecipientOnlyForARegisteredCustomerWithAValidDocument)
{
    produto(1);
    int perguntas = 0;
    const auto consumidor = [&] {
        ++perguntas;
        return QStringLiteral("529.982.247-25");
    };
    // Not in `cliente`: no recipient, even with a CPF typed.
    const qint64 desconhecido = venda({{1, 1, 10}}, {{"DINHEIRO", 10}}, {{"codigo", 300}, {"cnpj", "52998224725"}});
    EXPECT_FALSE(documento(desconhecido, consumidor).dest.has_value());

    // Registered, with the sale's document and address.
    const qint64 registrado = venda({{1, 1, 10}}, {{"DINHEIRO", 10}},
                                    {{"codigo", 25}, {"cnpj", "11.444.777/0001-61"}, {"nome_cliente", "JOAO DA SILVA"},
                                     {"endereco", "AV PAULISTA"}, {"numerocli", "1000"}, {"bairro", "BELA VISTA"},
                                     {"cidade", "SAO PAULO"}, {"uf", "SP"}, {"emailnfe", "joao@example.com"}});
    const NFe comEndereco = documento(registrado, consumidor);
    ASSERT_TRUE(comEndereco.dest.has_value());
    EXPECT_EQ(comEndereco.dest->CNPJ, QStringLiteral("11444777000161"));
    EXPECT_EQ(comEndereco.dest->indIEDest, 9);
    ASSERT_TRUE(comEndereco.dest->enderDest.has_value());
    EXPECT_EQ(comEndereco.dest->enderDest->cMun, QStringLiteral("3550308"));
    EXPECT_EQ(comEndereco.dest->enderDest->CEP, QStringLiteral("01310100"));
    EXPECT_EQ(perguntas, 0);

    // Registered without a document on the sale: the consumer is asked.
    const qint64 semDocumento = venda({{1, 1, 10}}, {{"DINHEIRO", 10}}, {{"codigo", 25}});
    const NFe perguntado = documento(semDocumento, consumidor);
    EXPECT_EQ(perguntas, 1);
    ASSERT_TRUE(perguntado.dest.has_value());
    EXPECT_EQ(perguntado.dest->CPF, QStringLiteral("52998224725"));
    EXPECT_FALSE(perguntado.dest->enderDest.has_value());

    // A document that is neither CPF nor CNPJ identifies no one.
    EXPECT_FALSE(documento(semDocumento, [] { return QStringLiteral("123"); }).dest.has_value());
}

TEST_P(MontagemNfceTest, ItemsKeepDeletedProductsAndCheckBarcodesAndNcm)
{
    produto(1, {{"barra", "7891000315508"}, {"ncm", "1234567"}});   // wrong check digit
    produto(2, {{"apagado", true}, {"ref", "VELHO"}, {"descricao", "PRODUTO FORA DE LINHA"}, {"ncm", "22030000"},
                {"CST_CSOSN_ICMS", "500"}, {"codigo_anp", "320102001"}});
    produto(3, {{"codigo_anp", "320102001"}});
    insertRow(db(), "anp", {{"codigo", "320102001"}, {"descricao", "GASOLINA C COMUM"}});
    const qint64 v = venda({{1, 1, 10}, {2, 3, 5}, {99, 1, 4}, {3, 2, 6}}, {{"DINHEIRO", 41}});
    const NFe doc = documento(v);
    ASSERT_EQ(doc.det.size(), 4u);
    EXPECT_EQ(doc.det[0].prod.cEAN, QStringLiteral("SEM GTIN"));
    EXPECT_EQ(doc.det[0].prod.NCM, QStringLiteral("00000000"));

    const Det& apagado = doc.det[1];
    EXPECT_EQ(apagado.prod.cProd, QStringLiteral("VELHO"));
    EXPECT_EQ(apagado.prod.xProd, QStringLiteral("PRODUTO FORA DE LINHA"));
    EXPECT_DOUBLE_EQ(apagado.prod.qCom, 3);
    EXPECT_DOUBLE_EQ(apagado.prod.vProd, 15);
    EXPECT_EQ(apagado.prod.NCM, QStringLiteral("00000000"));
    EXPECT_EQ(apagado.imposto.icms.CSOSN, QStringLiteral("102"));
    EXPECT_FALSE(apagado.prod.comb.has_value());

    EXPECT_EQ(doc.det[2].prod.cProd, QStringLiteral("99"));   // not in `produtos` at all
    ASSERT_TRUE(doc.det[3].prod.comb.has_value());
    EXPECT_EQ(doc.det[3].prod.comb->descANP, QStringLiteral("GASOLINA C COMUM"));
    EXPECT_EQ(doc.det[3].prod.comb->UFCons, QStringLiteral("SP"));
    EXPECT_DOUBLE_EQ(doc.total.icmsTot.vNF, 41.0);
}

TEST_P(MontagemNfceTest, IcmsGroupFollowsTheIssuersRegime)
{
    produto(1, {{"CST_CSOSN_ICMS", "040"}});
    produto(2, {{"CST_CSOSN_ICMS", "060"}, {"vBCSTRet", 4.0}, {"vICMSSTRet", 0.72}, {"pST", 18.0}});
    const qint64 v = venda({{1, 1, 10}, {2, 2, 10}}, {{"DINHEIRO", 30}});
    struct Caso {
        int crtConfignf, crt;
        const char* primeiro;
        const char* segundo;
        bool csosn;
    };
    for (const Caso c : {Caso{0, 1, "040", "500", true}, Caso{1, 2, "40", "60", false}, Caso{2, 3, "40", "60", false}}) {
        db().exec(QStringLiteral("update confignf set crt=?"), {c.crtConfignf});
        if (c.csosn)
            db().exec(QStringLiteral("update produtos set CST_CSOSN_ICMS='102' where codigo=1"));
        else
            db().exec(QStringLiteral("update produtos set CST_CSOSN_ICMS='040' where codigo=1"));
        const NFe doc = gerar(v, 42).documento;
        EXPECT_EQ(problemas_do_xml(doc), QStringList()) << c.crt;
        EXPECT_EQ(doc.emitente.CRT, c.crt);
        const Icms& segundo = doc.det[1].imposto.icms;
        EXPECT_EQ(c.csosn ? segundo.CSOSN : segundo.CST, QString::fromLatin1(c.segundo)) << c.crt;
        EXPECT_TRUE(c.csosn ? segundo.CST.isEmpty() : segundo.CSOSN.isEmpty()) << c.crt;
        EXPECT_DOUBLE_EQ(segundo.vBCSTRet.value_or(0), 8.0);
        if (!c.csosn) {
            EXPECT_EQ(doc.det[0].imposto.icms.CST, QString::fromLatin1(c.primeiro));
        }
    }
}

TEST_P(MontagemNfceTest, DiscountsSurchargeAndFreightLandOnTheItems)
{
    produto(1);
    produto(2);
    // 10% off the first item, 1.00 of the sale's own discount, 2.50 of
    // surcharge and 3.00 of freight.
    const qint64 v = venda({{1, 2, 10, 10}, {2, 1, 30}}, {{"DINHEIRO", 52.5}},
                           {{"arredondamento", 1.0}, {"encargos", 2.5}, {"vl_frete", 3.0}, {"total", 52.5}});
    const NFe doc = documento(v);
    ASSERT_EQ(doc.det.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.det[0].prod.vOutro, 2.5);
    EXPECT_DOUBLE_EQ(doc.det[1].prod.vOutro, 0);
    EXPECT_DOUBLE_EQ(doc.det[0].prod.vFrete, 3.0);
    EXPECT_DOUBLE_EQ(doc.det[1].prod.vFrete, 0);
    EXPECT_DOUBLE_EQ(doc.total.icmsTot.vDesc, 3.0);
    EXPECT_DOUBLE_EQ(doc.det[0].prod.vDesc + doc.det[1].prod.vDesc, 3.0);
    EXPECT_DOUBLE_EQ(doc.total.icmsTot.vNF, 52.5);
    EXPECT_FALSE(doc.pag.vTroco.has_value());
    EXPECT_DOUBLE_EQ(doc.pag.detPag[0].vPag, 52.5);
}

TEST_P(MontagemNfceTest, ChangeGoesToVTrocoAndAShortfallRaisesTheFirstPayment)
{
    produto(1);
    const NFe troco = documento(venda({{1, 5, 10}}, {{"DINHEIRO", 60}}));
    ASSERT_TRUE(troco.pag.vTroco.has_value());
    EXPECT_DOUBLE_EQ(*troco.pag.vTroco, 10.0);
    EXPECT_DOUBLE_EQ(troco.pag.detPag[0].vPag, 60.0);

    const NFe falta = documento(venda({{1, 5, 10}}, {{"DINHEIRO", 29.99}, {"CARTAO CREDITO", 20}}));
    EXPECT_FALSE(falta.pag.vTroco.has_value());
    EXPECT_DOUBLE_EQ(falta.pag.detPag[0].vPag, 30.0);
    EXPECT_DOUBLE_EQ(falta.pag.detPag[1].vPag, 20.0);
}

TEST_P(MontagemNfceTest, CardsAndInstantPaymentsCarryTheirData)
{
    produto(1);
    confignf({{"NFCe_CNPJ_Pagamento_Instantaneo", ""}});
    forma("PIX PROVEDOR", 11, 9);
    forma("PIX MAQUININHA", 11, 0);
    parametros.pix_psp_atual = 3;
    const qint64 v = venda({{1, 10, 10}},
                           {{"CARTAO CREDITO", 40, {{"tpIntegra", 1}, {"CNPJ", "01.027.058/0001-91"}, {"cAut", "A1"}, {"tBand", 5}}},
                            {"PIX", 20, {{"tpIntegra", 1}, {"NSU", "E2E0001"}}},
                            {"PIX PROVEDOR", 20, {{"tpIntegra", 1}, {"NSU", "E2E0002"}}},
                            {"PIX MAQUININHA", 20, {{"tpIntegra", 2}}}});
    const NFe doc = documento(v);
    ASSERT_EQ(doc.pag.detPag.size(), 4u);
    const Card& cartao = *doc.pag.detPag[0].card;
    EXPECT_EQ(cartao.tpIntegra, 1);
    EXPECT_EQ(cartao.CNPJ, QStringLiteral("01027058000191"));
    EXPECT_EQ(cartao.tBand, QStringLiteral("06"));
    EXPECT_EQ(cartao.cAut, QStringLiteral("A1"));
    EXPECT_EQ(doc.pag.detPag[1].card->CNPJ, QStringLiteral("31872495000172"));
    EXPECT_EQ(doc.pag.detPag[1].card->cAut, QStringLiteral("E2E0001"));
    EXPECT_EQ(doc.pag.detPag[2].card->CNPJ, QStringLiteral("90400888000142"));
    EXPECT_EQ(doc.pag.detPag[3].card->tpIntegra, 2);
    const std::vector<std::pair<QString, QString>> esperadas{
        {"tPix", "0"}, {"idPix", "E2E0001"}, {"tPix", "0"}, {"idPix", "E2E0002"}, {"tPix", "1"}};
    ASSERT_EQ(doc.infAdic.obsCont.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(doc.infAdic.obsCont[i].xCampo, esperadas[i].first);
        EXPECT_EQ(doc.infAdic.obsCont[i].xTexto, esperadas[i].second);
    }

    // The institution of event 7 is a setting.
    confignf({{"NFCe_CNPJ_Pagamento_Instantaneo", "18236120000158"}});
    EXPECT_EQ(gerar(v, 42).documento.pag.detPag[1].card->CNPJ, QStringLiteral("18236120000158"));
}

TEST_P(MontagemNfceTest, ManyInstantPaymentsStayWithinTheTenObservations)
{
    produto(1);
    std::vector<PagamentoDeTeste> pagamentos;
    for (int i = 0; i < 6; ++i)
        pagamentos.push_back({"PIX", 10, {{"tpIntegra", 1}, {"NSU", QStringLiteral("E2E%1").arg(i)}}});
    pagamentos.push_back({"PIX", 10, {{"tpIntegra", 2}}});
    const NFe doc = documento(venda({{1, 7, 10}}, pagamentos));
    EXPECT_EQ(doc.infAdic.obsCont.size(), 9u);
    EXPECT_EQ(doc.infAdic.obsCont.back().xTexto, QStringLiteral("1"));
}

TEST_P(MontagemNfceTest, ServicesAndChargesBecomeItemsAndMayBePaidAsOne)
{
    produto(1);
    const qint64 v = venda({{1, 2, 10}}, {{"CARTAO CREDITO", 20}, {"DINHEIRO", 15}}, {{"servicos", 15.0}});
    insertRow(db(), "cupom3", {{"numero", v}, {"codigo", 5}, {"descricao", "INSTALACAO"}, {"qtde", 1.0}, {"valor", 15.0}});
    const NFe itens = documento(v);
    ASSERT_EQ(itens.det.size(), 2u);
    const Prod& servico = itens.det[1].prod;
    EXPECT_EQ(servico.cProd, QStringLiteral("CFOP5949"));
    EXPECT_EQ(servico.CFOP, QStringLiteral("5949"));
    EXPECT_EQ(servico.cBenef, QStringLiteral("RS052999"));
    EXPECT_EQ(itens.det[1].imposto.icms.CSOSN, QStringLiteral("900"));
    EXPECT_EQ(itens.pag.detPag.size(), 2u);

    confignf({{"NFCe_cBenef_Servicos", "SP000000"}, {"NFCe_pag_igual_prod_os", true}});
    const NFe umPagamento = documento(v);
    EXPECT_EQ(umPagamento.det[1].prod.cBenef, QStringLiteral("SP000000"));
    ASSERT_EQ(umPagamento.pag.detPag.size(), 1u);
    EXPECT_EQ(umPagamento.pag.detPag[0].tPag, QStringLiteral("03"));
    EXPECT_DOUBLE_EQ(umPagamento.pag.detPag[0].vPag, 35.0);

    // Services kept out of the document: the one payment is the goods'.
    confignf({{"NFCe_Servicos_forma", 1}});
    const NFe soProdutos = documento(v);
    EXPECT_EQ(soProdutos.det.size(), 1u);
    EXPECT_DOUBLE_EQ(soProdutos.pag.detPag[0].vPag, 20.0);
}

TEST_P(MontagemNfceTest, DeliveryIsTheShopsOwnTransportAndTheNotesGoToInfCpl)
{
    produto(1);
    confignf({{"obs1", "TROCAS EM 30 DIAS"}, {"tributos_nacionais", 0.0}});
    insertRow(db(), "funcion", {{"codigo", 12}, {"nome", "MARIA"}});
    const qint64 v = venda({{1, 1, 10}}, {{"DINHEIRO", 10}}, {{"vendedor", 12}});
    insertRow(db(), "cupom12", {{"numero", v}, {"status", 0}});
    insertRow(db(), "cupom10", {{"numero", v}, {"enderecoentrega", "RUA A 10"}, {"bairroentrega", "CENTRO"}});
    insertRow(db(), "cupom9", {{"numero", v}, {"descricao_id1", "PLACA"}, {"id1", "ABC1D23"}});
    const NFe doc = documento(v);
    EXPECT_EQ(doc.ide.indPres, 4);
    EXPECT_EQ(doc.transp.modFrete, 3);
    ASSERT_TRUE(doc.transp.transporta.has_value());
    EXPECT_EQ(doc.transp.transporta->CNPJ, kShopCnpj);
    EXPECT_EQ(doc.infAdic.infCpl,
              QStringLiteral("TROCAS EM 30 DIAS Entrega RUA A 10 CENTRO PLACA ABC1D23 Vendedor 12 MARIA"));
}

TEST_P(MontagemNfceTest, ReformGroupsTaxMoneyNeverARate)
{
    confignf({{"aliqfixasreformatrib2026", true}});
    produto(1);
    produto(2);
    insertRow(db(), "prod9", {{"codigo", 2}, {"cstcbs", "200"}, {"cclasstribcbs", "200001"}, {"aliqibsuf", 0.06},
                              {"aliqcbs", 0.5}, {"aliqredcbs", 60.0}, {"cstis", "000"}, {"cclasstribis", "000001"},
                              {"aliqis", 2.0}});
    // 10% off a 100.00 line: the base is 90.00, not 100.00 - 10.
    const qint64 v = venda({{1, 1, 100, 10}, {2, 1, 50}}, {{"DINHEIRO", 140}});
    const NFe doc = documento(v);
    const GrupoIbsCbs& padrao = *doc.det[0].imposto.ibscbs->gIBSCBS;
    EXPECT_EQ(doc.det[0].imposto.ibscbs->CST, QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(padrao.vBC, 90.0);
    EXPECT_DOUBLE_EQ(padrao.ibsUF.aliquota, 0.10);
    EXPECT_DOUBLE_EQ(padrao.ibsUF.valor, 0.09);
    EXPECT_DOUBLE_EQ(padrao.cbs.valor, 0.81);
    // 50.00 with 1.00 of selective tax: a base of 51.00.
    ASSERT_TRUE(doc.det[1].imposto.is.has_value());
    EXPECT_DOUBLE_EQ(doc.det[1].imposto.is->vIS, 1.0);
    const GrupoIbsCbs& proprio = *doc.det[1].imposto.ibscbs->gIBSCBS;
    EXPECT_DOUBLE_EQ(proprio.vBC, 51.0);
    EXPECT_DOUBLE_EQ(proprio.ibsUF.valor, 0.03);
    EXPECT_DOUBLE_EQ(proprio.cbs.pAliqEfet.value_or(0), 0.2);
    EXPECT_DOUBLE_EQ(proprio.cbs.valor, 0.10);
    ASSERT_TRUE(doc.total.ibsCbsTot.has_value());
    EXPECT_DOUBLE_EQ(doc.total.ibsCbsTot->vBCIBSCBS, 141.0);

    // Before 2026 the groups stay out.
    relogio.set(QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
    EXPECT_FALSE(gerar(v, 42).documento.det[0].imposto.ibscbs.has_value());
}

KV_BOTH_ENGINES(MontagemNfceTest);

}  // namespace
}  // namespace kv::fiscal::test
