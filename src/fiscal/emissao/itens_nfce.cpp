#include "fiscal/emissao/itens_nfce.h"

#include "fiscal/emissao/descricao_anp.h"
#include "fiscal/emissao/tributos_reforma_nfce.h"

#include "core/rounding.h"
#include "fiscal/nfe/gtin.h"

namespace kv::fiscal {
namespace {

double centavos(double v) { return core::round_nbr5891(v, 2); }

QString cfop_saida(const QString& cfop)
{
    return cfop.size() == 3 ? QLatin1Char('5') + cfop : cfop;
}

bool simples_nacional(int crt) { return crt == 1 || crt == 4; }

PisCofins pis_cofins(const QString& cst, double base, double aliquota)
{
    PisCofins p;
    p.CST = cst.isEmpty() ? QStringLiteral("07") : cst;
    if (p.CST == QLatin1String("01") || p.CST == QLatin1String("99")) {
        p.vBC = centavos(base);
        p.aliquota = aliquota;
        p.valor = centavos(aliquota / 100 * p.vBC);
    }
    return p;
}

void aproximados(Det& det, ItensNfce& itens, double valor, double percentual)
{
    const double tributos = valor * percentual / 100;
    itens.tributosAproximados += tributos;
    if (centavos(tributos) > 0)
        det.imposto.vTotTrib = centavos(tributos);
}

struct LinhaProduto {
    int codigo = 0;
    bool cadastrado = false;    // in `produtos` and not deleted
    QString ref, descricao, un, barra, serie, codigo_anp, cBenef;
    int origem = 0;
    double qtde = 0, valor = 0, descontoProprio = 0;
    double vBCSTRet = 0, vICMSSTRet = 0, pST = 0;
};

std::vector<LinhaProduto> ler_produtos(data::Connection& loja, qint64 venda)
{
    std::vector<LinhaProduto> linhas;
    for (const data::Row& r : loja.query(
             QStringLiteral("select c.codigo,c.qtde,c.valor,c.desconto,p.codigo as cadastro,p.apagado,p.ref,p.descricao,"
                            "p.un,p.barra,p.codigo_anp,p.cBenef,p.origem,p.vBCSTRet,p.vICMSSTRet,p.pST,s.serie "
                            "from cupom1 c left join produtos p on p.codigo=c.codigo "
                            "left join cupom13 s on s.numero=c.numero and s.item=c.item "
                            "where c.numero=? and c.qtde>0 order by c.item"),
             {venda})) {
        LinhaProduto l;
        const auto texto = [&](const char* coluna) { return r.toString(QString::fromLatin1(coluna)).trimmed(); };
        l.codigo = r.toInt(QStringLiteral("codigo"));
        l.qtde = r.toDouble(QStringLiteral("qtde"));
        l.valor = r.toDouble(QStringLiteral("valor"));
        l.descontoProprio = centavos(l.qtde * l.valor * r.toDouble(QStringLiteral("desconto")) / 100);
        l.serie = texto("serie");
        // A product deleted since the sale keeps the sale's line with the
        // shop's default fiscal data: a sold item never leaves the document.
        l.ref = texto("ref");
        l.descricao = texto("descricao");
        l.un = texto("un");
        l.barra = texto("barra");
        l.cadastrado = !r.isNull(QStringLiteral("cadastro")) && !r.toBool(QStringLiteral("apagado"));
        if (l.cadastrado) {
            l.codigo_anp = texto("codigo_anp");
            l.cBenef = texto("cBenef");
            l.origem = r.toInt(QStringLiteral("origem"));
            l.vBCSTRet = r.toDouble(QStringLiteral("vBCSTRet"));
            l.vICMSSTRet = r.toDouble(QStringLiteral("vICMSSTRet"));
            l.pST = r.toDouble(QStringLiteral("pST"));
        }
        if (l.descricao.isEmpty())
            l.descricao = QStringLiteral("PRODUTO %1").arg(l.codigo);
        linhas.push_back(l);
    }
    return linhas;
}

// The sale's own discount and rounding spread over its products by their
// net value, cent by cent, the last product taking what rounding leaves:
// the items' discounts then add up to the sale's to the cent.
std::vector<double> descontos_dos_itens(const std::vector<LinhaProduto>& linhas, double descontoVenda)
{
    std::vector<double> descontos;
    qint64 proprios = 0, liquido = 0;
    for (const LinhaProduto& l : linhas) {
        descontos.push_back(l.descontoProprio);
        proprios += core::to_cents(l.descontoProprio);
        liquido += core::to_cents(l.qtde * l.valor) - core::to_cents(l.descontoProprio);
    }
    const qint64 geral = core::to_cents(descontoVenda) - proprios;
    if (geral <= 0 || liquido <= 0)
        return descontos;
    qint64 repartido = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const qint64 base = core::to_cents(linhas[i].qtde * linhas[i].valor) - core::to_cents(linhas[i].descontoProprio);
        const qint64 parte = i + 1 == linhas.size() ? geral - repartido : qint64(double(geral) * double(base) / double(liquido));
        repartido += parte;
        descontos[i] = centavos(descontos[i] + double(parte) / 100.0);
    }
    return descontos;
}

void retencao_anterior(Icms& icms, const LinhaProduto& l, const TDados_NCMs& d, double qCom, double vUnCom)
{
    if (l.vBCSTRet > 0 || l.vICMSSTRet > 0) {
        icms.vBCSTRet = centavos(l.vBCSTRet * qCom);
        icms.vICMSSTRet = centavos(l.vICMSSTRet * qCom);
        icms.pST = l.pST;
    }
    if (d.aliquota_icms_efetiva != 0) {
        icms.pRedBCEfet = d.reducao_bc_efetiva;
        icms.vBCEfet = centavos(vUnCom * qCom);
        icms.pICMSEfet = d.aliquota_icms_efetiva;
        icms.vICMSEfet = centavos(d.aliquota_icms_efetiva / 100 * *icms.vBCEfet);
    }
}

Det item_produto(data::Connection& loja, const LinhaProduto& l, const TDados_NCMs& d, int crt, const QString& ufConsumo)
{
    Det det;
    Prod& p = det.prod;
    p.cProd = l.ref.isEmpty() ? QString::number(l.codigo) : l.ref;
    p.cEAN = p.cEANTrib = c_ean_from_barcode(l.barra);
    p.xProd = l.descricao;
    p.NCM = d.ncm;
    p.CEST = d.cest;
    p.CFOP = cfop_saida(d.cfop);
    if (crt != 1)
        p.cBenef = l.cBenef;
    p.uCom = l.un.isEmpty() ? QStringLiteral("UN") : l.un;
    p.uTrib = d.un_trib.isEmpty() ? p.uCom : d.un_trib;
    p.qCom = l.qtde;
    p.vUnCom = l.valor;
    if (d.qtde_trib > 0) {
        p.qTrib = p.qCom * d.qtde_trib;
        p.vUnTrib = p.vUnCom / d.qtde_trib;
    } else {
        p.qTrib = p.qCom;
        p.vUnTrib = p.vUnCom;
    }
    p.vProd = centavos(p.qCom * p.vUnCom);
    if (!l.serie.isEmpty())
        det.infAdProd = QStringLiteral(" Nro.Série ") + l.serie + QLatin1Char(' ');
    if (!l.codigo_anp.isEmpty()) {
        Combustivel c;
        c.cProdANP = l.codigo_anp;
        c.descANP = descricao_anp(loja, l.codigo_anp);
        c.UFCons = ufConsumo;
        p.comb = c;
    }
    det.imposto.icms = icms_do_regime(d.cst_csosn, crt);
    det.imposto.icms.orig = l.origem;
    if (det.imposto.icms.CST == QLatin1String("60") || det.imposto.icms.CSOSN == QLatin1String("500"))
        retencao_anterior(det.imposto.icms, l, d, p.qCom, p.vUnCom);
    return det;
}

// Services and other charges: no discount, freight or surcharge of their own.
Det item_sem_mercadoria(const TDados_NCMs& d, double qtde, double valor, int crt)
{
    Det det;
    Prod& p = det.prod;
    p.NCM = d.ncm;
    p.CEST = d.cest;
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = qtde;
    p.vUnCom = p.vUnTrib = valor;
    p.vProd = centavos(qtde * valor);
    det.imposto.pis = det.imposto.cofins = PisCofins{};
    det.imposto.icms = icms_do_regime(d.cst_csosn, crt);
    return det;
}

}  // namespace

