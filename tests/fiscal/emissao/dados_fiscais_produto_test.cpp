#include "venda_nfce_fixture.h"

#include "fiscal/emissao/dados_fiscais_produto.h"
#include "fiscal/emissao/descricao_anp.h"

#include <gtest/gtest.h>

namespace kv::fiscal::test {
namespace {

class DadosFiscaisProdutoTest : public VendaNfceTest {
protected:
    PadroesFiscais padroes() { return ler_padroes_fiscais(db()); }
};

TEST_P(DadosFiscaisProdutoTest, NcmClassificationOverDefaultsAndTheProductsOwnSettingsOverBoth)
{
    insertRow(db(), "cf", {{"cf", "21069090"}, {"descricao", "PREPARACOES"}, {"CFOP", "101"}, {"ICMS_CST_CSOSN", "103"},
                           {"PIS_COFINS_CST", "01"}, {"IBPT_Trib_Total", 31.5}, {"IBPT_Trib_Fed", 13.45},
                           {"IRS", 18.0}, {"PIS_Aliq", 1.65}, {"COFINS_Aliq", 7.6}});
    produto(1);
    produto(2, {{"ncm", "1234567"}});
    produto(3, {{"CEST", "1700100"}, {"pis", 0.65}, {"cstpis_cofins", "99"}, {"CFOP", "404"}});

    const TDados_NCMs classificado = dados_fiscais_produto(db(), 1, padroes());
    EXPECT_EQ(classificado.ncm, QStringLiteral("21069090"));
    EXPECT_EQ(classificado.cfop, QStringLiteral("101"));
    EXPECT_EQ(classificado.cst_csosn, QStringLiteral("103"));
    EXPECT_EQ(classificado.cst_pis_cofins, QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(classificado.ibpt_total, 31.5);
    EXPECT_DOUBLE_EQ(classificado.aliquota_icms_efetiva, 18.0);

    const TDados_NCMs seteDigitos = dados_fiscais_produto(db(), 2, padroes());
    EXPECT_EQ(seteDigitos.ncm, QStringLiteral("00000000"));
    EXPECT_EQ(seteDigitos.cfop, QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(seteDigitos.ibpt_total, 10.0);

    const TDados_NCMs proprio = dados_fiscais_produto(db(), 3, padroes());
    EXPECT_EQ(proprio.cest, QStringLiteral("1700100"));
    EXPECT_EQ(proprio.cst_csosn, QStringLiteral("103"));  // the ST default, then the NCM's
    EXPECT_EQ(proprio.cfop, QStringLiteral("404"));
    EXPECT_EQ(proprio.cst_pis_cofins, QStringLiteral("99"));
    EXPECT_DOUBLE_EQ(proprio.aliquota_pis, 0.65);
    EXPECT_DOUBLE_EQ(proprio.aliquota_cofins, 7.6);
}

TEST_P(DadosFiscaisProdutoTest, DeletedOrMissingProductsAndConfiguredNcmsGetTheDefaults)
{
    produto(1, {{"apagado", true}, {"ncm", "22030000"}, {"CFOP", "405"}});
    produto(21069090, {{"ncm", "22030000"}});
    for (const int codigo : {1, 77}) {
        const TDados_NCMs d = dados_fiscais_produto(db(), codigo, padroes());
        EXPECT_EQ(d.ncm, QStringLiteral("00000000")) << codigo;
        EXPECT_EQ(d.cfop, QStringLiteral("102")) << codigo;
        EXPECT_EQ(d.cst_csosn, QStringLiteral("102")) << codigo;
        EXPECT_EQ(d.cst_pis_cofins, QStringLiteral("07")) << codigo;
    }
    // A service's NCM is never read as a product code.
    EXPECT_EQ(dados_fiscais_ncm(db(), QStringLiteral("21069090"), padroes()).ncm, QStringLiteral("21069090"));
}

TEST_P(DadosFiscaisProdutoTest, AnpDescriptionOrGeneric)
{
    insertRow(db(), "anp", {{"codigo", "320102001"}, {"descricao", "GASOLINA C COMUM"}});
    EXPECT_EQ(descricao_anp(db(), QStringLiteral("320102001")), QStringLiteral("GASOLINA C COMUM"));
    EXPECT_EQ(descricao_anp(db(), QStringLiteral("999999999")), QStringLiteral("GENERICO"));
}

KV_BOTH_ENGINES(DadosFiscaisProdutoTest);

}  // namespace
}  // namespace kv::fiscal::test
