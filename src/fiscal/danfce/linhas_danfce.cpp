#include "fiscal/danfce/linhas_danfce.h"

#include "fiscal/danfce/montagem_linhas.h"

#include "core/documents.h"

#include <QLocale>

namespace kv::fiscal {
namespace {

const QLocale k_brasil(QLocale::Portuguese, QLocale::Brazil);

QString valor(double v, int casas = 2)
{
    return k_brasil.toString(v, 'f', casas);
}

QString endereco(const DadosDanfce& d)
{
    QStringList partes;
    for (const QString& p : {d.logradouro, d.numeroEndereco, d.complemento, d.bairro, d.municipio, d.uf})
        if (!p.isEmpty())
            partes << p;
    return partes.join(QStringLiteral(", "));
}

QString consumidor(const DadosDanfce& d)
{
    if (d.consumidorDocumento.isEmpty())
        return QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    QString documento = d.consumidorDocumento;
    if (d.consumidorTipo == QLatin1String("CPF"))
        documento = core::format_cpf(documento);
    else if (d.consumidorTipo == QLatin1String("CNPJ"))
        documento = core::format_cnpj(documento);
    QString t = QStringLiteral("CONSUMIDOR - ") + d.consumidorTipo + QLatin1Char(' ') + documento;
    if (!d.consumidorNome.isEmpty())
        t += QStringLiteral(" - ") + d.consumidorNome;
    return t;
}

}  // namespace

QString chave_em_grupos(const QString& chave)
{
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

QList<LinhaDanfce> linhas_danfce(const DadosDanfce& d, int colunas)
{
    MontagemLinhas m(colunas);

    // Issuer
    if (!d.nomeFantasia.isEmpty())
        m.texto(d.nomeFantasia, true, true);
    m.texto(d.razaoSocial, true, d.nomeFantasia.isEmpty());
    m.texto(QStringLiteral("CNPJ: ") + core::format_cnpj(d.cnpj) + QStringLiteral("  IE: ") + d.ie, true);
    m.texto(endereco(d), true);
    m.separador();
    m.texto(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), true, true);
    m.separador();

    // Items
    m.colunas(QStringLiteral("# CÓDIGO DESCRIÇÃO"), QString());
    m.colunas(QStringLiteral("  QTDE UN x VL UNIT R$"), QStringLiteral("VL TOTAL R$"));
    int sequencia = 0;
    for (const ItemDanfce& item : d.itens) {
        m.texto(QStringLiteral("%1 %2 %3").arg(++sequencia, 3, 10, QLatin1Char('0')).arg(item.codigo, item.descricao));
        m.colunas(QStringLiteral("    ") + valor(item.quantidade, 3) + QLatin1Char(' ') + item.unidade + QStringLiteral(" x ")
                      + valor(item.valorUnitario),
                  valor(item.valorTotal));
    }
    m.separador();

    // Totals and payments
    m.colunas(QStringLiteral("Qtde. total de itens"), QString::number(d.itens.size()));
    m.colunas(QStringLiteral("Valor total R$"), valor(d.valorProdutos));
    if (d.desconto > 0)
        m.colunas(QStringLiteral("Desconto R$"), valor(d.desconto));
    if (d.acrescimos > 0)
        m.colunas(QStringLiteral("Acréscimos R$"), valor(d.acrescimos));
    m.colunas(QStringLiteral("Valor a Pagar R$"), valor(d.valorPagar), true);
    m.colunas(QStringLiteral("FORMA PAGAMENTO"), QStringLiteral("VALOR PAGO R$"));
    for (const PagamentoDanfce& p : d.pagamentos)
        m.colunas(p.descricao, valor(p.valor));
    if (d.troco > 0)
        m.colunas(QStringLiteral("Troco R$"), valor(d.troco));
    m.separador();

    // Fiscal messages
    if (d.homologacao)
        m.texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), true, true, true);
    if (d.contingencia) {
        m.texto(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), true, true);
        m.texto(QStringLiteral("Pendente de autorização"), true);
    }

    // Consultation by key
    m.texto(QStringLiteral("Consulte pela Chave de Acesso em"), true, true);
    m.texto(d.urlConsulta, true);
    m.texto(chave_em_grupos(d.chave), true, false, true);
    m.separador();

    // Consumer
    m.texto(consumidor(d), true);
    m.separador();

    // Identification and protocol
    m.texto(QStringLiteral("NFC-e nº %1 Série %2 %3").arg(d.numero.rightJustified(9, QLatin1Char('0')),
                                                        d.serie.rightJustified(3, QLatin1Char('0')), d.emissao),
            true, true);
    if (!d.protocolo.isEmpty()) {
        m.texto(QStringLiteral("Protocolo de autorização: ") + d.protocolo, true);
        m.texto(QStringLiteral("Data de autorização: ") + d.dataAutorizacao, true);
    }

    // QR code
    m.texto(QStringLiteral("Consulta via leitor de QR Code"), true, true);
    m.qr_code(d.textoQrCode);

    // Taxpayer's information
    if (d.tributos > 0)
        m.texto(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012) R$ ") + valor(d.tributos), false, false,
                true);
    if (!d.informacoesComplementares.isEmpty())
        m.texto(d.informacoesComplementares, false, false, true);
    return m.resultado();
}

}  // namespace kv::fiscal
