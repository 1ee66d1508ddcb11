#pragma once
// The shift summary on a page printer, "R E S U M O   D E   T E R M I N A L".
// The cash screens fill it from their computed summary.

#include "documents/loja_impressa.h"
#include "documents/pagina.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace kv::documents {

struct ResumoTurnoImpresso {
    int loja = 0;
    int caixa = 0;
    QDate abertura;
    QTime hora_abertura;
    int operador = 0;
    QString nome_operador;
    QDate data_impressao;
    struct Forma {
        QString forma;
        double valor = 0;
    };
    std::vector<Forma> formas;
    double valor_total = 0; // the summary's balance, or the closed shift's stored one
};

// `qrresumoturno`.
DocumentoPagina qrresumoturno(const LojaImpressa& loja, const ResumoTurnoImpresso& resumo);

} // namespace kv::documents
