#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <stdexcept>

namespace kv::fiscal {

struct ItemDanfce {
    QString codigo;
    QString descricao;
    QString unidade;
    double quantidade = 0;
    double valorUnitario = 0;
    double valorTotal = 0;
};

struct PagamentoDanfce {
    QString tPag;
    QString descricao;  // the means of payment as printed
    double valor = 0;
};

// What a DANFCE shows, read from the NFC-e (with or without its protocol).
struct DadosDanfce {
    QString razaoSocial, nomeFantasia, cnpj, ie;
    QString logradouro, numeroEndereco, complemento, bairro, municipio, uf, cep;

    QList<ItemDanfce> itens;
    double valorProdutos = 0, desconto = 0, acrescimos = 0, valorPagar = 0, troco = 0, tributos = 0;
    QList<PagamentoDanfce> pagamentos;

    QString chave;          // 44 digits
    QString urlConsulta;    // urlChave
    QString textoQrCode;    // qr_code, exactly as in the document

    QString consumidorTipo;  // "CPF", "CNPJ", "Id. Estrangeiro" or empty
    QString consumidorDocumento;
    QString consumidorNome;

    QString numero, serie, emissao;  // emissao as dd/mm/yyyy hh:mm:ss
    QString protocolo, dataAutorizacao;
    bool contingencia = false;   // tpEmis 9
    bool homologacao = false;    // tp_amb 2
    QString informacoesComplementares;
    // The shop's logo above the issuer (ConfiguracaoFiscal::logo); not part
    // of the document, so ler_dados_danfce leaves it null.
    QImage logo;
};

class DanfceInvalido : public std::runtime_error {
public:
    explicit DanfceInvalido(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

// "2026-12-13T10:05:00-03:00" -> "13/12/2026 10:05:00", in the issuer's own time.
QString data_hora_impressa(const QString& dataHoraXml);

// Reads an NFe or nfeProc of model 65; throws DanfceInvalido otherwise.
DadosDanfce ler_dados_danfce(const QByteArray& xml);

// The printed name of a means of payment (tPag), as the shop's records name it.
QString descricao_meio_pagamento(const QString& tPag);

}  // namespace kv::fiscal