Icms icms_do_regime(const QString& cst_csosn, int crt)
{
    const QString t = cst_csosn.trimmed();
    const bool retido = t == QLatin1String("500") || t == QLatin1String("60") || t == QLatin1String("060");
    Icms icms;
    if (simples_nacional(crt)) {
        icms.CSOSN = retido ? QStringLiteral("500") : t;
    } else {
        icms.CST = retido ? QStringLiteral("60") : t.size() >= 3 ? t.mid(1, 2) : t;
        icms.modBC = 3;
    }
    return icms;
}

ItensNfce itens_nfce(data::Connection& loja, const VendaItensNfce& venda, const ConfignfNfce& config, int crt,
                     bool reforma)
{
    ItensNfce itens;
    const std::vector<LinhaProduto> linhas = ler_produtos(loja, venda.numero);
    const std::vector<double> descontos = descontos_dos_itens(linhas, venda.descontoVenda);
    double encargos = centavos(venda.encargos);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaProduto& l = linhas[i];
        const TDados_NCMs d = dados_fiscais_produto(loja, l.codigo, config.padroes);
        Det det = item_produto(loja, l, d, crt, venda.ufConsumo);
        Prod& p = det.prod;
        p.vDesc = descontos[i];
        if (i == 0)
            p.vFrete = centavos(venda.vl_frete);
        if (encargos > 0) {
            p.vOutro = encargos;
            encargos = 0;
        }
        const double liquido = p.vProd - p.vDesc;
        aproximados(det, itens, liquido, d.ibpt_total);
        itens.brutoMercadorias += p.vProd;
        itens.descontos += p.vDesc;
        det.imposto.pis = pis_cofins(d.cst_pis_cofins, liquido, d.aliquota_pis);
        det.imposto.cofins = pis_cofins(d.cst_pis_cofins, liquido, d.aliquota_cofins);
        if (reforma)
            aplicar_tributos_reforma(loja, l.codigo, det);
        itens.det.push_back(std::move(det));
    }

    const auto percentual = [&](const TDados_NCMs& d) {
        return d.ibpt_total > 0 ? d.ibpt_total : config.padroes.tributos_nacionais;
    };
    if (config.servicosComoItens) {
        const TDados_NCMs d = dados_fiscais_ncm(loja, config.NFCe_NCM_Servicos, config.padroes);
        for (const data::Row& r : loja.query(QStringLiteral("select qtde,valor from cupom3 where numero=?"), {venda.numero})) {
            const double total = centavos(r.toDouble(QStringLiteral("qtde")) * r.toDouble(QStringLiteral("valor")));
            if (total <= 0)
                continue;
            Det det = item_sem_mercadoria(d, 1, total, crt);
            det.prod.cProd = QStringLiteral("CFOP5949");
            det.prod.xProd = QStringLiteral("Outros Serviços Não Tributados pelo ICMS");
            det.prod.CFOP = QStringLiteral("5949");
            det.prod.cBenef = config.cBenefServicos;
            det.imposto.icms = icms_do_regime(QStringLiteral("900"), crt);
            aproximados(det, itens, total, percentual(d));
            itens.brutoMercadorias += total;
            itens.det.push_back(std::move(det));
        }
    }
    if (config.despesasComoItens) {
        const TDados_NCMs d = dados_fiscais_ncm(loja, config.NFCe_NCM_Despesas, config.padroes);
        for (const data::Row& r : loja.query(QStringLiteral("select codigo,descricao,un,qtde,valor from cupom4 where numero=?"),
                                             {venda.numero})) {
            const double qtde = r.toDouble(QStringLiteral("qtde"));
            const double valor = r.toDouble(QStringLiteral("valor"));
            if (qtde <= 0 || valor <= 0)
                continue;
            Det det = item_sem_mercadoria(d, qtde, valor, crt);
            const QString codigo = r.toString(QStringLiteral("codigo")).trimmed();
            det.prod.cProd = codigo.isEmpty() || codigo == QLatin1String("0") ? QStringLiteral("D1") : codigo;
            det.prod.xProd = r.toString(QStringLiteral("descricao")).trimmed();
            if (det.prod.xProd.isEmpty())
                det.prod.xProd = QStringLiteral("DESPESAS");
            det.prod.CFOP = cfop_saida(d.cfop);
            const QString un = r.toString(QStringLiteral("un")).trimmed();
            det.prod.uCom = det.prod.uTrib = un.isEmpty() ? QStringLiteral("UN") : un;
            aproximados(det, itens, det.prod.vProd, percentual(d));
            itens.brutoMercadorias += det.prod.vProd;
            itens.det.push_back(std::move(det));
        }
    }
    // A sale of services or charges alone still carries its freight and
    // surcharge, on its first item.
    if (linhas.empty() && !itens.det.empty()) {
        itens.det.front().prod.vFrete = centavos(venda.vl_frete);
        itens.det.front().prod.vOutro = encargos;
    }
    return itens;
}

}  // namespace kv::fiscal
