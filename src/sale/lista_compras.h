#pragma once
// "Enviar para lista de compras": marks a product for the next purchase.

#include "data/connection.h"

#include <QDate>
#include <QString>

namespace kv::sale {

enum class EnvioListaCompras { Inserido, JaNaLista };

// One row per product: a product already listed is left as it is.
EnvioListaCompras enviar_para_lista_de_compras(data::Connection& shared, int codigo, const QDate& data, int quemfez,
                                               const QString& terminal);

inline const QString kProdutoJaNaLista = QStringLiteral("O produto já está na lista de compras");

} // namespace kv::sale
