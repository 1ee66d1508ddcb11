#pragma once
// `formas`.`evento` of the payment lines charged through an interface.

namespace kv::payments::evento_eletronico {

inline constexpr int Paygo = 2; // card, TEF client
inline constexpr int Payer = 8; // card, gateway client
inline constexpr int Pix = 9;

} // namespace kv::payments::evento_eletronico
