#pragma once
// Which command a key gives on the sale screen. The same key means different
// things by where the focus is: the product code, the other fields of the
// item line and footer, or the grid of items.

#include <Qt>

namespace kv::app {

enum class FocoTecla { Codigo, Campo, Grade };

enum class ComandoTecla {
    Nenhum,          // the key does nothing here
    Campo,           // the focused widget handles the key itself
    ResolverCodigo,  // Enter in the product code
    AvancarCampo,    // Enter in a field: next field or store the line
    FocoGrade,
    LimparItem,
    EditarLinha,
    ExcluirLinha,
    CampoAnterior,
    CampoSeguinte,
    Cliente,
    BalancaCampo,    // F3 in a field: weighing, when a checkout scale is set up
    Finalizar,
    DadosVenda,
    VendaServico,    // toolbar only
    TeleEntrega,     // toolbar only
    MovimentosCaixa, // toolbar only: "Sangria"
    ConsultaPreco,
    Vendedor,
    RepetirVenda,
    LimparVenda,
    Utilitarios,     // F11: "Utilitários diversos"
    PreVendas,       // F9: the open pre-sales
    Orcamentos,      // F7 in the code, F8 elsewhere: the archived quotes
    Conferencia,     // F4 in the code: the pre-sale conference
    // The window of the key or button is not part of the terminal yet: the
    // key says so, the button is disabled.
    Indisponivel,
};

// `modo_rapido`: the terminal's quick operating mode (Enter in the grid then
// clears the item rather than editing the line).
ComandoTecla comando_da_tecla(int tecla, Qt::KeyboardModifiers modificadores, FocoTecla foco, bool modo_rapido);

} // namespace kv::app
