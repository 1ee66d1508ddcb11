#pragma once
// Ringing up again the last completed sale of an identification (a plate, a
// card, a table): its customer, salesperson and identifiers come back, and
// its items are appended to the sale in progress at the prices they had.

#include "data/connection.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace kv::sale {

struct VendaRepetida {
    int cupom = 0;
    int codigo_cliente = 0;
    QString nomeCliente;
    int vendedor = 0;
    QString nome_vendedor;
    std::array<QString, 4> ids{};  // Venda_ID1..Venda_ID4
    int linhas = 0;                // lines appended to `venda`
    // Codes of items whose product is gone from the register altogether:
    // with no name, unit or reference to show, they are left out.
    QList<int> semCadastro;
};

// "Produto 123 não encontrado no cadastro: não foi repetido !" for each left
// out.
QString aviso_sem_cadastro(const QList<int>& codigos);

// Nothing when no completed sale carries `identificacao` as its first
// identifier (an empty one never matches); `venda` is then untouched.
std::optional<VendaRepetida> repete_ultima_venda(data::Connection& shared, data::Connection& local,
                                                 const QString& identificacao);

} // namespace kv::sale
