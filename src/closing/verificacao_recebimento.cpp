#include "closing/verificacao_recebimento.h"

#include "closing/pagamento.h"
#include "core/numbers.h"
#include "core/rounding.h"
#include "customers/titulo_receber.h"
#include "customers/quitacao_titulos.h"

namespace kv::closing {

namespace tipo = sale::tipo_operacao;

bool e_recebimento(int tipoOperacao)
{
    return tipoOperacao != tipo::Venda && tipoOperacao != tipo::FechamentoOS;
}

namespace {

QString dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

QString recusa_titulo(data::Connection& shared, const ValoresPagamento& v, const QDate& hoje)
{
    const std::optional<customers::TituloReceber> t = customers::ler_titulo(shared, v.alvo.titulo, hoje);
    if (!t || shared.scalar(QStringLiteral("select anulado from cr where nro=?"), {v.alvo.titulo}).toBool())
        return kTituloNaoEncontrado;
    if (t->baixado)
        return customers::kTituloJaBaixado;
    // Equal settles the title; above it would leave a negative balance.
    if (v.tipo_operacao == tipo::AbatimentoTitulo &&
        core::to_cents(v.edtvltotal) > core::to_cents(t->encargos.vl_total))
        return kAbatimentoAlemDoTitulo.arg(dinheiro(t->encargos.vl_total));
    return {};
}

} // namespace

QString recusa_recebimento(data::Connection& shared, const ValoresPagamento& v, const QDate& hoje)
{
    switch (v.tipo_operacao) {
    case tipo::PagamentoConvenio:
    case tipo::AbatimentoConvenio:
        return v.alvo.cliente_convenio > 0 ? QString() : kClienteNaoDefinido;
    case tipo::AdiantamentoOS:
        return v.alvo.numero_os > 0 ? QString() : kSemOrdemServico;
    default: break;
    }
    const bool pagaTitulos = v.tipo_operacao == tipo::AbatimentoTitulo || v.tipo_operacao == tipo::QuitacaoTitulo ||
                             v.tipo_operacao == tipo::QuitacaoTituloComRecibo ||
                             v.tipo_operacao == tipo::PagamentoPorConta;
    if (!pagaTitulos)
        return {};
    if (core::to_cents(v.edtvltotal) <= 0)
        return kValorIncorreto;
    if (v.tipo_operacao != tipo::PagamentoPorConta)
        return recusa_titulo(shared, v, hoje);
    if (v.alvo.cliente_titulos <= 0)
        return kSemClienteTitulos;
    const double aberto = customers::saldo_em_aberto(shared, v.alvo.cliente_titulos, hoje);
    if (core::to_cents(v.edtvltotal) > core::to_cents(aberto))
        return kAlemDoEmAberto.arg(dinheiro(aberto));
    return {};
}

} // namespace kv::closing
