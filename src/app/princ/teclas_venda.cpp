#include "app/princ/teclas_venda.h"

namespace kv::app {

namespace {

using C = ComandoTecla;

// One row of the key table: what the key does in the product code, in the
// other fields, and in the grid.
struct Rota {
    int tecla;
    C codigo;
    C campo;
    C grade;
};

// Indisponivel marks the keys of windows still to come: Page Down the
// customer's financial record; F3 in the code the cash drawer; F8 in the code
// the weighing window.
constexpr Rota kRotas[] = {
    {Qt::Key_Escape, C::FocoGrade, C::FocoGrade, C::LimparItem},
    {Qt::Key_Insert, C::Campo, C::Campo, C::LimparItem},
    {Qt::Key_Delete, C::Campo, C::Campo, C::ExcluirLinha},
    {Qt::Key_PageDown, C::Nenhum, C::Indisponivel, C::Nenhum},
    {Qt::Key_Up, C::CampoAnterior, C::CampoAnterior, C::Campo},
    {Qt::Key_Down, C::CampoSeguinte, C::CampoSeguinte, C::Campo},
    {Qt::Key_F2, C::Cliente, C::Cliente, C::Cliente},
    {Qt::Key_F3, C::Indisponivel, C::BalancaCampo, C::Nenhum},
    {Qt::Key_F4, C::Conferencia, C::Nenhum, C::Nenhum},
    {Qt::Key_F5, C::Finalizar, C::Finalizar, C::Finalizar},
    {Qt::Key_F6, C::DadosVenda, C::DadosVenda, C::DadosVenda},
    {Qt::Key_F7, C::Orcamentos, C::Nenhum, C::Nenhum},
    {Qt::Key_F8, C::Indisponivel, C::Orcamentos, C::Orcamentos},
    {Qt::Key_F9, C::PreVendas, C::PreVendas, C::PreVendas},
    {Qt::Key_F10, C::ConsultaPreco, C::Nenhum, C::Nenhum},
    {Qt::Key_F11, C::Utilitarios, C::Utilitarios, C::Utilitarios},
    {Qt::Key_F12, C::Vendedor, C::Nenhum, C::RepetirVenda},
};

C pelo(const Rota& rota, FocoTecla foco)
{
    switch (foco) {
    case FocoTecla::Codigo: return rota.codigo;
    case FocoTecla::Campo: return rota.campo;
    case FocoTecla::Grade: return rota.grade;
    }
    return C::Campo;
}

} // namespace

ComandoTecla comando_da_tecla(int tecla, Qt::KeyboardModifiers modificadores, FocoTecla foco, bool modo_rapido)
{
    if (modificadores & Qt::ControlModifier) {
        if (tecla == Qt::Key_L)
            return foco == FocoTecla::Codigo ? C::LimparVenda : C::Nenhum;
        return C::Campo;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        switch (foco) {
        case FocoTecla::Codigo: return C::ResolverCodigo;
        case FocoTecla::Campo: return C::AvancarCampo;
        case FocoTecla::Grade: return modo_rapido ? C::LimparItem : C::EditarLinha;
        }
    }
    for (const Rota& rota : kRotas)
        if (rota.tecla == tecla)
            return pelo(rota, foco);
    return C::Campo;
}

} // namespace kv::app
