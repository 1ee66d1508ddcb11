#pragma once
// Kinds of register events (`pdv1`.`status`) and their display names, shown
// as "Tipo de Operação" in the register screens.

#include <QString>

namespace kv::data {

namespace tipo_movimento {
inline constexpr int Venda = 1;
inline constexpr int RecebimentoConta = 2;
inline constexpr int RecebimentoAvulso = 3;
inline constexpr int RecebimentoAntecipado = 4;
inline constexpr int Suprimento = 5;
inline constexpr int Troca = 6;
inline constexpr int RecebimentoConvenio = 7;
inline constexpr int AntecipacaoOS = 9;
inline constexpr int EncerramentoOS = 10;
inline constexpr int Troco = 20;
inline constexpr int Sangria = 21;
inline constexpr int VendaPrazo = 30;
inline constexpr int TeleEntrega = 35;
inline constexpr int DevolucaoValor = 98;
inline constexpr int Estorno = 99;
} // namespace tipo_movimento

// "INDEFINIDO" for a status outside the table.
QString nome_tipo_movimento(int status);

} // namespace kv::data
