/*
 * Turns NFC-e XML into the flat values a DANFCE prints. ler_dados_danfce walks the document
 * through percorrer_xml, which hands each element with a "parent/name" key. Opening an infNFe
 * takes the access key, and each det or detPag element opens a new item or payment. A lookup table
 * keyed by that path then stores the leaf's trimmed text in the matching field, and item and
 * payment leaves always write to the last entry opened. After the walk the key and the QR code are
 * checked, and any failure is thrown as DanfceInvalido.
 */
#include "fiscal/danfce/dados_danfce.h"

#include <QHash>
#include "fiscal/danfce/percorrer_xml.h"

#include <functional>

namespace kv::fiscal {
namespace {

using Atribuir = std::function<void(DadosDanfce&, const QString&)>;

#define KV_TEXTO(campo) [](DadosDanfce& d, const QString& v) { d.campo = v; }
#define KV_VALOR(campo) [](DadosDanfce& d, const QString& v) { d.campo = v.toDouble(); }

// The tag that fills the document decides the type label, so a later CPF, CNPJ or foreign-id leaf
// replaces an earlier one.
void consumidor(DadosDanfce& d, const char* tipo, const QString& documento)
{
    d.consumidorTipo = QString::fromUtf8(tipo);
    d.consumidorDocumento = documento;
}

// Leaf elements read, by "parent/name"; items and payments fill the last entry.
const QHash<QString, Atribuir>& folhas()
{
    // Built once on first use and shared by all calls. Entries under prod/ and detPag/ assume a
    // det or detPag start has already appended an entry.
    static const QHash<QString, Atribuir> tabela{
        {"ide/mod", [](DadosDanfce&, const QString& v) {
             // Any model other than 65 stops the read at once with the model named in the message.
             if (v != QLatin1String("65"))
                 throw DanfceInvalido(QStringLiteral("O documento não é uma NFC-e (modelo %1)").arg(v));
         }},
        {"ide/nNF", KV_TEXTO(numero)},
        {"ide/serie", KV_TEXTO(serie)},
        {"ide/dhEmi", [](DadosDanfce& d, const QString& v) { d.emissao = data_hora_impressa(v); }},
        {"ide/tpEmis", [](DadosDanfce& d, const QString& v) { d.contingencia = v == QLatin1String("9"); }},
        {"ide/tpAmb", [](DadosDanfce& d, const QString& v) { d.homologacao = v == QLatin1String("2"); }},
        {"emit/CNPJ", KV_TEXTO(cnpj)},
        {"emit/xNome", KV_TEXTO(razaoSocial)},
        {"emit/xFant", KV_TEXTO(nomeFantasia)},
        {"emit/IE", KV_TEXTO(ie)},
        {"enderEmit/xLgr", KV_TEXTO(logradouro)},
        {"enderEmit/nro", KV_TEXTO(numeroEndereco)},
        {"enderEmit/xCpl", KV_TEXTO(complemento)},
        {"enderEmit/xBairro", KV_TEXTO(bairro)},
        {"enderEmit/xMun", KV_TEXTO(municipio)},
        {"enderEmit/UF", KV_TEXTO(uf)},
        {"enderEmit/CEP", KV_TEXTO(cep)},
        {"dest/CPF", [](DadosDanfce& d, const QString& v) { consumidor(d, "CPF", v); }},
        {"dest/CNPJ", [](DadosDanfce& d, const QString& v) { consumidor(d, "CNPJ", v); }},
        {"dest/idEstrangeiro", [](DadosDanfce& d, const QString& v) { consumidor(d, "Id. Estrangeiro", v); }},
        {"dest/xNome", KV_TEXTO(consumidorNome)},
        {"prod/cProd", KV_TEXTO(itens.last().codigo)},
        {"prod/xProd", KV_TEXTO(itens.last().descricao)},
        {"prod/uCom", KV_TEXTO(itens.last().unidade)},
        {"prod/qCom", KV_VALOR(itens.last().quantidade)},
        {"prod/vUnCom", KV_VALOR(itens.last().valorUnitario)},
        {"prod/vProd", KV_VALOR(itens.last().valorTotal)},
        {"ICMSTot/vProd", KV_VALOR(valorProdutos)},
        {"ICMSTot/vDesc", KV_VALOR(desconto)},
        {"ICMSTot/vFrete", [](DadosDanfce& d, const QString& v) { d.acrescimos += v.toDouble(); }},
        {"ICMSTot/vSeg", [](DadosDanfce& d, const QString& v) { d.acrescimos += v.toDouble(); }},
        {"ICMSTot/vOutro", [](DadosDanfce& d, const QString& v) { d.acrescimos += v.toDouble(); }},
        {"ICMSTot/vNF", KV_VALOR(valorPagar)},
        {"ICMSTot/vTotTrib", KV_VALOR(tributos)},
        {"detPag/tPag", [](DadosDanfce& d, const QString& v) {
             // The table name fills the description only when it is still empty, so an xPag read
             // earlier is kept and one read later overwrites it.
             d.pagamentos.last().tPag = v;
             if (d.pagamentos.last().descricao.isEmpty())
                 d.pagamentos.last().descricao = descricao_meio_pagamento(v);
         }},
        {"detPag/xPag", KV_TEXTO(pagamentos.last().descricao)},
        {"detPag/vPag", KV_VALOR(pagamentos.last().valor)},
        {"pag/vTroco", KV_VALOR(troco)},
        {"infAdic/infCpl", KV_TEXTO(informacoesComplementares)},
        {"infNFeSupl/qrCode", KV_TEXTO(textoQrCode)},
        {"infNFeSupl/urlChave", KV_TEXTO(urlConsulta)},
        {"infProt/nProt", KV_TEXTO(protocolo)},
        {"infProt/dhRecbto", [](DadosDanfce& d, const QString& v) { d.dataAutorizacao = data_hora_impressa(v); }},
    };
    return tabela;
}

#undef KV_TEXTO
#undef KV_VALOR

}  // namespace

// Text shorter than 19 characters comes back unchanged. Longer text is rearranged from fixed
// positions, so "2025-01-02T08:00:00Z" gives "02/01/2025 08:00:00" and anything after the seconds,
// such as an offset, is dropped.
QString data_hora_impressa(const QString& t)
{
    if (t.size() < 19)
        return t;
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4) + QLatin1Char(' ') + t.mid(11, 8);
}

