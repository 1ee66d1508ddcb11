#pragma once
// One `nfce` row as the manager and the automatic treatment read it.

#include "data/connection.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kv::fiscal {

struct LinhaNfce {
    qint64 numero = 0;        // `nfce`.`numero`, the row's key
    qint64 nfce_numero = 0;   // the document's number (nNF)
    QDate emissao;
    int serie = 1;            // an empty series is série 1
    bool transmitida = false;
    bool contingencia = false;
    bool inutilizada = false;
    bool cancelada = false;
    bool denegada = false;
    bool arquivada = false;
    QString protocolo;
    QString chave;
    QString xmlEnviado;       // "<chave>.xml" once authorised
    QString xmlNaoEnviado;    // "nfce-<n>.xml" as issued
    QString xmlCancelamento;  // "canc-<chave>.xml" once cancelled
    qint64 venda = 0;         // `NFCE_Numero_da_Venda`
    QString destinatario;

    // Nothing left to settle with the authority.
    bool resolvida() const { return transmitida || inutilizada || cancelada || denegada; }
};

// A series as the configuration or a row gives it: empty or 0 is série 1.
int serie_nfce(const QVariant& valor);

// A row of a "select * from nfce".
LinhaNfce linha_nfce(const data::Row& r);

std::optional<LinhaNfce> ler_linha_nfce(data::Connection& loja, qint64 numero);

// The row of a document number in a series, if any.
std::optional<LinhaNfce> linha_do_numero_nfce(data::Connection& loja, qint64 nfceNumero, int serie);

// Every row issued on or after `desde`, by document number.
std::vector<LinhaNfce> linhas_nfce_desde(data::Connection& loja, const QDate& desde);

// Whether the document belongs to a sale that still stands (recorded and not
// reversed): such a document is the customer's receipt and is cancelled only
// by an operator who decides to.
bool venda_da_nfce_vigente(data::Connection& loja, const LinhaNfce& linha);

}  // namespace kv::fiscal
