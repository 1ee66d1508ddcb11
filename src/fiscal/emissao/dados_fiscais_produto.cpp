#include "fiscal/emissao/dados_fiscais_produto.h"

namespace kv::fiscal {
namespace {

QString ncm_valido(const QString& ncm)
{
    const QString t = ncm.trimmed();
    return t.size() == 8 ? t : QString::fromLatin1(kNcmSemClassificacao);
}

TDados_NCMs padrao(const PadroesFiscais& p)
{
    TDados_NCMs d;
    d.cfop = p.NFCE_sem_ST_Cfop;
    d.cst_csosn = p.NFCE_sem_ST_Cst;
    d.cst_pis_cofins = QStringLiteral("07");
    d.ibpt_total = d.ibpt_estadual = p.tributos_nacionais;
    return d;
}

void aplicar_cf(data::Connection& loja, TDados_NCMs& d)
{
    const auto cf = loja.query_row(QStringLiteral("select * from cf where cf=?"), {d.ncm});
    if (!cf)
        return;
    const auto texto = [&](const char* coluna) { return cf->toString(QString::fromLatin1(coluna)).trimmed(); };
    if (!texto("CFOP").isEmpty())
        d.cfop = texto("CFOP");
    if (!texto("ICMS_CST_CSOSN").isEmpty())
        d.cst_csosn = texto("ICMS_CST_CSOSN");
    if (!texto("PIS_COFINS_CST").isEmpty())
        d.cst_pis_cofins = texto("PIS_COFINS_CST");
    d.descricao = texto("descricao");
    d.ibpt_total = cf->toDouble(QStringLiteral("IBPT_Trib_Total"));
    d.ibpt_federal = cf->toDouble(QStringLiteral("IBPT_Trib_Fed"));
    d.ibpt_estadual = cf->toDouble(QStringLiteral("IBPT_Trib_Est"));
    d.ibpt_municipal = cf->toDouble(QStringLiteral("IBPT_Trib_Mun"));
    d.aliquota_icms_efetiva = cf->toDouble(QStringLiteral("IRS"));
    d.reducao_bc_efetiva = cf->toDouble(QStringLiteral("RRS"));
    d.aliquota_cofins = cf->toDouble(QStringLiteral("COFINS_Aliq"));
    d.aliquota_pis = cf->toDouble(QStringLiteral("PIS_Aliq"));
}

}  // namespace

PadroesFiscais ler_padroes_fiscais(data::Connection& loja)
{
    PadroesFiscais p;
    const auto c = loja.query_row(QStringLiteral(
        "select NFCE_sem_ST_Cfop,NFCE_sem_ST_Cst,NFCE_ST_Cfop,NFCE_ST_Cst,tributos_nacionais from confignf"));
    if (!c)
        return p;
    p.NFCE_sem_ST_Cfop = c->toString(QStringLiteral("NFCE_sem_ST_Cfop")).trimmed();
    p.NFCE_sem_ST_Cst = c->toString(QStringLiteral("NFCE_sem_ST_Cst")).trimmed();
    p.NFCE_ST_Cfop = c->toString(QStringLiteral("NFCE_ST_Cfop")).trimmed();
    p.NFCE_ST_Cst = c->toString(QStringLiteral("NFCE_ST_Cst")).trimmed();
    p.tributos_nacionais = c->toDouble(QStringLiteral("tributos_nacionais"));
    return p;
}

TDados_NCMs dados_fiscais_produto(data::Connection& loja, int codigo, const PadroesFiscais& padroes)
{
    TDados_NCMs d = padrao(padroes);
    const auto p = loja.query_row(
        QStringLiteral("select ncm,Qtde_Trib,UN_Trib,CEST,pis,cofins,cstpis_cofins,CST_CSOSN_ICMS,CFOP from produtos "
                       "where codigo=? and apagado is not true"),
        {codigo});
    if (!p) {
        d.ncm = QString::fromLatin1(kNcmSemClassificacao);
        aplicar_cf(loja, d);
        return d;
    }
    const auto texto = [&](const char* coluna) { return p->toString(QString::fromLatin1(coluna)).trimmed(); };
    d.ncm = ncm_valido(texto("ncm"));
    d.qtde_trib = p->toDouble(QStringLiteral("Qtde_Trib"));
    d.un_trib = texto("UN_Trib");
    if (!texto("CEST").isEmpty()) {
        d.cest = texto("CEST");
        d.cfop = padroes.NFCE_ST_Cfop;
        d.cst_csosn = padroes.NFCE_ST_Cst;
    }
    aplicar_cf(loja, d);
    if (p->toDouble(QStringLiteral("pis")) > 0)
        d.aliquota_pis = p->toDouble(QStringLiteral("pis"));
    if (p->toDouble(QStringLiteral("cofins")) > 0)
        d.aliquota_cofins = p->toDouble(QStringLiteral("cofins"));
    if (!texto("cstpis_cofins").isEmpty())
        d.cst_pis_cofins = texto("cstpis_cofins");
    if (!texto("CST_CSOSN_ICMS").isEmpty())
        d.cst_csosn = texto("CST_CSOSN_ICMS");
    if (!texto("CFOP").isEmpty())
        d.cfop = texto("CFOP");
    return d;
}

TDados_NCMs dados_fiscais_ncm(data::Connection& loja, const QString& ncm, const PadroesFiscais& padroes)
{
    TDados_NCMs d = padrao(padroes);
    d.ncm = ncm_valido(ncm);
    aplicar_cf(loja, d);
    return d;
}

}  // namespace kv::fiscal
