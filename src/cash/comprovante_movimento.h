#pragma once
// The signed proofs of supplies and withdrawals, as lines for the receipt
// printer.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kv::cash {

// The receipt printer and its expanded-print sequences.
struct ImpressoraComprovante {
    QString nome;
    QString ativa_expandido;
    QString desativa_expandido;
};

struct DadosComprovante {
    QDateTime momento;
    QString terminal;    // the shift's terminal
    int turno = 0;
    int quem = 0;        // who authorised
    QString nome_quem;
    int operador = 0;    // who opened the shift
    QString nome_operador;
    QString descricao;
    QString valor;       // as shown to the operator
    QString forma;
};

QStringList comprovante_suprimento(const DadosComprovante& dados, const ImpressoraComprovante& impressora);
QStringList comprovante_sangria(const DadosComprovante& dados, const ImpressoraComprovante& impressora);

} // namespace kv::cash