DadosDanfce ler_dados_danfce(const QByteArray& xml)
{
    DadosDanfce d;
    bool temInfNFe = false;
    // Returns true once it has consumed the element's text, and false for elements it leaves to
    // the walker, such as containers.
    const QString erro = percorrer_xml(xml, [&](const QString& chave, QXmlStreamReader& r) {
        const QStringView nome = r.name();
        if (nome == QLatin1String("infNFe")) {
            temInfNFe = true;
            // The Id attribute with every "NFe" removed must be exactly the 44-character key, or
            // the check below rejects the file.
            d.chave = r.attributes().value(QLatin1String("Id")).toString().remove(QStringLiteral("NFe"));
        } else if (nome == QLatin1String("det")) {
            // The new entry is appended before the leaf lookup, so the item's or payment's own
            // fields land in it.
            d.itens.append(ItemDanfce{});
        } else if (nome == QLatin1String("detPag")) {
            d.pagamentos.append(PagamentoDanfce{});
        }
        const auto folha = folhas().constFind(chave);
        if (folha == folhas().cend())
            return false;
        (*folha)(d, r.readElementText().trimmed());
        return true;
    });
    // A parser error reported by the walk takes precedence over the content checks.
    if (!erro.isEmpty())
        throw DanfceInvalido(QStringLiteral("XML da NFC-e danificado: ") + erro);
    if (!temInfNFe || d.chave.size() != 44)
        throw DanfceInvalido(QStringLiteral("O arquivo não contém uma NFC-e"));
    // A document lacking the QR code text cannot be printed as a DANFCE, so it is refused as well.
    if (d.textoQrCode.isEmpty())
        throw DanfceInvalido(QStringLiteral("A NFC-e não contém o QR Code"));
    return d;
}

QString descricao_meio_pagamento(const QString& tPag)
{
    static const QHash<QString, QString> nomes{
        {"01", QStringLiteral("Dinheiro")},
        {"02", QStringLiteral("Cheque")},
        {"03", QStringLiteral("Cartão de Crédito")},
        {"04", QStringLiteral("Cartão de Débito")},
        {"05", QStringLiteral("Cartão da Loja (Private Label)")},
        {"10", QStringLiteral("Vale Alimentação")},
        {"11", QStringLiteral("Vale Refeição")},
        {"12", QStringLiteral("Vale Presente")},
        {"13", QStringLiteral("Vale Combustível")},
        {"14", QStringLiteral("Duplicata Mercantil")},
        {"15", QStringLiteral("Boleto Bancário")},
        {"16", QStringLiteral("Deposito Bancário")},
        {"17", QStringLiteral("PIX - Dinâmico")},
        {"18", QStringLiteral("Transferência Bancária")},
        {"19", QStringLiteral("Programa Fidelidade")},
        {"20", QStringLiteral("PIX - Estático")},
        {"21", QStringLiteral("Crédito em Loja")},
        {"22", QStringLiteral("Falha de hardware do sistema emissor")},
        {"90", QStringLiteral("Sem Pagamento")},
    };
    // A code missing from the table prints as "Outro", and so does an empty one.
    return nomes.value(tPag, QStringLiteral("Outro"));
}

}  // namespace kv::fiscal
