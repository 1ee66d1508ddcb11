#pragma once

#include "fiscal/nfe/nfe_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kv::fiscal {

// The request messages of the web services, layout 4.00 (events 1.00,
// taxpayer consultation 2.00). Texts are escaped; nothing is signed here.

QByteArray pedido_status_servico(TipoAmbiente ambiente, int cUF);
QByteArray pedido_consulta_protocolo(TipoAmbiente ambiente, const QString& chave);
// Synchronous batch of one signed NFe (indSinc 1).
QByteArray pedido_autorizacao(const QByteArray& nfeAssinada, qint64 idLote);

struct Cancelamento {
    TipoAmbiente ambiente = TipoAmbiente::Homologacao;
    QString chave;
    QString cnpj;
    QString nProt;          // protocol of the authorisation
    QString justificativa;  // 15 to 255 characters
    QDateTime dhEvento;
    int nSeqEvento = 1;
};

// The unsigned evento 110111; infEvento carries its Id for the signature.
// Throws NfeError when the key, protocol or justification cannot go out.
QByteArray evento_cancelamento(const Cancelamento& c);
QByteArray pedido_evento(const QByteArray& eventoAssinado, qint64 idLote);

struct Inutilizacao {
    TipoAmbiente ambiente = TipoAmbiente::Homologacao;
    int cUF = 0;
    int ano = 0;            // two digits
    QString cnpj;
    int serie = 1;
    int numeroInicial = 0;
    int numeroFinal = 0;
    QString justificativa;  // 15 to 255 characters
};

// The unsigned inutNFe of model 65; infInut carries its Id for the signature.
QByteArray pedido_inutilizacao(const Inutilizacao& i);

QByteArray pedido_consulta_cadastro(const QString& uf, const QString& cnpj);

// The justification as it will be sent, or NfeError when it is shorter than
// 15 or longer than 255 characters after cleaning.
QString justificativa_valida(const QString& texto);

}  // namespace kv::fiscal
