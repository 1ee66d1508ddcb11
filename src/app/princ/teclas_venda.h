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
    Gaveta,
    Pesagem,         // the weighing window of the toolbar (F8 in the code)
    BalancaCampo,    // F3 in a field: weighing, when a checkout scale is set up
    Conferencia,
    Finalizar,
    DadosVenda,
    VendaServico,    // toolbar only
    Orcamentos,
    PreVendas,
    ConsultaPreco,
    Utilitarios,
    FichaFinanceira,
    Vendedor,
    RepetirVenda,
    LimparVenda,
};

// `modoRapido`: the terminal's quick operating mode (Enter in the grid then
// clears the item rather than editing the line).
ComandoTecla comando_da_tecla(int tecla, Qt::KeyboardModifiers modificadores, FocoTecla foco, bool modoRapido);

} // namespace kv::app
