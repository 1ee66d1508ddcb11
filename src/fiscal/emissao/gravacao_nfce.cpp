#include "fiscal/emissao/gravacao_nfce.h"

#include "core/rounding.h"
#include "data/column_text.h"
#include "data/ledger/contadores.h"
#include "data/transaction.h"
#include "fiscal/danfce/dados_danfce.h"

#include <QTime>

namespace kv::fiscal {
namespace {

// Numbers are kept as the shop's records keep them: 5 decimals.
QVariant valor(double v)
{
    return core::round_nbr5891(v, 5);
}

QString texto(std::string_view tabela, std::string_view coluna, const QString& v)
{
    return data::column_text(tabela, coluna, v);
}

QTime hora_inteira(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

// The name `nfce2`.`forma` gives a means of payment.
QString descricao_pagamento(const DetPag& p)
{
    if (p.tPag == QLatin1String("99"))
        return p.xPag.isEmpty() ? QStringLiteral("Outro") : p.xPag;
    return descricao_meio_pagamento(p.tPag);
}

// The product a line names: cProd is the product's reference, or its code
// when it has none. 0 when neither finds it.
qint64 codigo_produto(data::Connection& loja, const QString& cProd)
{
    const QVariant porRef = loja.scalar(QStringLiteral("select codigo from produtos where ref=?"), {cProd});
    if (!data::variant_is_null(porRef))
        return porRef.toLongLong();
    bool numerico = false;
    const qint64 codigo = cProd.toLongLong(&numerico);
    if (!numerico)
        return 0;
    const QVariant porCodigo = loja.scalar(QStringLiteral("select codigo from produtos where codigo=?"), {codigo});
    return data::variant_is_null(porCodigo) ? 0 : porCodigo.toLongLong();
}

void gravar_itens(data::Connection& loja, qint64 numero, const NFe& doc)
{
    for (const Det& d : doc.det) {
        const Prod& p = d.prod;
        const Icms& icms = d.imposto.icms;
        loja.exec(QStringLiteral("insert into nfce1 (numero,cfop,codigo,ref,descricao,un,barra,cst_csosn,ncm,cst_pis,"
                                 "cst_cofins,qtde,valor_bruto_unitario,desconto_percentual,desconto_valor,"
                                 "valor_liquido_unitario,aliquota_icms,aliquota_pis,aliquota_cofins,vBCSTRet,"
                                 "vICMSSTRet,pST) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {numero, texto("nfce1", "cfop", p.CFOP.mid(1)), codigo_produto(loja, p.cProd),
                   texto("nfce1", "ref", p.cProd), texto("nfce1", "descricao", p.xProd), texto("nfce1", "un", p.uCom),
                   texto("nfce1", "barra", p.cEAN), texto("nfce1", "cst_csosn", icms.CSOSN.isEmpty() ? icms.CST : icms.CSOSN),
                   texto("nfce1", "ncm", p.NCM), texto("nfce1", "cst_pis", d.imposto.pis.CST),
                   texto("nfce1", "cst_cofins", d.imposto.cofins.CST), valor(p.qCom), valor(p.vUnCom),
                   valor(desconto_percentual(p.vDesc, p.vUnCom)), valor(p.vDesc),
                   valor(p.qCom != 0 ? p.vProd / p.qCom : 0), valor(icms.pICMS), valor(d.imposto.pis.aliquota),
                   valor(d.imposto.cofins.aliquota), valor(icms.vBCSTRet.value_or(0)), valor(icms.vICMSSTRet.value_or(0)),
                   valor(icms.pST.value_or(0))});
    }
}

void gravar_pagamentos(data::Connection& loja, qint64 numero, const NFe& doc)
{
    for (const DetPag& p : doc.pag.detPag)
        loja.exec(QStringLiteral("insert into nfce2 (numero,forma,valor) values (?,?,?)"),
                  {numero, texto("nfce2", "forma", descricao_pagamento(p)), valor(p.vPag)});
}

}  // namespace

double desconto_percentual(double vDesc, double vUnCom)
{
    return vUnCom > 0 ? vDesc / vUnCom * 100 : 0;
}

GravacaoNfce::GravacaoNfce(data::Connection& loja, const PastaXmlNfce& pasta, const platform::Clock& relogio,
                           PublicacaoXmlAutorizado* publicacao)
    : loja_(loja), pasta_(pasta), relogio_(relogio), publicacao_(publicacao)
{
}

NfceGravada GravacaoNfce::gravar_nfce(const NfceDaVenda& nfce, const XmlDocumento& xml, const std::optional<EventoNfce4>& evento)
{
    const NFe& doc = nfce.documento;
    const QString nNF = QString::number(doc.ide.nNF);
    const bool autorizada = !xml.nProt.isEmpty();
    NfceGravada gravada;

    // The signed document without protocol is always there: it is what the
    // manager consults and sends later when no authorised file exists.
    QString arquivoEnviado;
    QString arquivoNaoEnviado = QStringLiteral("nfce-%1.xml").arg(nNF);
    try {
        if (autorizada)
            arquivoEnviado = pasta_.gravar_autorizada(xml.chave, xml.xml);
        else
            pasta_.gravar_nao_autorizada(nNF, xml.xml);
    } catch (const ArquivoXmlInvalido& e) {
        gravada.avisos << QString::fromUtf8(e.what());
    }
    if (autorizada && !arquivoEnviado.isEmpty() && publicacao_) {
        try {
            publicacao_->publicar(xml.chave, xml.xml);
        } catch (const std::runtime_error& e) {
            gravada.avisos << QString::fromUtf8(e.what());
        }
    }

    const QVariant existente = loja_.scalar(QStringLiteral("select numero from nfce where nfce_numero=? order by numero"), {doc.ide.nNF});
    // A counter is taken in a transaction of its own, before the recording's.
    gravada.numero = data::variant_is_null(existente) ? data::Contadores(loja_).proximo_numero(data::Contador::NFCe)
                                                      : existente.toLongLong();

    const IcmsTot& t = doc.total.icmsTot;
    const QString nome = doc.dest ? doc.dest->xNome : QString();
    bool clienteOk = false;
    const qint64 cliente = nfce.cliente.toLongLong(&clienteOk);
    const QVariantList colunas{
        doc.ide.nNF,
        doc.ide.dhEmi.date(),
        hora_inteira(doc.ide.dhEmi.time()),
        clienteOk ? cliente : 1,  // the walk-in customer
        texto("nfce", "destinatario_nome", nome),
        valor(t.vProd), valor(t.vDesc), valor(t.vBC), valor(t.vICMS), valor(t.vBCST), valor(t.vST), valor(t.vSeg),
        valor(t.vOutro), valor(t.vBC), valor(t.vPIS), valor(t.vBC), valor(t.vCOFINS),
        autorizada,
        doc.ide.tpEmis == TipoEmissao::ContingenciaOffline,
        nfce.venda,
        texto("nfce", "NFCE_protocolo", xml.nProt),
        texto("nfce", "nfce_chave", xml.chave),
        texto("nfce", "arquivo_XML_Enviado", arquivoEnviado),
        texto("nfce", "arquivo_XML_nao_Enviado", arquivoNaoEnviado),
        doc.ide.serie,
    };
    static const QString kColunas = QStringLiteral(
        "nfce_numero,nfce_data_emissao,nfce_hora_emissao,destinatario_codigo,destinatario_nome,total_vl_prod,"
        "total_vl_desconto,total_base_icms,total_vl_icms,total_base_st,total_vl_st,total_vl_seguro,total_vl_despesas,"
        "total_base_pis,total_vl_pis,total_base_cofins,total_vl_cofins,NFCe_Transmitida,NFCE_Emitida_em_Contingencia,"
        "NFCE_Numero_da_Venda,NFCE_protocolo,nfce_chave,arquivo_XML_Enviado,arquivo_XML_nao_Enviado,NFCE_Serie");

    data::Transaction transacao(loja_, data::Transaction::Mode::Immediate);
    if (data::variant_is_null(existente)) {
        QVariantList valores{gravada.numero};
        valores += colunas;
        loja_.exec(QStringLiteral("insert into nfce (numero,%1) values (?%2)").arg(kColunas, QStringLiteral(",?").repeated(colunas.size())),
                   valores);
    } else {
        loja_.exec(QStringLiteral("delete from nfce1 where numero=?"), {gravada.numero});
        loja_.exec(QStringLiteral("delete from nfce2 where numero=?"), {gravada.numero});
        QStringList atribuicoes;
        for (const QString& c : kColunas.split(QLatin1Char(',')))
            atribuicoes << c + QStringLiteral("=?");
        QVariantList valores = colunas;
        valores << gravada.numero;
        loja_.exec(QStringLiteral("update nfce set %1 where numero=?").arg(atribuicoes.join(QLatin1Char(','))), valores);
    }
    gravar_itens(loja_, gravada.numero, doc);
    gravar_pagamentos(loja_, gravada.numero, doc);
    if (evento)
        inserir_nfce4(loja_, gravada.numero, *evento, relogio_.now());
    transacao.commit();
    return gravada;
}

void GravacaoNfce::marcar_denegada(qint64 numero, const EventoNfce4& evento)
{
    data::Transaction transacao(loja_);
    loja_.exec(QStringLiteral("update nfce set NFCe_Denegada=?,NFCe_Arquivada=?,NFCe_Transmitida=? where numero=?"),
               {true, true, false, numero});
    inserir_nfce4(loja_, numero, evento, relogio_.now());
    transacao.commit();
}

}  // namespace kv::fiscal
