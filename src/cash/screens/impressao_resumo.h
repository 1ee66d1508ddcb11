#pragma once
// How the shift summary screens print: the 80-column text on the receipt
// printer, the report form on a page printer, and the operator's choice
// between them. The program supplies the printers; tests record.

#include "cash/resumo_turno.h"
#include "platform/alerts.h"

#include <QStringList>

#include <functional>

namespace kv::cash {

// The print-kind choice's answers.
enum class TipoImpressao {
    Texto80 = 0,  // "1 - Mini impressora 80mm"
    Pagina = 2,   // "3 - Impressora do windows"
    Nenhuma = 99, // "ESC - Voltar"
};

struct ImpressaoResumo {
    // The 80-column lines, printed with the shop header on the receipt
    // printer; throws platform::PrintError when the job did not go.
    std::function<void(const QStringList& linhas)> imprimir80;
    // "R E S U M O   D E   T E R M I N A L" on a page, with `valorTotal` in
    // its summary band; none: this terminal cannot print it yet.
    std::function<void(const ResumoTurno& resumo, double valorTotal)> imprimir_pagina;
    // Asks the operator; none: the text print, the only kind there is.
    std::function<TipoImpressao()> escolher_tipo;
};

// Print through `impressao`. A printer that refused the job, or a kind this
// terminal cannot print, is told to the operator.
void imprimir80(const ImpressaoResumo& impressao, platform::Alerts& alerts, const QStringList& linhas);
void imprimir_pagina(const ImpressaoResumo& impressao, platform::Alerts& alerts, const ResumoTurno& resumo,
                     double valorTotal);

} // namespace kv::cash
