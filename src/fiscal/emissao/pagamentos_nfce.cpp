#include "fiscal/emissao/pagamentos_nfce.h"

#include "fiscal/emissao/forma_pagamento_nfce.h"
#include "fiscal/emissao/identidade_linha.h"

#include "core/documents.h"
#include "core/rounding.h"

#include <array>

namespace kv::fiscal {
namespace {

constexpr std::array kCnpjProvedores{
    "",               // 0 settles through the form's event, never by this table
    "00000000000191", "60701190000104", "90400888000142", "01181521000155", "02038232000164",
    "08561701000101", "09089356000207", "60746948000112", "00641418000188", "00416968000101",
    "05463212000129", "57040040000184", "01027058000191", "10573521000191", "44815065000160",
    "92702067000196",
};

constexpr int kEventoCnpjConfigurado = 7;
constexpr int kEventoProvedorPix = 9;
constexpr std::size_t kNsusAnotados = 5;
constexpr std::size_t kMaximoObsCont = 10;

bool cartao(const QString& tPag) { return tPag == QLatin1String("03") || tPag == QLatin1String("04"); }
bool pix_dinamico(const QString& tPag) { return tPag == QLatin1String("17"); }

// `cupom2`.`tBand` to the card brand of the document; 0 and unknown values
// are Visa.
QString bandeira(int tBand)
{
    static constexpr std::array kBandeiras{"01", "02", "03", "04", "05", "06", "07", "08", "09", "99"};
    return QString::fromLatin1(tBand >= 1 && tBand <= 9 ? kBandeiras[std::size_t(tBand)] : kBandeiras[0]);
}

struct LinhaPagamento {
    QString forma, cAut, CNPJ, NSU;
    double valor = 0;
    int tpIntegra = 0, tBand = 0;
};

std::vector<LinhaPagamento> ler_pagamentos(data::Connection& loja, qint64 venda)
{
    std::vector<LinhaPagamento> linhas;
    for (const data::Row& r : loja.query(
             QStringLiteral("select forma,valor,tpIntegra,cAut,CNPJ,tBand,NSU from cupom2 where numero=? order by %1")
                 .arg(identidade_linha(loja)),
             {venda}))
        linhas.push_back({r.toString(QStringLiteral("forma")).trimmed(), r.toString(QStringLiteral("cAut")).trimmed(),
                          core::document_chars(r.toString(QStringLiteral("CNPJ"))), r.toString(QStringLiteral("NSU")).trimmed(),
                          r.toDouble(QStringLiteral("valor")), r.toInt(QStringLiteral("tpIntegra")),
                          r.toInt(QStringLiteral("tBand"))});
    return linhas;
}

struct Marcas {
    QStringList nsus;
    bool pixEstatico = false;
};

DetPag pagamento(data::Connection& loja, const LinhaPagamento& l, bool integracaoInformada, const ConfignfNfce& config,
                 int pix_psp_atual, Marcas& marcas)
{
    const FormaPagamentoNfce forma = forma_pagamento_nfce(loja, l.forma);
    DetPag d;
    d.tPag = forma.meio.tPag;
    if (d.tPag == QLatin1String(kTPagOutros))
        d.xPag = l.forma.isEmpty() ? forma.meio.descricao : l.forma;
    d.vPag = l.valor;
    if (!cartao(d.tPag) && !pix_dinamico(d.tPag))
        return d;

    Card c;
    const bool integrado = integracaoInformada && l.tpIntegra == 1;
    c.tpIntegra = integrado ? 1 : 2;
    c.cAut = l.cAut;
    if (integrado)
        c.CNPJ = l.CNPJ;
    if (cartao(d.tPag))
        c.tBand = bandeira(l.tBand);
    if (pix_dinamico(d.tPag)) {
        if (integrado) {
            if (c.cAut.isEmpty())
                c.cAut = l.NSU;
            if (c.CNPJ.isEmpty() && forma.evento == kEventoCnpjConfigurado)
                c.CNPJ = config.cnpjPagamentoInstantaneo;
            else if (c.CNPJ.isEmpty() && forma.evento == kEventoProvedorPix)
                c.CNPJ = cnpj_provedor_pix(pix_psp_atual);
            if (!l.NSU.isEmpty() && std::size_t(marcas.nsus.size()) < kNsusAnotados)
                marcas.nsus << l.NSU;
        } else {
            marcas.pixEstatico = true;
        }
    }
    d.card = c;
    return d;
}

// tPix 0 with its idPix for each dynamic charge, then tPix 1 for a static
// one; a static mark keeps its place within the schema's ten entries.
std::vector<ObsCampo> observacoes_pix(const Marcas& marcas)
{
    std::vector<ObsCampo> obs;
    const std::size_t pares = std::min<std::size_t>(std::size_t(marcas.nsus.size()),
                                                    (kMaximoObsCont - (marcas.pixEstatico ? 1 : 0)) / 2);
    for (std::size_t i = 0; i < pares; ++i) {
        obs.push_back({QStringLiteral("tPix"), QStringLiteral("0")});
        obs.push_back({QStringLiteral("idPix"), marcas.nsus[qsizetype(i)]});
    }
    if (marcas.pixEstatico)
        obs.push_back({QStringLiteral("tPix"), QStringLiteral("1")});
    return obs;
}

}  // namespace

QString cnpj_provedor_pix(int pix_psp_atual)
{
    if (pix_psp_atual >= 1 && std::size_t(pix_psp_atual) < kCnpjProvedores.size())
        return QString::fromLatin1(kCnpjProvedores[std::size_t(pix_psp_atual)]);
    return QStringLiteral("37422117000173");
}

PagamentosNfce pagamentos_nfce(data::Connection& loja, const VendaPagamentosNfce& venda, const ConfignfNfce& config)
{
    const std::vector<LinhaPagamento> linhas = ler_pagamentos(loja, venda.numero);
    PagamentosNfce p;
    Marcas marcas;
    if (linhas.empty()) {
        // Nothing was paid: the document says so rather than invent a means.
        p.detPag.push_back(DetPag{{}, QStringLiteral("90"), {}, 0, {}, {}, {}, {}});
        return p;
    }
    if (venda.umPagamento) {
        // The one payment stands for the whole sale: it identifies no charge.
        Marcas semMarcas;
        DetPag d = pagamento(loja, linhas.front(), false, config, venda.pix_psp_atual, semMarcas);
        d.vPag = venda.valorUnico;
        p.detPag.push_back(d);
    } else {
        for (const LinhaPagamento& l : linhas)
            p.detPag.push_back(pagamento(loja, l, true, config, venda.pix_psp_atual, marcas));
    }
    p.obsCont = observacoes_pix(marcas);
    return p;
}

void acertar_troco(Pag& pag, double vNF)
{
    qint64 soma = 0;
    for (const DetPag& d : pag.detPag)
        soma += core::to_cents(d.vPag);
    const qint64 diferenca = soma - core::to_cents(vNF);
    if (diferenca > 0)
        pag.vTroco = double(diferenca) / 100.0;
    else if (diferenca < 0 && !pag.detPag.empty() && pag.detPag.front().tPag != QLatin1String("90"))
        pag.detPag.front().vPag = core::round_nbr5891(pag.detPag.front().vPag - double(diferenca) / 100.0, 2);
}

}  // namespace kv::fiscal
