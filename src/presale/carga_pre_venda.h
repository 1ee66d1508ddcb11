#pragma once
// Loading a parked sale back into the working tables, and closing it.

#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "presale/configuracao_pre_venda.h"
#include "sale/estado_venda.h"

#include <QString>

#include <optional>

namespace kv::presale {

inline const QString kNaoConferida = QStringLiteral("A PRÉ Venda selecionada não foi conferida ainda !");
inline const QString kPreVendaNaoEncontrada = QStringLiteral("Pré venda não encontrada ou já finalizada !");

// What the sale screen takes from a loaded record beyond the working tables
// and the sale state.
struct PreVendaCarregada {
    qint64 numero = 0;
    bool orcamento = false;
    bool formas = false;          // it carried payment lines: the payment screen opens at once
    QString nomeVendedor;
    int vendedor = 0;
    double vlbruto = 0, vldescontos = 0, arredondamento = 0, vlminimo = 0, vldevolucao = 0, vlcr = 0,
           vlliquido = 0, vlpgto = 0;
};

class CargaPreVenda {
public:
    CargaPreVenda(data::Connection& local, data::Connection& shared, sale::EstadoVenda& venda,
                  platform::Alerts& alerts, const platform::Clock& clock, ConfiguracaoPreVenda config)
        : local_(local), shared_(shared), venda_(venda), alerts_(alerts), clock_(clock), config_(std::move(config))
    {
    }

    // `carregar_prevenda_codigo`: a scanned or typed code. A quote's code
    // ("528...") loads only an open quote; any other code loads an open
    // pre-sale found by `id`, else by `id1`. With the conference active, an
    // unapproved pre-sale is refused. The code is bound, never pasted.
    std::optional<PreVendaCarregada> carregar_prevenda_codigo(const QString& codigo);

    // `carregar_prevenda`: the record chosen in the search. One already
    // loaded (status "B") loads again only with `recarregar` (the search
    // asked for access 245 first).
    std::optional<PreVendaCarregada> carregar_prevenda(qint64 numero, bool recarregar);

private:
    // Fills the working tables and the sale state from the record and
    // closes it ("B", or "P" for a quote) in the same step: the working
    // tables are written in a transaction of the terminal's database that
    // commits only after the shop's. Stock held for the items is put back,
    // and only once. Nothing when another terminal closed it meanwhile.
    std::optional<PreVendaCarregada> carregar(const data::Row& pre, bool daBusca);

    data::Connection& local_;
    data::Connection& shared_;
    sale::EstadoVenda& venda_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    ConfiguracaoPreVenda config_;
};

} // namespace kv::presale
