#pragma once
// Payment forms of `formas` as the payment screen uses them: found by their
// shortcut letter or their description, with the action their lines take.

#include "data/connection.h"

#include <QString>

#include <optional>

namespace kv::closing {

// `formas`.`evento`, copied into `venda1`.`evento`.
namespace evento {
inline constexpr int LctoCaixa = 0;
inline constexpr int CtReceber = 1;
inline constexpr int TefPaygo = 2;
inline constexpr int CartaoPosComEncargo = 3;
inline constexpr int CartaoDigitavel = 4;
inline constexpr int Vale = 5;
inline constexpr int NenhumaAcao = 6;
inline constexpr int Convenio = 7;
inline constexpr int TefPayer = 8;
inline constexpr int PixIntegrado = 9;
inline constexpr int Troca = 99;  // credit of goods returned in the same operation
} // namespace evento

// Lines charged through a card or PIX interface when the operation closes,
// or whose card data the operator types.
bool eletronica(int evento);
// Lines on the customer's account rather than paid now.
bool a_prazo(int evento);

struct FormaPagamento {
    int codigo = 0;
    QString descricao;
    int evento = 0;
    QString atalho;
    double taxa_encargo = 0;  // percent
    bool imprimeadicional = false;
};

// The form whose shortcut is the letter (either case), among the forms that
// have a description.
std::optional<FormaPagamento> forma_por_atalho(data::Connection& shared, QChar letra);
std::optional<FormaPagamento> forma_por_descricao(data::Connection& shared, const QString& descricao);

} // namespace kv::closing
