#pragma once
// `gerar_nfce`: a recorded sale becomes its NFC-e document, ready to be
// signed. Nothing here opens a window or the network: the consumer's
// identification, the clock and the settings come from the caller.

#include "fiscal/emissao/nfce_da_venda.h"

#include "data/connection.h"
#include "fiscal/sefaz/configuracao_nfce.h"
#include "platform/clock.h"

#include <functional>
#include <optional>

namespace kv::fiscal {

struct ParametrosNfce {
    TipoAmbiente ambiente = TipoAmbiente::Homologacao;
    int serie = 1;
    std::optional<InfRespTec> infRespTec;
    int pix_psp_atual = -1;          // `path`.`pix_psp_atual`
    QString versao;                  // the program's four-part version
};

ParametrosNfce parametros_nfce(const ConfiguracaoFiscal& fiscal, int pix_psp_atual, const QString& versao);

// Asks for the consumer's CPF or CNPJ (the consumer identification screen);
// empty when the consumer gives none.
using IdentificacaoConsumidor = std::function<QString()>;

// Binds the NFC-e number to the sale first (`cupom`.`nfce_numero`, in a
// transaction of its own), so that a retry of the same sale reuses it:
// nfceNumero, or the next `numero_nfce` when it is below 1. Then builds the
// document. A sale, a shop or a city the data lack, or a sale with nothing to
// invoice, throws ErroMontagemNfce before any number is taken; engine errors
// reach the caller as DbError.
NfceDaVenda gerar_nfce(data::Connection& loja, int nfceNumero, qint64 venda, const ParametrosNfce& parametros,
                       const platform::Clock& relogio, const IdentificacaoConsumidor& identificarConsumidor);

}  // namespace kv::fiscal
