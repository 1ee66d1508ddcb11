#pragma once
#include "presale/screens/escolhas_impressao.h"
#include "presale/screens/impressao_pre_venda.h"

namespace kv::presale {

// "Orçamento": the print choices of a stored quote; in the returns mode
// ("Devolução") only the 80-mm print is for this mode.
class Tfrmfimo : public EscolhasImpressao {
    Q_OBJECT
public:
    Tfrmfimo(qint64 numero, bool devolucao, ImpressaoPreVenda& impressao, platform::Alerts& alerts,
             QWidget* parent = nullptr);
};

inline const QString kRecursoIndisponivelNoModo =
    QStringLiteral("O recurso não está disponível pra esse modo de operação !");

} // namespace kv::presale
