#include "fiscal/emissao/montagem_nfce.h"

#include "fiscal/emissao/confignf_nfce.h"
#include "fiscal/emissao/erro_montagem_nfce.h"
#include "fiscal/emissao/informacoes_adicionais_nfce.h"
#include "fiscal/emissao/itens_nfce.h"
#include "fiscal/emissao/pagamentos_nfce.h"

#include "core/documents.h"
#include "core/rounding.h"
#include "data/ledger/contadores.h"
#include "data/transaction.h"
#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/totals.h"

namespace kv::fiscal {
namespace {

constexpr int kPrimeiroAnoDaReforma = 2026;

QString telefone(const QString& texto)
{
    const QString d = core::digits_only(texto);
    return d.size() >= 6 && d.size() <= 14 ? d : QString();
}

QString texto(const data::Row& r, const char* coluna) { return r.toString(QString::fromLatin1(coluna)).trimmed(); }

QString codigo_municipio(data::Connection& loja, const QString& cidade, const QString& uf)
{
    const QVariant id = loja.scalar(QStringLiteral("select id from cidades where uf=? and upper(cidade)=?"),
                                    {uf.toUpper(), cidade.toUpper()});
    return id.isValid() ? id.toString().trimmed() : QString();
}

Emit emitente(const data::Row& sistema, const QString& cMun, int crt)
{
    Emit e;
    e.CNPJ = core::document_chars(texto(sistema, "cnpj"));
    e.xNome = texto(sistema, "razao");
    e.xFant = texto(sistema, "fantasia");
    const QString ie = texto(sistema, "ie");
    e.IE = ie.toUpper() == QLatin1String("ISENTO") ? ie.toUpper() : core::digits_only(ie);
    Endereco& a = e.enderEmit;
    a.xLgr = texto(sistema, "endereco");
    a.nro = texto(sistema, "nro").isEmpty() ? QStringLiteral("SN") : texto(sistema, "nro");
    a.xCpl = texto(sistema, "complemento");
    a.xBairro = texto(sistema, "bairro");
    a.cMun = cMun;
    a.xMun = texto(sistema, "cidade");
    a.UF = texto(sistema, "uf").toUpper();
    a.CEP = core::digits_only(texto(sistema, "cep"));
    a.fone = telefone(texto(sistema, "telefone"));
    e.CRT = crt;
    return e;
}

// The recipient of a sale to a registered customer, identified by the CPF
// or CNPJ of the sale or, failing that, by the one the consumer gives. A
// number that is neither a valid CPF nor a valid CNPJ identifies no one.
std::optional<Dest> destinatario(data::Connection& loja, const data::Row& cupom,
                                 const IdentificacaoConsumidor& identificarConsumidor)
{
    if (cupom.isNull(QStringLiteral("codigo")))
        return std::nullopt;
    const auto cliente = loja.query_row(QStringLiteral("select cep from cliente where codigo=?"),
                                        {cupom.toInt(QStringLiteral("codigo"))});
    if (!cliente)
        return std::nullopt;
    QString documento = core::document_chars(texto(cupom, "cnpj"));
    if (documento.isEmpty() && identificarConsumidor)
        documento = core::document_chars(identificarConsumidor());
    Dest d;
    if (documento.size() == 11 && core::is_valid_cpf(documento))
        d.CPF = documento;
    else if (documento.size() == 14 && core::is_valid_cnpj(documento))
        d.CNPJ = documento;
    else
        return std::nullopt;
    d.indIEDest = 9;
    d.xNome = texto(cupom, "nome_cliente");
    d.email = texto(cupom, "emailnfe");

    Endereco a;
    a.xLgr = texto(cupom, "endereco");
    a.nro = texto(cupom, "numerocli").isEmpty() ? QStringLiteral("SN") : texto(cupom, "numerocli");
    a.xCpl = texto(cupom, "complemento");
    a.xBairro = texto(cupom, "bairro");
    a.xMun = texto(cupom, "cidade");
    a.UF = texto(cupom, "uf").toUpper();
    a.cMun = a.xMun.isEmpty() ? QString() : codigo_municipio(loja, a.xMun, a.UF);
    a.CEP = core::digits_only(texto(*cliente, "cep"));
    a.fone = telefone(texto(cupom, "telefone"));
    // The address goes only whole: a part the schema requires cannot be
    // left empty.
    if (!a.xLgr.isEmpty() && !a.xBairro.isEmpty() && !a.cMun.isEmpty())
        d.enderDest = a;
    return d;
}

// A delivery is the shop's own transport (modFrete 3), the shop its carrier.
Transp transporte(const data::Row& sistema, bool entrega)
{
    Transp t;
    if (!entrega)
        return t;
    t.modFrete = 3;
    Transporta c;
    c.CNPJ = core::document_chars(texto(sistema, "cnpj"));
    c.xNome = texto(sistema, "razao");
    const QString ie = core::digits_only(texto(sistema, "ie"));
    c.IE = ie;
    c.xEnder = texto(sistema, "endereco");
    c.xMun = texto(sistema, "cidade");
    c.UF = texto(sistema, "uf").toUpper();
    t.transporta = c;
    return t;
}

}  // namespace

ParametrosNfce parametros_nfce(const ConfiguracaoFiscal& fiscal, int pix_psp_atual, const QString& versao)
{
    return {fiscal.sefaz.ambiente, fiscal.serie, fiscal.infRespTec, pix_psp_atual, versao};
}

NfceDaVenda gerar_nfce(data::Connection& loja, int nfceNumero, qint64 venda, const ParametrosNfce& parametros,
                       const platform::Clock& relogio, const IdentificacaoConsumidor& identificarConsumidor)
{
    const ConfignfNfce config = ler_confignf_nfce(loja);
    const int crt = crt_nfce(config.crt);
    const auto cupom = loja.query_row(QStringLiteral("select * from cupom where numero=?"), {venda});
    if (!cupom)
        throw ErroMontagemNfce(QStringLiteral("Venda %1 não encontrada").arg(venda));
    const auto sistema = loja.query_row(QStringLiteral("select * from sistema"));
    if (!sistema)
        throw ErroMontagemNfce(QStringLiteral("Dados da loja (sistema) não encontrados"));
    const QString uf = texto(*sistema, "uf").toUpper();
    const int cUF = uf_codigo(uf);
    if (cUF == 0)
        throw ErroMontagemNfce(QStringLiteral("UF da loja inválida: \"%1\"").arg(uf));
    const QString cMunFG = codigo_municipio(loja, texto(*sistema, "cidade"), uf);
    if (cMunFG.isEmpty())
        throw ErroMontagemNfce(QStringLiteral("Município da loja não encontrado na tabela de cidades: %1/%2")
                                   .arg(texto(*sistema, "cidade"), uf));

    const QDateTime agora = relogio.now();
    VendaItensNfce vendaItens;
    vendaItens.numero = venda;
    vendaItens.descontoVenda =
        core::round_nbr5891(cupom->toDouble(QStringLiteral("desconto")) + cupom->toDouble(QStringLiteral("arredondamento")), 2);
    vendaItens.encargos = cupom->toDouble(QStringLiteral("encargos"));
    vendaItens.vl_frete = cupom->toDouble(QStringLiteral("vl_frete"));
    vendaItens.ufConsumo = texto(*cupom, "uf").isEmpty() ? uf : texto(*cupom, "uf").toUpper();
    const bool reforma = agora.date().year() >= kPrimeiroAnoDaReforma && config.reformaTributaria;
    ItensNfce itens = itens_nfce(loja, vendaItens, config, crt, reforma);
    if (itens.det.empty())
        throw ErroMontagemNfce(QStringLiteral("Venda %1 sem itens para a NFC-e").arg(venda));

    const int nNF = nfceNumero >= 1 ? nfceNumero : int(data::Contadores(loja).numero_nfce(true));
    {
        data::Transaction t(loja);
        loja.exec(QStringLiteral("update cupom set nfce_numero=? where numero=?"), {nNF, venda});
        t.commit();
    }

    const bool entrega =
        loja.scalar(QStringLiteral("select count(*) from cupom12 where numero=?"), {venda}).toInt() > 0;
    NfceDaVenda nfce;
    nfce.venda = venda;
    if (cupom->toInt(QStringLiteral("codigo")) != 0)
        nfce.cliente = QString::number(cupom->toInt(QStringLiteral("codigo")));
    NFe& doc = nfce.documento;

    Ide& ide = doc.ide;
    ide.cUF = cUF;
    ide.cNF = random_cnf(nNF);
    ide.nNF = nNF;
    ide.serie = parametros.serie;
    ide.dhEmi = agora;
    ide.cMunFG = cMunFG;
    ide.tp_amb = parametros.ambiente;
    ide.verProc = QStringLiteral("K.V. v.") + parametros.versao;
    ide.indPres = entrega ? 4 : 1;
    ide.indIntermed = 0;

    doc.emitente = emitente(*sistema, cMunFG, crt);
    const auto responsavel = loja.query_row(
        QStringLiteral("select cnpj from cliente where codigo=?"), {sistema->toInt(QStringLiteral("codigo_cliente_responsavel_tecnico"))});
    if (responsavel) {
        const QString autorizado = core::document_chars(texto(*responsavel, "cnpj"));
        if (autorizado.size() == 11 || autorizado.size() == 14)
            doc.autXML << autorizado;
    }
    doc.dest = destinatario(loja, *cupom, identificarConsumidor);

    doc.det = std::move(itens.det);
    doc.total = sum_totals(doc.det);

    VendaPagamentosNfce vendaPagamentos;
    vendaPagamentos.numero = venda;
    vendaPagamentos.umPagamento = cupom->toDouble(QStringLiteral("servicos")) > 0 && config.pagamentoIgualProdutosOs;
    vendaPagamentos.valorUnico = core::round_nbr5891(itens.brutoMercadorias - itens.descontos, 2);
    vendaPagamentos.pix_psp_atual = parametros.pix_psp_atual;
    PagamentosNfce pagamentos = pagamentos_nfce(loja, vendaPagamentos, config);
    doc.pag.detPag = std::move(pagamentos.detPag);
    acertar_troco(doc.pag, doc.total.icmsTot.vNF);

    doc.transp = transporte(*sistema, entrega);
    doc.infAdic.infCpl = informacoes_complementares(loja, *cupom, config, itens.tributosAproximados);
    doc.infAdic.obsCont = std::move(pagamentos.obsCont);
    doc.infRespTec = parametros.infRespTec;
    return nfce;
}

}  // namespace kv::fiscal
