#pragma once
// "Pré Venda": the print choices of a stored pre-sale.

#include "presale/screens/escolhas_impressao.h"
#include "presale/screens/impressao_pre_venda.h"

namespace kv::presale {

inline const QString kSemPreVendaParaImprimir = QStringLiteral("Não foi selecionado pre venda para imprimir !!");

class Tfrmprevenda : public EscolhasImpressao {
    Q_OBJECT
public:
    // `numero` 0: no pre-sale was stored; the 80-mm prints refuse.
    Tfrmprevenda(qint64 numero, ImpressaoPreVenda& impressao, platform::Alerts& alerts, QWidget* parent = nullptr);
};

} // namespace kv::presale
