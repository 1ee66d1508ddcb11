#pragma once

#include "fiscal/danfce/dados_danfce.h"

#include <QList>
#include <QString>

namespace kv::fiscal {

// One printed line of the DANFCE, shared by the receipt-printer and the PDF
// renderings so that both show the same content in the same order.
struct LinhaDanfce {
    enum class Tipo { Texto, Separador, QrCode };
    Tipo tipo = Tipo::Texto;
    QString texto;  // laid out to the width; for QrCode, the QR text itself
    bool centro = false;
    bool negrito = false;
    bool condensado = false;  // printed in the small font (a third more columns)
};

// The DANFCE in its divisions: issuer, items, totals and payments, fiscal
// messages, consultation by key, consumer, identification and protocol, QR
// code, taxpayer's information. `colunas` is the normal font's width.
QList<LinhaDanfce> linhas_danfce(const DadosDanfce& d, int colunas = 48);

inline int colunas_condensadas(int colunas)
{
    return colunas * 4 / 3;
}

// The access key in groups of four digits.
QString chave_em_grupos(const QString& chave);

}  // namespace kv::fiscal
