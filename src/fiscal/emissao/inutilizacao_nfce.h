#pragma once
// Voiding numbers of the shop's NFC-e series that were taken but never used.

#include "fiscal/emissao/contexto_nfce.h"
#include "fiscal/emissao/linha_nfce.h"

#include <QDate>

#include <vector>

namespace kv::fiscal {

inline const QString kJustificativaInutilizacao = QStringLiteral("FALHA NO GERENCIAMENTO DA SEQUENCIA");

// Asks the authority to void number n of the configured series in the year
// of `emissao` (the year the number belongs to, not the year of the request).
// Voided (102) or already void (206, 256, 563): the number's row is marked
// voided, or a row is created for it, with its `nfce4` log, in one
// transaction, and the procInutNFe is stored as inut-<n>.xml. Any other
// answer writes nothing. ok only when the number is void.
DesfechoNfce inutilizar_numero_nfce(const ContextoNfce& ctx, qint64 n, const QDate& emissao);

// The voiding the operator asks for on the voiding screen: the year of the
// number's row when there is one, else the current year.
DesfechoNfce inutilizar_numero_avulso(const ContextoNfce& ctx, qint64 n);

struct LacunaNfce {
    qint64 n = 0;
    DesfechoNfce desfecho;
};

// Voids every number of the configured series missing between the lowest and
// the highest number of `emVista`. Missing means without a row of the series
// anywhere in `nfce` (not only among the rows in view) and not bound to a
// sale (`cupom`.`nfce_numero`: another terminal's document that is still
// being recorded). Returns each number it tried.
std::vector<LacunaNfce> inutilizar_lacunas(const ContextoNfce& ctx, const std::vector<LinhaNfce>& emVista);

}  // namespace kv::fiscal
