#pragma once
// What a closing reads before it composes anything: the lines of the sale in
// progress and its payment lines (linhas_operacao.h), and the shop's and the
// terminal's settings.

#include "closing/linhas_operacao.h"
#include "data/connection.h"

#include <QString>

namespace kv::closing {

// The `sistema` and `path` values a closing writes.
struct ConfiguracaoFechamento {
    int filial = 0;
    int ccvenda = 0;
    double mora = 0;
    double multa = 0;
    int tolerancia = 0;
    int codigo = 0;
    QString idpdv[4];
    QString KV_formatroco;
    bool reserva_nfce_ptef = false;
};

ConfiguracaoFechamento le_configuracao(data::Connection& local, data::Connection& shared);

} // namespace kv::closing
